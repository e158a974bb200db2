/*
 * Hands name and component to ExportIgesView, then calls KTV_PENDING, so creating the view already
 * reaches the macro before a method is used. The methods return its value, as bool or int, and
 * ignore their arguments.
 */
#include "export/crown/cr/CRCrownMarginCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

CRCrownMarginCurveIgesView::CRCrownMarginCurveIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

CRCrownMarginCurveIgesView::~CRCrownMarginCurveIgesView() = default;

bool CRCrownMarginCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool CRCrownMarginCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int CRCrownMarginCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool CRCrownMarginCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
