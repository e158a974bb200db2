#include "editor/scene/abutment/CoreOffsetComponentView.h"

#include "services/Pending.h"

namespace brandel
{

CoreOffsetComponentView::CoreOffsetComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

CoreOffsetComponentView::~CoreOffsetComponentView() = default;

void CoreOffsetComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
