#include "export/crown/pcb/PcbCrownTransCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

void PcbCrownTransCurveIgesView::computeTransitionCurve(const std::vector<Point3>&,
                                                        const std::vector<Point3>&, std::vector<Point3>&,
                                                        std::vector<double>&)
{
    KTV_PENDING();
}

} // namespace KTV
