/*
 * Forms a thin layer over ActorComponentView: the component and name go straight to the base, and
 * the constructor body and geometry update consist of the KTV_PENDING macro.
 */
#include "editor/scene/abutment/AbutmentBaseWireframeComponentView.h"

#include "services/Pending.h"

namespace brandel
{

AbutmentBaseWireframeComponentView::AbutmentBaseWireframeComponentView(Component* component,
                                                                       const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

AbutmentBaseWireframeComponentView::~AbutmentBaseWireframeComponentView() = default;

void AbutmentBaseWireframeComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
