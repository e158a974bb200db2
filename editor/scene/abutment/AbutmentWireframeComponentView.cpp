#include "editor/scene/abutment/AbutmentWireframeComponentView.h"

#include "services/Pending.h"

namespace brandel
{

AbutmentWireframeComponentView::AbutmentWireframeComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

AbutmentWireframeComponentView::~AbutmentWireframeComponentView() = default;

void AbutmentWireframeComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
