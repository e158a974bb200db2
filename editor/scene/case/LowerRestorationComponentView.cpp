/*
 * Builds a cast view that reads "Color.Cast.Lower", the key the lower cast view also uses.
 */
#include "editor/scene/case/LowerRestorationComponentView.h"

namespace brandel
{

LowerRestorationComponentView::LowerRestorationComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    applySettingsColor("Color.Cast.Lower");
}

LowerRestorationComponentView::~LowerRestorationComponentView() = default;

} // namespace brandel
