/*
 * Forwards name and component to ExportIgesView and takes each result from KTV_PENDING(),
 * converted to bool or int. The type queries therefore rest on the same expression as the export
 * calls, and isA does not look at the id it is asked about.
 */
#include "export/crown/sr/SRCrownMarginCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

SRCrownMarginCurveIgesView::SRCrownMarginCurveIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

SRCrownMarginCurveIgesView::~SRCrownMarginCurveIgesView() = default;

bool SRCrownMarginCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool SRCrownMarginCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int SRCrownMarginCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool SRCrownMarginCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
