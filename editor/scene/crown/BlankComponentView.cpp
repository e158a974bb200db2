#include "editor/scene/crown/BlankComponentView.h"

#include "services/Pending.h"

namespace brandel
{

BlankComponentView::BlankComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

BlankComponentView::~BlankComponentView() = default;

void BlankComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
