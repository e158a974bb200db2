/*
 * Builds an IGES view on ExportIgesView from a name and a component, then calls KTV_PENDING. The
 * two type queries are const and, like definition and body, return the macro's value, so isA does
 * not compare its argument with getTypeId.
 */
#include "export/crown/pcb/PcbCrownCoreEdgeCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

PcbCrownCoreEdgeCurveIgesView::PcbCrownCoreEdgeCurveIgesView(const std::string& name,
                                                             brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

PcbCrownCoreEdgeCurveIgesView::~PcbCrownCoreEdgeCurveIgesView() = default;

bool PcbCrownCoreEdgeCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool PcbCrownCoreEdgeCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int PcbCrownCoreEdgeCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool PcbCrownCoreEdgeCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
