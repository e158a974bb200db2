/*
 * Checks the abutment core against the screw channel outline in two passes. The first takes the
 * core's blend profiles, keeps the points that the occlusal profile selects as above it, and tests
 * them for clearance. The second samples the cusp segment and one slope of the occlusal profile
 * itself. The first violation in either pass is reported and ends solve, while an optimisation
 * also adds a penalty per tested item.
 */
#include "design/constraints/abutment/core/CounterboreCoreValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/InterfaceParameters.h"
#include "design/constraints/abutment/core/ChannelClearance.h"
#include "design/models/AbutmentCore.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace KTV
{

CounterboreCoreValidator::CounterboreCoreValidator() : ToothPartDesign("CounterboreCoreValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterborecorevalidator");
}

CounterboreCoreValidator::CounterboreCoreValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CounterboreCoreValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterborecorevalidator");
}

CounterboreCoreValidator::~CounterboreCoreValidator() = default;

void CounterboreCoreValidator::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    TransformParameters* transform = marginComp ? marginComp->getTransformParameters() : nullptr;
    AbutmentCore* core = abutment ? abutment->getCore() : nullptr;
    OcclusalProfile* profile = abutment ? abutment->getOcclusalProfile() : nullptr;
    if (!component || !transform || !core || !profile)
    {
        logger->debug(name + " - no abutment core or margin to check");
        return;
    }
    if (!settingsLoaded)
    {
        detail::readChannelSettings(*abutment, minWallThickness, toolRadius, toolRadiusE);
        // The outline is offset by the configured wall thickness from here on, so the default
        // wallOffset of 0.5 does not reach channelOutline.
        wallOffset = minWallThickness;
        settingsLoaded = true;
    }
    resetPenalties();
    const bool optimisation = mode != 0;
    const double tolerance = optimisation ? 0.075 : (abutment->getMode() == 1 ? 0.0 : 0.03);
    const detail::ChannelOutline outline =
        detail::channelOutline(abutment->getInterfaceParameters(), *transform, wallOffset);
    Point3 violation;
    auto reportAt = [&](const Point3& at)
    {
        reportViolation(at, "counterbore too close to core", "adjust margin width");
        component->setShiftActive(false);
    };

    // Both models are brought up to date before the resolution and blend profiles are read, as the
    // stride and the loop bounds depend on them.
    profile->update();
    core->update();
    const int curves = core->resolution;
    const int polygons = static_cast<int>(core->blendProfiles.size());
    // An optimisation pass strides by the configured curve count, so it adds the same number of
    // penalties when some blends fail and the polygons fall below 40 (the optimiser needs that).
    const int strideCount = optimisation ? curves : polygons;
    // With 120 curves the step is 3. If just 30 polygons exist, a validation falls back to step 1
    // and tests all 30, while an optimisation keeps step 3 and tests 10.
    const int step = strideCount < 40 ? 1 : std::max(curves / 40, 1);
    int tested = 0;
    for (int i = 0; i < polygons; i += step, ++tested)
    {
        PointVector above;
        profile->selectPointsAbove(PointVector(core->blendProfiles[static_cast<std::size_t>(i)]), above);
        // The second test runs in a validation alone, and there just when the channel clearance
        // has passed.
        double accumulated = 0.0;
        // A validation also keeps the wall clear of the counterbore all the way up: the cut's
        // thin-wall clip would take it away there.
        if (detail::channelTooClose(outline, above.getPoints(), minWallThickness, tolerance, optimisation,
                                    accumulated, violation) ||
            (!optimisation &&
             detail::wallInsideCounterbore(outline, above.getPoints(), minWallThickness, violation)))
        {
            reportAt(violation);
            return;
        }
        if (optimisation)
            addPenalty(accumulated);
    }
    // Blends that are missing cost 1.0 each, up to a fixed count of curves / step + 1. For 120
    // curves at step 3 that is 41, so 10 tested polygons are followed by 31 penalties, and a full
    // set of 40 by one.
    if (optimisation)
        for (int i = tested; i < curves / step + 1; ++i)
            addPenalty(1.0);

    std::vector<Point3> slope;
    std::vector<Point3> cusp;
    for (int i = 0; i < 20; ++i)
    {
        // Dividing by 19 makes the 20 samples include both ends, t = 0 and t = 1.
        const double t = i / 19.0;
        Point3 point;
        Vector3 across;
        Vector3 tangent;
        // The slope depends on the tooth: the outer one for anterior teeth, the inner one for the
        // others.
        if (abutment->isAnterior())
            profile->pointOnOuterSlope(t, point, across, tangent);
        else
            profile->pointOnInnerSlope(t, point, across, tangent);
        slope.push_back(point);
        profile->pointOnCuspSegment(t, point, across, tangent);
        cusp.push_back(point);
    }
    // Cusp points go first, so a violation there is the one reported even if the slope is also too
    // close. Each point is tested as a list of its own, which gives an optimisation 40 further
    // penalties when nothing is reported.
    for (const std::vector<Point3>* list : {&cusp, &slope})
        for (const Point3& point : *list)
        {
            double accumulated = 0.0;
            if (detail::channelTooClose(outline, {point}, minWallThickness, tolerance, optimisation,
                                        accumulated, violation))
            {
                reportAt(violation);
                return;
            }
            if (optimisation)
                addPenalty(accumulated);
        }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool CounterboreCoreValidator::allowDuplicate()
{
    return true;
}

} // namespace KTV
