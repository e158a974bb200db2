#include "editor/scene/case/UpperRestorationComponentView.h"

#include "services/Pending.h"

namespace brandel
{

UpperRestorationComponentView::UpperRestorationComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    KTV_PENDING();
}

UpperRestorationComponentView::~UpperRestorationComponentView() = default;

} // namespace brandel
