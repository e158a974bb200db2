#include "editor/scene/views/CompositeActorComponentView.h"

#include "services/Pending.h"

namespace brandel
{

CompositeActorComponentView::CompositeActorComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
}

CompositeActorComponentView::~CompositeActorComponentView() = default;

void CompositeActorComponentView::update()
{
    KTV_PENDING();
}

void CompositeActorComponentView::setVisible(bool)
{
    KTV_PENDING();
}

bool CompositeActorComponentView::isVisible()
{
    return KTV_PENDING();
}

void CompositeActorComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
