#include "editor/scene/crown/CrownBlankComponentView.h"

#include "services/Pending.h"

namespace brandel
{

CrownBlankComponentView::CrownBlankComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

CrownBlankComponentView::~CrownBlankComponentView() = default;

void CrownBlankComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
