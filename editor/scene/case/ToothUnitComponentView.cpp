#include "editor/scene/case/ToothUnitComponentView.h"

#include "services/Pending.h"

namespace brandel
{

ToothUnitComponentView::ToothUnitComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

ToothUnitComponentView::~ToothUnitComponentView() = default;

void ToothUnitComponentView::update()
{
    KTV_PENDING();
}

void ToothUnitComponentView::setVisible(bool)
{
    KTV_PENDING();
}

bool ToothUnitComponentView::isVisible()
{
    return KTV_PENDING();
}

vtkProp* ToothUnitComponentView::getProp()
{
    return KTV_PENDING();
}

void ToothUnitComponentView::setColor(double, double, double, double)
{
    KTV_PENDING();
}

Color ToothUnitComponentView::getColor()
{
    return KTV_PENDING();
}

void ToothUnitComponentView::setOpacity(double)
{
    KTV_PENDING();
}

double ToothUnitComponentView::getOpacity()
{
    return KTV_PENDING();
}

} // namespace brandel
