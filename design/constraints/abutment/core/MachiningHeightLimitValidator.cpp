/*
 * Guards against abutments too tall to be machined. configure() reads the height limit and decides
 * from material and interface diameter whether it applies; solve() then compares the governing
 * cusp height with it. Mode 0 reports a violation at a point on the occlusion and switches the
 * shift off, while other modes add a penalty that starts slightly below the limit.
 */
#include "design/constraints/abutment/core/MachiningHeightLimitValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/InterfaceParameters.h"
#include "design/models/AbutmentOcclusion.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <memory>
#include <string>

namespace KTV
{

namespace
{

Point3 midpoint(const Point3& a, const Point3& b)
{
    return Point3((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

} // namespace

MachiningHeightLimitValidator::MachiningHeightLimitValidator()
    : ToothPartDesign("MachiningHeightLimitValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.machiningheightlimitvalidator");
}

MachiningHeightLimitValidator::MachiningHeightLimitValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MachiningHeightLimitValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.machiningheightlimitvalidator");
}

MachiningHeightLimitValidator::~MachiningHeightLimitValidator() = default;

void MachiningHeightLimitValidator::configure()
{
    heightLimit = Config::getDouble("Occlusal", "HeightLimitValue");
    const double maxDiameter = Config::getDouble("Occlusal", "MaxInterfaceDiameter");
    AbutmentComp* abutment = getAbutmentComp();
    const bool zirconia =
        abutment && DetermineMaterial(abutment->getCaseIdNumber(), abutment->getToothNumber()).isZirconia();
    const double diameter = abutment ? abutment->getInterfaceParameters().interfaceDia : 0.0;
    // The limit counts only for an abutment that is not zirconia and whose interface diameter is
    // at most the configured maximum, equality included. The result is kept for later calls, as
    // solve() configures only while configured is false.
    limitApplies = abutment && !zirconia && maxDiameter >= diameter;
    logger->debug("height limit: " + toString(heightLimit));
    logger->debug(std::string("isZirconia: ") + (zirconia ? "1" : "0"));
    logger->debug("interfaceDiameter: " + toString(diameter));
    logger->debug(std::string("meet criteria?: ") + (limitApplies ? "1" : "0"));
    configured = true;
}

void MachiningHeightLimitValidator::solve()
{
    if (!configured)
        configure();
    if (!limitApplies)
        return;
    AbutmentComp* abutment = getAbutmentComp();
    AbutmentOcclusion* occlusion = abutment ? abutment->getOcclusion() : nullptr;
    if (!occlusion)
        return;
    const AbutmentParameters& record = abutment->getParams();
    double h = record.getCuspHeightFacial();
    bool lingual = false;
    // The lingual cusp counts only on posterior teeth and only when strictly higher; on a tie the
    // facial one is used.
    if (abutment->isPosterior() && record.getCuspHeightLingual() > h)
    {
        h = record.getCuspHeightLingual();
        lingual = true;
    }
    if (mode != 0)
    {
        resetPenalties();
        logger->debug("abutment height: " + toString(h) + ", height limit: " + toString(heightLimit));
        // The penalty begins 0.1 before the limit: with a limit of 12, a height of 12.05 adds
        // 0.15, while mode 0 reacts only from 12 on.
        const double start = heightLimit - 0.1;
        addPenalty(h >= start ? h - start : 0.0);
    }
    else if (h >= heightLimit)
    {
        // The reported point lies midway between the two occlusion points that belong to the cusp
        // that set h.
        const Point3 p = lingual ? midpoint(occlusion->getOcclusionPoint5(), occlusion->getOcclusionPoint6())
                                 : midpoint(occlusion->getOcclusionPoint3(), occlusion->getOcclusionPoint4());
        reportViolation(p, "abutment too high for machining", "lower abutment height");
        abutment->setShiftActive(false);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool MachiningHeightLimitValidator::needsSolve()
{
    return true;
}

bool MachiningHeightLimitValidator::allowDuplicate()
{
    return true;
}

} // namespace KTV
