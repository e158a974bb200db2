#include "editor/scene/abutment/ConusCapNonretentiveComponentView.h"

#include "services/Pending.h"

namespace brandel
{

ConusCapNonretentiveComponentView::ConusCapNonretentiveComponentView(Component* component,
                                                                     const std::string& name, double opacity)
    : ClipComponentView(component, name), m_opacity(opacity)
{
    KTV_PENDING();
}

ConusCapNonretentiveComponentView::~ConusCapNonretentiveComponentView() = default;

void ConusCapNonretentiveComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
