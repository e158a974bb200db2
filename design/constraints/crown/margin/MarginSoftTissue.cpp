#include "design/constraints/crown/margin/MarginSoftTissue.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginSoftTissue::MarginSoftTissue() : ToothPartDesign("MarginSoftTissue")
{
    readTangentAngle();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginsofttissue");
}

MarginSoftTissue::MarginSoftTissue(const std::string& name) : ToothPartDesign(name)
{
    readTangentAngle();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginsofttissue");
}

MarginSoftTissue::MarginSoftTissue(const std::string& name, int mode, const OptWeightConfig* weights)
    : ToothPartDesign(name, mode, weights)
{
    readTangentAngle();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginsofttissue");
}

MarginSoftTissue::~MarginSoftTissue() = default;

void MarginSoftTissue::solve()
{
    KTV_PENDING();
}

void MarginSoftTissue::readTangentAngle()
{
    KTV_PENDING();
}

void MarginSoftTissue::measureSoftTissue(const std::vector<Point3>&, const std::vector<double>&,
                                         std::vector<double>&, std::vector<bool>&, bool)
{
    KTV_PENDING();
}

void MarginSoftTissue::softTissueOffsets(double&, double&, double&, double&)
{
    KTV_PENDING();
}

void MarginSoftTissue::computeTargetHeights(double&, double&, double&, double&)
{
    KTV_PENDING();
}

void MarginSoftTissue::fitHeightsToSoftTissue()
{
    KTV_PENDING();
}

} // namespace KTV
