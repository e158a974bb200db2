// The margin exposure (item 29) and margin clearance (items 38, 39) checks of the inspection tool
// component.
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/MarginComp.h"
#include "data/inspection/InspectionTool.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/abutment/margin/MarginExposureValidator.h"
#include "design/constraints/abutment/margin/MarginToContourDistance.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/inspection/InspectionNeighbors.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <memory>

namespace KTV
{

// Records item 29 by letting a validator run inside a solver and then reading the results the
// validator keeps in its own fields.
void InspectionToolComp::inspectMarginExposure(AbutmentComp* abutment)
{
    // A solver of this check's own, never the process-wide one; it owns the validator.
    CSolver solver(false);
    auto owned = std::make_unique<MarginExposureValidator>();
    // Ownership moves to the solver below, so this plain pointer is the way back to the results.
    // It may be used only while the solver is alive, which holds until the end of this method.
    MarginExposureValidator* validator = owned.get();
    solver.add(abutment, nullptr, std::move(owned), true);
    solver.solve(false);

    const double exposure = validator->exposureAmount;
    m_logger->info("MarginExposureAmount = " + toString(exposure));
    const Point3& at = validator->exposedPoint;
    // The second end is merely one unit down the z axis, to make the exposed point visible; its
    // length is not the exposure.
    m_tool->setSegment(29, abutment->localToWorldPoint(at, true),
                       abutment->localToWorldPoint(Point3(at.x, at.y, at.z - 1.0), true));
    m_result.setValue(29, exposure);
    // The arguments are ideal, lower and upper limit. With -9999 for the first two, just the upper
    // one matters: an exposure above 1e-6 is out of range.
    m_result.setLimits(29, -9999.0, -9999.0, 1e-6);
}

// Records the distance from the margin to each neighbouring tooth, item 38 for the mesial and 39
// for the distal side. The required clearance is 0.4, lowered where measureMarginDepths finds a
// deep margin on that side.
void InspectionToolComp::inspectMarginClearance(MarginComp* margin, AbutmentComp* abutment,
                                                AdjacentToothComp* firstNeighbour,
                                                AdjacentToothComp* lastNeighbour, MeshSurfaceComp* softTissue,
                                                MeshSurfaceComp* gingivalMarginSurface)
{
    const int tooth = abutment->getToothNumber();
    // These keep their default state when no case, report or neighbour map is found; their value
    // is looked at further down only for a side without a neighbour.
    NeighborInfo lower, upper;
    if (QuorvaneCaseComp* root = findQuorvaneCaseComp(abutment))
        if (InspectionReportComp* report = root->getInspectionReport())
            if (const NeighborMap* neighbors = report->getNeighbors())
            {
                lower = getLowerNeighbor(*neighbors, tooth);
                upper = getUpperNeighbor(*neighbors, tooth);
            }

    const bool leftIsMesial = (tooth >= 1 && tooth <= 8) || (tooth >= 17 && tooth <= 24);
    double mesialAdjustment = 0.0, distalAdjustment = 0.0;
    // Both surfaces are needed for the adjustment. If either is missing, both sides keep the full
    // requirement.
    if (softTissue && gingivalMarginSurface)
    {
        double depths[4];
        PointVector marginPoints, tissuePoints;
        PointMatrix grids[4];
        measureMarginDepths(depths[0], depths[1], depths[2], depths[3], marginPoints, tissuePoints, grids[0],
                            grids[1], grids[2], grids[3], margin, abutment, softTissue,
                            gingivalMarginSurface);
        const double mesialDepth = leftIsMesial ? depths[2] : depths[3];
        const double distalDepth = leftIsMesial ? depths[3] : depths[2];
        // The bounds are exclusive: 2.5 gives 0.2, exactly 2 gives 0.1, exactly 1 gives 0. An
        // unmeasured depth of -9999 also gives 0, so it never relaxes the requirement.
        auto adjustmentOf = [](double depth) { return depth > 2 ? 0.2 : depth > 1 ? 0.1 : 0.0; };
        mesialAdjustment = adjustmentOf(mesialDepth);
        distalAdjustment = adjustmentOf(distalDepth);
        m_logger->debug("margin clearance adjustment in mesial: " + toString(mesialAdjustment));
        m_logger->debug("margin clearance adjustment in distal: " + toString(distalAdjustment));
    }

    // Pairs each neighbour with its item. For tooth 8 left is mesial, so the first neighbour is on
    // the distal side (39) and the last on the mesial side (38); for tooth 9 it is the reverse.
    // The record member is a reference to the locals above, so the table must not outlive them.
    const struct
    {
        AdjacentToothComp* neighbour;
        int item;
        const NeighborInfo& record;
    } sides[2] = {{firstNeighbour, leftIsMesial ? 39 : 38, lower},
                  {lastNeighbour, leftIsMesial ? 38 : 39, upper}};
    for (const auto& side : sides)
    {
        // A mesial depth of 2.5 lowers the mesial requirement from 0.4 to 0.2.
        const double required = 0.4 - (side.item == 38 ? mesialAdjustment : distalAdjustment);
        if (!side.neighbour)
        {
            // A side without a neighbour is disabled unless its record has value 1; in that case
            // the item keeps its state but gets no clearance.
            if (side.record.value != 1)
                m_result.setEnabled(side.item, false);
            continue;
        }
        Point3 marginPoint, contourPoint;
        // Also fills in the two points the distance was taken between, which the segment below
        // needs.
        const double clearance =
            marginToContourDistance(margin, side.neighbour->getGrid(), marginPoint, contourPoint);
        m_tool->setSegment(side.item, abutment->localToWorldPoint(marginPoint, true),
                           abutment->localToWorldPoint(contourPoint, true));
        m_result.setValue(side.item, clearance);
        // Here the lower limit is the one that counts: a clearance under the required distance is
        // out of range, while 9999 leaves the top open.
        m_result.setLimits(side.item, -9999.0, required, 9999.0);
    }
}

} // namespace KTV
