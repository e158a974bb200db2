#include "editor/scene/case/UpperBoneComponentView.h"

#include "services/Pending.h"

namespace brandel
{

UpperBoneComponentView::UpperBoneComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    KTV_PENDING();
}

UpperBoneComponentView::~UpperBoneComponentView() = default;

} // namespace brandel
