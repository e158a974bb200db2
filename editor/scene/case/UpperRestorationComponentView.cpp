/*
 * Colours a cast view from "Color.Cast.Upper", the key UpperCastComponentView also uses, so one
 * setting drives both views.
 */
#include "editor/scene/case/UpperRestorationComponentView.h"

namespace brandel
{

UpperRestorationComponentView::UpperRestorationComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    applySettingsColor("Color.Cast.Upper");
}

UpperRestorationComponentView::~UpperRestorationComponentView() = default;

} // namespace brandel
