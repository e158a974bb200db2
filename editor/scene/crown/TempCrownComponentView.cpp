#include "editor/scene/crown/TempCrownComponentView.h"

#include "services/Pending.h"

namespace brandel
{

TempCrownComponentView::TempCrownComponentView(Component* component, const std::string& name)
    : CementedCrownComponentView(component, name)
{
    KTV_PENDING();
}

TempCrownComponentView::~TempCrownComponentView() = default;

} // namespace brandel
