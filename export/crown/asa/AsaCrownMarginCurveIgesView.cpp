/*
 * The ExportIgesView base receives name and component, and KTV_PENDING() makes up the rest of
 * construction and the result of each override. The value must convert to int for getTypeId and to
 * bool for the others.
 */
#include "export/crown/asa/AsaCrownMarginCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

AsaCrownMarginCurveIgesView::AsaCrownMarginCurveIgesView(const std::string& name,
                                                         brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

AsaCrownMarginCurveIgesView::~AsaCrownMarginCurveIgesView() = default;

bool AsaCrownMarginCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaCrownMarginCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaCrownMarginCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaCrownMarginCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
