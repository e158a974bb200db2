#include "editor/scene/crown/FacialMarkComponentView.h"

#include "services/Pending.h"

namespace brandel
{

FacialMarkComponentView::FacialMarkComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

FacialMarkComponentView::~FacialMarkComponentView() = default;

void FacialMarkComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
