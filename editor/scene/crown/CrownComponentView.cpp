#include "editor/scene/crown/CrownComponentView.h"

#include "services/Pending.h"

namespace brandel
{

CrownComponentView::CrownComponentView(Component* component, const std::string& name)
    : ClipComponentView(component, name)
{
    KTV_PENDING();
}

CrownComponentView::~CrownComponentView() = default;

void CrownComponentView::update()
{
    KTV_PENDING();
}

void CrownComponentView::updateColor()
{
    KTV_PENDING();
}

void CrownComponentView::updateGeometry()
{
    KTV_PENDING();
}

void CrownComponentView::updateColorMap()
{
    KTV_PENDING();
}

void CrownComponentView::buildThreeBandHeatMap(double, double, double)
{
    KTV_PENDING();
}

void CrownComponentView::buildGradientHeatMap(double, double, double, double, double, double)
{
    KTV_PENDING();
}

void CrownComponentView::buildTextureHeightMap()
{
    KTV_PENDING();
}

void CrownComponentView::buildArticulatorMap(bool, bool)
{
    KTV_PENDING();
}

void CrownComponentView::updateHeatMap()
{
    KTV_PENDING();
}

void CrownComponentView::updateArticulatorMap()
{
    KTV_PENDING();
}

} // namespace brandel
