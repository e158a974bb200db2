#include "editor/scene/abutment/ScrewHeadComponentView.h"

#include "services/Pending.h"

namespace brandel
{

ScrewHeadComponentView::ScrewHeadComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

ScrewHeadComponentView::~ScrewHeadComponentView() = default;

void ScrewHeadComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
