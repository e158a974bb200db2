/*
 * Tests the contours of the abutment core against the keep-out zone around its interface. solve()
 * builds the zone from the interface parameters, moves contour points into the margin's frame and
 * checks them there as radius and height pairs. Mode 0 stops at the first hit and reports it;
 * other modes go through every contour and add one penalty sum for each. A hit in either case
 * switches the component's shift off.
 */
#include "design/constraints/abutment/core/KeepOutCoreValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "design/constraints/PoiFrame.h"
#include "design/models/AbutmentCore.h"
#include "design/models/KeepOutProfile.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace KTV
{

KeepOutCoreValidator::KeepOutCoreValidator() : ToothPartDesign("KeepOutCoreValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.keepoutcorevalidator");
}

KeepOutCoreValidator::KeepOutCoreValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("KeepOutCoreValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.keepoutcorevalidator");
}

KeepOutCoreValidator::~KeepOutCoreValidator() = default;

void KeepOutCoreValidator::solve()
{
    resetPenalties();
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    TransformParameters* transform = marginComp ? marginComp->getTransformParameters() : nullptr;
    AbutmentCore* core = abutment ? abutment->getCore() : nullptr;
    if (!component || !transform || !core)
    {
        logger->debug(name + " - no abutment core or margin to check");
        return;
    }
    const InterfaceParameters interface = abutment->getInterfaceParameters();
    // A keep-out height of zero means there is no zone, so nothing is checked or scored.
    if (std::fabs(interface.koHeight) < 1e-6)
        return;
    const double leadInHeight =
        LeadIn(interface.interfaceDia / 2.0, interface.leadinDia / 2.0, interface.leadinHeight,
               interface.leadinDia2nd / 2.0, interface.leadinHeight2nd)
            .getTotalHeight();
    const int curves = core->resolution;
    // The keep-out circles grow to the corners of the N-gon the contours are drawn with.
    const double k = curves > 0 ? std::cos(2.0 * M_PI / curves * 0.5) : 1.0;
    // With 36 curves k is the cosine of 5 degrees, about 0.996, so a keep-out radius of 2.5
    // becomes about 2.51. The interface radius is not enlarged.
    KeepOutProfile zone(interface.interfaceDia / 2.0, interface.koDia / 2.0 / k, interface.koHeight,
                        interface.koDia2nd / 2.0 / k, interface.koHeight2nd, false);
    // This asks for the abutment's mode, not the validator's own.
    if (abutment->getMode() == 1)
        zone.clearance = 0.0001;
    const Transformer frame = detail::poiFrame(*transform);

    core->update();
    bool found = false;
    Point3 position;
    // Counts contours so that the penalty list can be filled up afterwards: 30 contours with 36
    // curves leave six penalties of 1.0.
    int visited = 0;
    for (const std::vector<Point3>& polygon : core->blendProfiles)
    {
        if (found && mode == 0)
            break;
        ++visited;
        std::vector<double> values;
        for (const Point3& point : polygon)
        {
            const Point3 framed = transformPoint(frame.m, point);
            bool inside = false;
            // The zone is a profile around the axis, so x and z collapse to one distance: a framed
            // point (3, -2, 4) is tested as radius 5 and height 2. The zone's penalties are
            // collected right after, before the next point is checked.
            zone.checkPoint(Point3(std::sqrt(framed.z * framed.z + framed.x * framed.x), -framed.y, 0.0),
                            leadInHeight, inside);
            values.insert(values.end(), zone.penalties.begin(), zone.penalties.end());
            if (inside)
            {
                found = true;
                // Keeps the point as the core holds it, not the framed one used for the check.
                position = point;
                if (mode == 0)
                    break;
            }
        }
        if (mode != 0)
            addPenalty(std::accumulate(values.begin(), values.end(), 0.0));
    }
    // The optimiser always gets one value per contour curve.
    for (int i = visited; i < curves; ++i)
        addPenalty(1.0);
    if (found)
    {
        if (mode == 0)
            reportViolation(position, "core impacts keep out zone", "decrease shoulder, or increase margin");
        component->setShiftActive(false);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool KeepOutCoreValidator::allowDuplicate()
{
    return true;
}

} // namespace KTV
