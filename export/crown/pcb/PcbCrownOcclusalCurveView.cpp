/*
 * Creates the ExportIgesView base with the name and component, then turns to KTV_PENDING for the
 * constructor body and each method. The queries getTypeId and isA are answered independently, each
 * by its own macro call.
 */
#include "export/crown/pcb/PcbCrownOcclusalCurveView.h"

#include "services/Pending.h"

namespace KTV
{

PcbCrownOcclusalCurveView::PcbCrownOcclusalCurveView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

PcbCrownOcclusalCurveView::~PcbCrownOcclusalCurveView() = default;

bool PcbCrownOcclusalCurveView::definition(std::string)
{
    return KTV_PENDING();
}

bool PcbCrownOcclusalCurveView::body(std::ostream&)
{
    return KTV_PENDING();
}

int PcbCrownOcclusalCurveView::getTypeId() const
{
    return KTV_PENDING();
}

bool PcbCrownOcclusalCurveView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
