#include "editor/scene/case/LowerBoneComponentView.h"

#include "services/Pending.h"

namespace brandel
{

LowerBoneComponentView::LowerBoneComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    KTV_PENDING();
}

LowerBoneComponentView::~LowerBoneComponentView() = default;

} // namespace brandel
