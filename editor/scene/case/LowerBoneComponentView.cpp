/*
 * Builds a cast view coloured from the "Color.Bone.Lower" setting; construction throws if that key
 * is missing.
 */
#include "editor/scene/case/LowerBoneComponentView.h"

namespace brandel
{

LowerBoneComponentView::LowerBoneComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    applySettingsColor("Color.Bone.Lower");
}

LowerBoneComponentView::~LowerBoneComponentView() = default;

} // namespace brandel
