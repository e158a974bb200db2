/*
 * Forwards name and component to the STL view base; construction runs KTV_PENDING() for its effect
 * alone, and the four overridden methods return its value without reading their arguments.
 */
#include "export/abutment/ExportCoreSurfView.h"

#include "services/Pending.h"

namespace KTV
{

ExportCoreSurfView::ExportCoreSurfView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

ExportCoreSurfView::~ExportCoreSurfView() = default;

bool ExportCoreSurfView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportCoreSurfView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportCoreSurfView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportCoreSurfView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
