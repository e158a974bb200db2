#include "editor/scene/crown/CrownCrosshairComponentView.h"

#include "services/Pending.h"

namespace brandel
{

CrownCrosshairComponentView::CrownCrosshairComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

CrownCrosshairComponentView::~CrownCrosshairComponentView() = default;

void CrownCrosshairComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
