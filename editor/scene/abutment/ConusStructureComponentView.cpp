/*
 * Builds on the cast view and applies the colour setting Color.ConusStructure once the base is
 * constructed.
 */
#include "editor/scene/abutment/ConusStructureComponentView.h"

namespace brandel
{

ConusStructureComponentView::ConusStructureComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    applySettingsColor("Color.ConusStructure");
}

ConusStructureComponentView::~ConusStructureComponentView() = default;

} // namespace brandel
