#include "editor/scene/crown/CementedCrownComponentView.h"

#include "services/Pending.h"

namespace brandel
{

CementedCrownComponentView::CementedCrownComponentView(Component* component, const std::string& name)
    : ClipComponentView(component, name)
{
    KTV_PENDING();
}

CementedCrownComponentView::~CementedCrownComponentView() = default;

void CementedCrownComponentView::updateColor()
{
    KTV_PENDING();
}

void CementedCrownComponentView::updateGeometry()
{
    KTV_PENDING();
}

void CementedCrownComponentView::updateColorMap()
{
    KTV_PENDING();
}

void CementedCrownComponentView::buildWallThicknessMap()
{
    KTV_PENDING();
}

void CementedCrownComponentView::buildCoreDistanceMap()
{
    KTV_PENDING();
}

void CementedCrownComponentView::buildThreeBandHeatMap(double, double, double)
{
    KTV_PENDING();
}

void CementedCrownComponentView::buildGradientHeatMap(double, double, double, double, double, double)
{
    KTV_PENDING();
}

void CementedCrownComponentView::buildHeatMap()
{
    KTV_PENDING();
}

void CementedCrownComponentView::updateHeatMap()
{
    KTV_PENDING();
}

} // namespace brandel
