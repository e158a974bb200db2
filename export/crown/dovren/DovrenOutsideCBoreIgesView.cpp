/*
 * Delegates the name and component to ExportIgesView and leaves the remaining work of constructor
 * and methods to KTV_PENDING. No member of this class is read or changed here, so the calls have
 * no order among themselves.
 */
#include "export/crown/dovren/DovrenOutsideCBoreIgesView.h"

#include "services/Pending.h"

namespace KTV
{

DovrenOutsideCBoreIgesView::DovrenOutsideCBoreIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

DovrenOutsideCBoreIgesView::~DovrenOutsideCBoreIgesView() = default;

bool DovrenOutsideCBoreIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool DovrenOutsideCBoreIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int DovrenOutsideCBoreIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool DovrenOutsideCBoreIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
