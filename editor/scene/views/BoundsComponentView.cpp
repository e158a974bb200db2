#include "editor/scene/views/BoundsComponentView.h"

#include "services/Pending.h"

namespace brandel
{

BoundsComponentView::BoundsComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

BoundsComponentView::~BoundsComponentView()
{
    KTV_PENDING();
}

void BoundsComponentView::update()
{
    KTV_PENDING();
}

} // namespace brandel
