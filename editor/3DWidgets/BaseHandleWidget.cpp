#include "editor/3DWidgets/BaseHandleWidget.h"

#include "services/Pending.h"

namespace brandel
{

BaseHandleWidget::BaseHandleWidget(Component* component, const std::string& viewName)
    : HandleWidget(component, viewName)
{
    KTV_PENDING();
}

BaseHandleWidget::~BaseHandleWidget() = default;

void BaseHandleWidget::applyValue(double)
{
    KTV_PENDING();
}

void BaseHandleWidget::getHandlePosition(double*)
{
    KTV_PENDING();
}

void BaseHandleWidget::computeValues(const double*, int, int, int&, std::vector<int>&, std::vector<double>&)
{
    KTV_PENDING();
}

void BaseHandleWidget::getLineEnds(double*, double*)
{
    KTV_PENDING();
}

void BaseHandleWidget::getLocalHandlePosition(double*)
{
    KTV_PENDING();
}

void BaseHandleWidget::defineHandles()
{
    KTV_PENDING();
}

} // namespace brandel
