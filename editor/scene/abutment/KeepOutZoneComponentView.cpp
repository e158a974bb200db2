#include "editor/scene/abutment/KeepOutZoneComponentView.h"

#include "services/Pending.h"

namespace brandel
{

KeepOutZoneComponentView::KeepOutZoneComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

KeepOutZoneComponentView::~KeepOutZoneComponentView() = default;

} // namespace brandel
