/*
 * Initialises the ExportIgesView base with the name and component and lets KTV_PENDING answer for
 * the rest. Neither the string given to definition nor the stream given to body is touched in
 * these bodies.
 */
#include "export/crown/cr/CRCrownOcclusalCurveView.h"

#include "services/Pending.h"

namespace KTV
{

CRCrownOcclusalCurveView::CRCrownOcclusalCurveView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

CRCrownOcclusalCurveView::~CRCrownOcclusalCurveView() = default;

bool CRCrownOcclusalCurveView::definition(std::string)
{
    return KTV_PENDING();
}

bool CRCrownOcclusalCurveView::body(std::ostream&)
{
    return KTV_PENDING();
}

int CRCrownOcclusalCurveView::getTypeId() const
{
    return KTV_PENDING();
}

bool CRCrownOcclusalCurveView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
