#include "editor/scene/abutment/ACMComponentView.h"

#include "services/Pending.h"

namespace brandel
{

const Color acmHiddenColor(0.75, 0.75, 0.75, 0.0, "Color");
const Color acmNeighbourColor(0.9, 0.9, 0.9, 1.0, "Color");
const Color acmRestorationColor(0.95, 0.9, 0.7, 1.0, "Color");
const Color acmTranslucentColor(0.75, 0.75, 0.75, 0.2, "Color");
const Color acmMarkedColor(0.85, 0.65, 0.125, 1.0, "Color");
const Color acmOtherColor(0.9, 0.1, 0.1, 1.0, "Color");

ACMComponentView::ACMComponentView(Component* component, const std::string& name, const std::map<int, int>*,
                                   const bool* displayFlags)
    : ActorComponentView(component, name), m_displayFlags(displayFlags)
{
    KTV_PENDING();
}

ACMComponentView::~ACMComponentView()
{
    KTV_PENDING();
}

void ACMComponentView::updateColor()
{
    KTV_PENDING();
}

void ACMComponentView::updateGeometry()
{
    KTV_PENDING();
}

void ACMComponentView::setColor(const Color&)
{
    KTV_PENDING();
}

void ACMComponentView::setColor(double, double, double, double)
{
    KTV_PENDING();
}

Color ACMComponentView::getColor()
{
    return KTV_PENDING();
}

void ACMComponentView::setOpacity(double)
{
    KTV_PENDING();
}

double ACMComponentView::getOpacity()
{
    return KTV_PENDING();
}

} // namespace brandel
