#include "editor/scene/case/UpperCastComponentView.h"

#include "services/Pending.h"

namespace brandel
{

UpperCastComponentView::UpperCastComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    KTV_PENDING();
}

UpperCastComponentView::~UpperCastComponentView() = default;

} // namespace brandel
