#include "editor/scene/case/LowerRestorationComponentView.h"

#include "services/Pending.h"

namespace brandel
{

LowerRestorationComponentView::LowerRestorationComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    KTV_PENDING();
}

LowerRestorationComponentView::~LowerRestorationComponentView() = default;

} // namespace brandel
