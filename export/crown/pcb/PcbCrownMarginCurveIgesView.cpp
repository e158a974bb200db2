/*
 * Feeds the name and component to ExportIgesView and calls KTV_PENDING in the constructor body.
 * Since definition takes its string by value and body takes a stream by reference, only body could
 * affect an object of the caller; it leaves it alone.
 */
#include "export/crown/pcb/PcbCrownMarginCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

PcbCrownMarginCurveIgesView::PcbCrownMarginCurveIgesView(const std::string& name,
                                                         brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

PcbCrownMarginCurveIgesView::~PcbCrownMarginCurveIgesView() = default;

bool PcbCrownMarginCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool PcbCrownMarginCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int PcbCrownMarginCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool PcbCrownMarginCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
