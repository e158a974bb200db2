#include "editor/scene/abutment/SRCAbutmentComponentView.h"

#include "services/Pending.h"

namespace brandel
{

SRCAbutmentComponentView::SRCAbutmentComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

SRCAbutmentComponentView::~SRCAbutmentComponentView() = default;

void SRCAbutmentComponentView::updateColor()
{
    KTV_PENDING();
}

void SRCAbutmentComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
