#include "editor/scene/views/SphereComponentView.h"

#include "services/Pending.h"

namespace brandel
{

SphereComponentView::SphereComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

SphereComponentView::~SphereComponentView() = default;

void SphereComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
