#include "export/crown/pcb/PcbCrownGrooveEdgeCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

PcbCrownGrooveEdgeCurveIgesView::PcbCrownGrooveEdgeCurveIgesView(const std::string& name,
                                                                 brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

PcbCrownGrooveEdgeCurveIgesView::~PcbCrownGrooveEdgeCurveIgesView() = default;

bool PcbCrownGrooveEdgeCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool PcbCrownGrooveEdgeCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int PcbCrownGrooveEdgeCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool PcbCrownGrooveEdgeCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

void PcbCrownGrooveEdgeCurveIgesView::trimEnds(std::vector<Point3>&, double)
{
    KTV_PENDING();
}

} // namespace KTV
