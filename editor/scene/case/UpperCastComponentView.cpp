/*
 * Colours a cast view from the "Color.Cast.Upper" setting and leaves its other behaviour to
 * CastComponentView.
 */
#include "editor/scene/case/UpperCastComponentView.h"

namespace brandel
{

UpperCastComponentView::UpperCastComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    applySettingsColor("Color.Cast.Upper");
}

UpperCastComponentView::~UpperCastComponentView() = default;

} // namespace brandel
