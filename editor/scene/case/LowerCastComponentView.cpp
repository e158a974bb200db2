/*
 * Builds a cast view coloured from the "Color.Cast.Lower" setting; construction throws if that key
 * is missing.
 */
#include "editor/scene/case/LowerCastComponentView.h"

namespace brandel
{

LowerCastComponentView::LowerCastComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    applySettingsColor("Color.Cast.Lower");
}

LowerCastComponentView::~LowerCastComponentView() = default;

} // namespace brandel
