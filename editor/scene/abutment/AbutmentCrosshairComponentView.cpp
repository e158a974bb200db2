#include "editor/scene/abutment/AbutmentCrosshairComponentView.h"

#include "services/Pending.h"

namespace brandel
{

AbutmentCrosshairComponentView::AbutmentCrosshairComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

AbutmentCrosshairComponentView::~AbutmentCrosshairComponentView() = default;

void AbutmentCrosshairComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
