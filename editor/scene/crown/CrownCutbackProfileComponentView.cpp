#include "editor/scene/crown/CrownCutbackProfileComponentView.h"

#include "services/Pending.h"

namespace brandel
{

CrownCutbackProfileComponentView::CrownCutbackProfileComponentView(Component* component,
                                                                   const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

CrownCutbackProfileComponentView::~CrownCutbackProfileComponentView() = default;

void CrownCutbackProfileComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
