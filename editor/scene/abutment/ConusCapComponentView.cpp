#include "editor/scene/abutment/ConusCapComponentView.h"

#include "services/Pending.h"

namespace brandel
{

ConusCapComponentView::ConusCapComponentView(Component* component, const std::string& name, double opacity)
    : ClipComponentView(component, name), m_opacity(opacity)
{
    KTV_PENDING();
}

ConusCapComponentView::~ConusCapComponentView() = default;

void ConusCapComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
