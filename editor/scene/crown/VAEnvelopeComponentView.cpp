#include "editor/scene/crown/VAEnvelopeComponentView.h"

#include "services/Pending.h"

namespace brandel
{

VAEnvelopeComponentView::VAEnvelopeComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

VAEnvelopeComponentView::~VAEnvelopeComponentView() = default;

void VAEnvelopeComponentView::update()
{
    KTV_PENDING();
}

} // namespace brandel
