#include "editor/scene/crown/POIComponentView.h"

#include "services/Pending.h"

namespace brandel
{

POIComponentView::POIComponentView(Component* component, const std::string& name)
    : CompositeActorComponentView(component, name)
{
    KTV_PENDING();
}

POIComponentView::~POIComponentView() = default;

void POIComponentView::createPipeline()
{
    KTV_PENDING();
}

} // namespace brandel
