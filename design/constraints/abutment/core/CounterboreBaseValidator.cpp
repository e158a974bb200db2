/*
 * Samples rows of the abutment's base surface and tests each against the screw channel outline,
 * which is built from the interface parameters and the margin's transform. An optimisation (mode
 * other than 0) adds one penalty per sampled row, while a violation in either kind of run ends the
 * scan and is reported once.
 */
#include "design/constraints/abutment/core/CounterboreBaseValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/InterfaceParameters.h"
#include "design/constraints/abutment/core/ChannelClearance.h"
#include "design/models/BaseSurface.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <memory>
#include <vector>

namespace KTV
{

CounterboreBaseValidator::CounterboreBaseValidator() : ToothPartDesign("CounterboreBaseValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterborecorevalidator");
}

CounterboreBaseValidator::CounterboreBaseValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CounterboreBaseValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterborecorevalidator");
}

CounterboreBaseValidator::~CounterboreBaseValidator() = default;

void CounterboreBaseValidator::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    TransformParameters* transform = marginComp ? marginComp->getTransformParameters() : nullptr;
    BaseSurface* base = abutment ? abutment->getBaseSurface() : nullptr;
    if (!component || !transform || !base)
    {
        logger->debug(name + " - no base surface or margin to check");
        return;
    }
    // The wall thickness and tool radii are read on the first complete run and then kept for the
    // life of the object.
    if (!settingsLoaded)
    {
        detail::readChannelSettings(*abutment, minWallThickness, toolRadius, toolRadiusE);
        settingsLoaded = true;
    }
    resetPenalties();
    const bool optimisation = mode != 0;
    // An optimisation uses the widest tolerance. A validation uses 0.03, or 0.001 when the
    // abutment itself is in mode 1.
    const double tolerance = optimisation ? 0.075 : (abutment->getMode() == 1 ? 0.001 : 0.03);
    const detail::ChannelOutline outline =
        detail::channelOutline(abutment->getInterfaceParameters(), *transform, minWallThickness);

    PointMatrix grid;
    base->getSurfacePointMatrix(grid);
    // Larger grids are thinned to bound the work: 40 rows are all tested, 99 rows give 50 samples
    // at step 2, and 100 rows give 34 at step 3.
    const unsigned step = grid.rows() <= 40 ? 1 : (grid.rows() <= 99 ? 2 : 3);
    Point3 violation;
    bool violated = false;
    for (unsigned row = 0; row < grid.rows() && !violated; row += step)
    {
        const PointVector points = grid.getRowPoints(static_cast<int>(row));
        double accumulated = 0.0;
        // The accumulated value starts at zero for every row, so the penalties of separate rows do
        // not run into each other.
        violated = detail::channelTooClose(outline, points.getPoints(), minWallThickness, tolerance,
                                           optimisation, accumulated, violation);
        if (optimisation)
            addPenalty(accumulated);
    }
    if (violated)
    {
        reportViolation(violation, "counterbore too close to core", "adjust margin width");
        component->setShiftActive(false);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool CounterboreBaseValidator::allowDuplicate()
{
    return true;
}

} // namespace KTV
