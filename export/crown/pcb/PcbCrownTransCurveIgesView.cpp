#include "export/crown/pcb/PcbCrownTransCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

PcbCrownTransCurveIgesView::PcbCrownTransCurveIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

PcbCrownTransCurveIgesView::~PcbCrownTransCurveIgesView() = default;

bool PcbCrownTransCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool PcbCrownTransCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int PcbCrownTransCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool PcbCrownTransCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

void PcbCrownTransCurveIgesView::computeTransitionCurve(const std::vector<Point3>&,
                                                        const std::vector<Point3>&, std::vector<Point3>&,
                                                        std::vector<double>&)
{
    KTV_PENDING();
}

} // namespace KTV
