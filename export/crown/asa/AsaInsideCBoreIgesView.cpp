/*
 * The ExportIgesView base is set up first, then KTV_PENDING() is called; the overrides give back
 * that call's value as bool or int, independent of their arguments.
 */
#include "export/crown/asa/AsaInsideCBoreIgesView.h"

#include "services/Pending.h"

namespace KTV
{

AsaInsideCBoreIgesView::AsaInsideCBoreIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

AsaInsideCBoreIgesView::~AsaInsideCBoreIgesView() = default;

bool AsaInsideCBoreIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaInsideCBoreIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaInsideCBoreIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaInsideCBoreIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
