#include "export/crown/pcb/PcbCrownGrooveEdgeCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

void PcbCrownGrooveEdgeCurveIgesView::trimEnds(std::vector<Point3>&, double)
{
    KTV_PENDING();
}

} // namespace KTV
