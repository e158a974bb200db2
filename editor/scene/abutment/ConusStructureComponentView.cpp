#include "editor/scene/abutment/ConusStructureComponentView.h"

#include "services/Pending.h"

namespace brandel
{

ConusStructureComponentView::ConusStructureComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    KTV_PENDING();
}

ConusStructureComponentView::~ConusStructureComponentView() = default;

} // namespace brandel
