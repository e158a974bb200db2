/*
 * Names the one member view this composite stands for.
 */
#include "editor/scene/crown/POIComponentView.h"

#include "editor/tools/POIComponent.h"

#include <list>
#include <string>

namespace brandel
{

POIComponentView::POIComponentView(Component* component, const std::string& name)
    : CompositeActorComponentView(component, name), m_component(dynamic_cast<POIComponent*>(component))
{
    // A virtual call from a constructor runs this class's version, even for an object of a derived
    // class.
    createPipeline();
}

POIComponentView::~POIComponentView() = default;

void POIComponentView::createPipeline()
{
    static const std::list<std::string> names = {"Abutment.POI"};
    memberNames() = names;
}

} // namespace brandel
