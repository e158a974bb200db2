#include "editor/3DWidgets/SRCAbutmentHandleWidget.h"

#include "services/Pending.h"

namespace brandel
{

SRCAbutmentHandleWidget::SRCAbutmentHandleWidget(Component* component, const std::string& viewName)
    : HandleWidget(component, viewName)
{
    KTV_PENDING();
}

SRCAbutmentHandleWidget::~SRCAbutmentHandleWidget() = default;

void SRCAbutmentHandleWidget::applyValue(double)
{
    KTV_PENDING();
}

void SRCAbutmentHandleWidget::getHandlePosition(double*)
{
    KTV_PENDING();
}

void SRCAbutmentHandleWidget::computeValues(const double*, int, int, int&, std::vector<int>&,
                                            std::vector<double>&)
{
    KTV_PENDING();
}

void SRCAbutmentHandleWidget::getLineEnds(double*, double*)
{
    KTV_PENDING();
}

void SRCAbutmentHandleWidget::getLocalHandlePosition(double*)
{
    KTV_PENDING();
}

void SRCAbutmentHandleWidget::defineHandles()
{
    KTV_PENDING();
}

} // namespace brandel
