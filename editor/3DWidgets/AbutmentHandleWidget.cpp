#include "editor/3DWidgets/AbutmentHandleWidget.h"

#include "geometry/vocabulary/Vector3.h"
#include "services/Pending.h"

namespace brandel
{

AbutmentHandleWidget::AbutmentHandleWidget(Component* component, const std::string& viewName)
    : HandleWidget(component, viewName)
{
    KTV_PENDING();
}

AbutmentHandleWidget::~AbutmentHandleWidget() = default;

void AbutmentHandleWidget::update()
{
    KTV_PENDING();
}

void AbutmentHandleWidget::applyValue(double)
{
    KTV_PENDING();
}

void AbutmentHandleWidget::getHandlePosition(double*)
{
    KTV_PENDING();
}

void AbutmentHandleWidget::computeValues(const double*, int, int, int&, std::vector<int>&,
                                         std::vector<double>&)
{
    KTV_PENDING();
}

void AbutmentHandleWidget::getLineEnds(double*, double*)
{
    KTV_PENDING();
}

void AbutmentHandleWidget::getLocalHandlePosition(double*)
{
    KTV_PENDING();
}

void AbutmentHandleWidget::defineHandles()
{
    KTV_PENDING();
}

double AbutmentHandleWidget::getHandleHeightOffset()
{
    return KTV_PENDING();
}

KTV::Vector3 AbutmentHandleWidget::getPoiDirectionWorld()
{
    return KTV_PENDING();
}

} // namespace brandel
