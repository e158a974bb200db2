/*
 * Name and component pass to ExportIgesView, after which the constructor calls KTV_PENDING(); the
 * overrides return its value and take no account of path, stream or type id.
 */
#include "export/crown/asa/AsaOutsideCBoreIgesView.h"

#include "services/Pending.h"

namespace KTV
{

AsaOutsideCBoreIgesView::AsaOutsideCBoreIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

AsaOutsideCBoreIgesView::~AsaOutsideCBoreIgesView() = default;

bool AsaOutsideCBoreIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaOutsideCBoreIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaOutsideCBoreIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaOutsideCBoreIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
