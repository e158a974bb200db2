/*
 * Sets up the ExportIgesView base from the name and component, then calls KTV_PENDING. Every later
 * call on the view meets the same macro, and neither the path nor the stream has any influence on
 * the result.
 */
#include "export/crown/dovren/DovrenInsideCBoreIgesView.h"

#include "services/Pending.h"

namespace KTV
{

DovrenInsideCBoreIgesView::DovrenInsideCBoreIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

DovrenInsideCBoreIgesView::~DovrenInsideCBoreIgesView() = default;

bool DovrenInsideCBoreIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool DovrenInsideCBoreIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int DovrenInsideCBoreIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool DovrenInsideCBoreIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
