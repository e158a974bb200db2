/*
 * Checks the tilt of the core against the implant and the taper of the abutment against a minimum
 * that depends on the crown type. In mode 0 a failed check is reported as a violation; in the
 * other modes each check adds one penalty term, zero when it passes. Both checks run on every full
 * solve, whatever the first one finds.
 */
#include "design/constraints/abutment/core/CoreAngle.h"

#include "components/abutments/AbutmentComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/TransformParameters.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace KTV
{

namespace
{

// In radians, to match the result of atan2.
constexpr double kCoreAngleLimit = 30.0 * M_PI / 180.0;

} // namespace

CoreAngle::CoreAngle() : ToothPartDesign("CoreAngle") {}

CoreAngle::CoreAngle(int mode, const OptWeightConfig* weights) : ToothPartDesign("CoreAngle", mode, weights)
{
}

CoreAngle::~CoreAngle() = default;

void CoreAngle::solve()
{
    if (!component || (mode == 0 && !component->shiftValid()))
        return;
    resetPenalties();
    AbutmentComp* abutment = getAbutmentComp();
    const TransformParameters* t = abutment ? abutment->getTransformParameters() : nullptr;
    if (!abutment || !t)
    {
        if (mode != 0)
        {
            // One zero for each of the two checks, so the number of terms is the same as in a full
            // solve.
            addPenalty(0.0);
            addPenalty(0.0);
        }
        return;
    }
    const AbutmentParameters& record = abutment->getParams();
    const double top = std::max(record.getCuspHeightFacial(), record.getCuspHeightLingual());

    Transformer poi;
    makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
    // The rotated y axis is the tilted core direction, and its sideways length against its y part
    // gives the tilt. A direction of (0.6, 0.8, 0) gives atan2(0.6, 0.8) = 0.644 rad, or 36.9
    // degrees, and a penalty of about 0.12. A direction with negative y gives more than 90
    // degrees.
    const Vector3 d = XForm(poi).rotate(Vector3(0.0, 1.0, 0.0));
    const double angle = std::fabs(std::atan2(std::hypot(d.x, d.z), d.y));
    if (angle > kCoreAngleLimit)
    {
        abutment->setShiftActive(false);
        if (mode != 0)
            addPenalty(angle - kCoreAngleLimit);
        else
            reportViolation(Point3(0.0, top, 0.0), "core to implant angle exceeds limit",
                            "move FL or BL angle towards 90deg.");
    }
    else if (mode != 0)
    {
        addPenalty(0.0);
    }

    DetermineMaterial material(abutment->getCaseIdNumber(), abutment->getToothNumber());
    // Stays 0 when no crown type below matches, and then only a negative taper fails.
    double minTaper = 0.0;
    bool temporary = false;
    if (material.isHardDovren())
    {
        minTaper = Config::getDouble("Dovren", "AbutmentMinTaperAngle");
    }
    else if (material.isHardCementedCrown())
    {
        minTaper = Config::getDouble("CementedCrown", "AbutmentMinTaperAngle");
    }
    else if (material.isTempCrown())
    {
        temporary = true;
        minTaper = material.isDovrenCrown() ? Config::getDouble("Dovren", "AbutmentMinTaperAngle")
                                            : Config::getDouble("CementedCrown", "AbutmentMinTaperAngle");
    }
    const double taper = record.getPoiDraft();
    // The setting and the record's draft are compared directly, so they must share one unit; a
    // minimum of 4 and a taper of 3 give a penalty of 1.
    if (minTaper > taper)
    {
        if (mode != 0)
        {
            addPenalty(minTaper - taper);
        }
        else
        {
            reportViolation(Point3(0.0, -top, 0.0),
                            temporary ? "taper angle below limit for temp crown"
                                      : "taper angle below limit for cemented crown",
                            "increase taper angle.");
            abutment->setShiftActive(false);
        }
    }
    else if (mode != 0)
    {
        addPenalty(0.0);
    }
}

bool CoreAngle::allowDuplicate()
{
    return true;
}

} // namespace KTV
