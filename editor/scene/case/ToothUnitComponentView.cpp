/*
 * Stands in the view tree for a tooth unit without showing anything: update and the setters have
 * empty bodies and the getters return constants. A visibility, colour or opacity set through these
 * overrides is therefore dropped, not stored.
 */
#include "editor/scene/case/ToothUnitComponentView.h"

#include "components/teeth/ToothUnitComp.h"

namespace brandel
{

// m_unit is null when the component is null or of another type.
ToothUnitComponentView::ToothUnitComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_unit(dynamic_cast<KTV::ToothUnitComp*>(component))
{
}

ToothUnitComponentView::~ToothUnitComponentView() = default;

void ToothUnitComponentView::update() {}

void ToothUnitComponentView::setVisible(bool) {}

bool ToothUnitComponentView::isVisible()
{
    return false;
}

vtkProp* ToothUnitComponentView::getProp()
{
    return nullptr;
}

void ToothUnitComponentView::setColor(double, double, double, double) {}

Color ToothUnitComponentView::getColor()
{
    return Color(0, 0, 0, 0, "Color");
}

void ToothUnitComponentView::setOpacity(double) {}

double ToothUnitComponentView::getOpacity()
{
    return 1.0;
}

} // namespace brandel
