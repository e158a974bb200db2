/*
 * Passes the component and name to the clip view base and keeps the opacity given at construction
 * in its own field.
 */
#include "editor/scene/abutment/ConusCapSocketComponentView.h"

#include "services/Pending.h"

namespace brandel
{

ConusCapSocketComponentView::ConusCapSocketComponentView(Component* component, const std::string& name,
                                                         double opacity)
    : ClipComponentView(component, name), m_opacity(opacity)
{
    KTV_PENDING();
}

ConusCapSocketComponentView::~ConusCapSocketComponentView() = default;

void ConusCapSocketComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
