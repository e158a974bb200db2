#include "editor/3DWidgets/MarginHandleWidget.h"

#include "services/Pending.h"

namespace brandel
{

MarginHandleWidget::MarginHandleWidget(Component* component, const std::string& viewName)
    : HandleWidget(component, viewName)
{
    KTV_PENDING();
}

MarginHandleWidget::~MarginHandleWidget() = default;

void MarginHandleWidget::getWorldMatrix(vtkMatrix4x4*)
{
    KTV_PENDING();
}

void MarginHandleWidget::applyValue(double)
{
    KTV_PENDING();
}

void MarginHandleWidget::getHandlePosition(double*)
{
    KTV_PENDING();
}

void MarginHandleWidget::computeValues(const double*, int, int, int&, std::vector<int>&, std::vector<double>&)
{
    KTV_PENDING();
}

void MarginHandleWidget::getLineEnds(double*, double*)
{
    KTV_PENDING();
}

void MarginHandleWidget::getLocalHandlePosition(double*)
{
    KTV_PENDING();
}

void MarginHandleWidget::defineHandles()
{
    KTV_PENDING();
}

void MarginHandleWidget::getDepths(double&, double&, double&, double&)
{
    KTV_PENDING();
}

} // namespace brandel
