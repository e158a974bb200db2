#include "editor/scene/crown/VAFrameComponentView.h"

#include "services/Pending.h"

namespace brandel
{

VAFrameComponentView::VAFrameComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

VAFrameComponentView::~VAFrameComponentView() = default;

} // namespace brandel
