#include "editor/scene/case/LowerCastComponentView.h"

#include "services/Pending.h"

namespace brandel
{

LowerCastComponentView::LowerCastComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    KTV_PENDING();
}

LowerCastComponentView::~LowerCastComponentView() = default;

} // namespace brandel
