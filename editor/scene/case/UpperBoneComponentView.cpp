/*
 * Colours a cast view from the "Color.Bone.Upper" setting and leaves its other behaviour to
 * CastComponentView.
 */
#include "editor/scene/case/UpperBoneComponentView.h"

namespace brandel
{

UpperBoneComponentView::UpperBoneComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    applySettingsColor("Color.Bone.Upper");
}

UpperBoneComponentView::~UpperBoneComponentView() = default;

} // namespace brandel
