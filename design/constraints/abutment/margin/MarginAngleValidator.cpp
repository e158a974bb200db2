/*
 * Penalises margin points that flare out too flatly from the top edge of the interface's lead-in.
 * Each margin point is moved into the rotated poi frame, where y is the axis, and its angle is
 * taken from the distance beyond the lead-in radius and the height above the lead-in. What falls
 * short of the minimum angle becomes that point's penalty.
 */
#include "design/constraints/abutment/margin/MarginAngleValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/TransformParameters.h"
#include "design/models/Margin.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

namespace
{

constexpr double kMinEmergenceAngle = 45.5;

} // namespace

MarginAngleValidator::MarginAngleValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MarginAngleValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginanglevalidator");
}

MarginAngleValidator::~MarginAngleValidator() = default;

void MarginAngleValidator::solve()
{
    // Reset before the early return, so missing components leave no penalties from an earlier
    // solve.
    resetPenalties();
    MarginComp* margin = getMarginComp();
    AbutmentComp* abutment = getAbutmentComp();
    Margin* model = margin ? margin->getMarginModel() : nullptr;
    const TransformParameters* t = margin ? margin->getTransformParameters() : nullptr;
    if (!model || !abutment || !t)
        return;
    Transformer poi;
    makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                            t->getHexRotation(), poi);
    model->update();
    std::vector<Point3> points;
    model->getMarginPoints(points, XForm(poi));
    const InterfaceParameters& interface = abutment->getInterfaceParameters();
    const double h0 = interface.leadinHeight;
    const double r0 = interface.leadinDia / 2.0;
    for (const Point3& q : points)
    {
        const double d = std::sqrt(q.x * q.x + q.z * q.z) - r0;
        const double v = -q.y - h0;
        // With a lead-in radius of 2 and height of 0.5, a point at radius 3 and y = -1.5 has d = 1
        // and v = 1. That is 45 degrees, a penalty of 0.5. atan2 also handles d = 0, a point
        // straight above the edge, as 90 degrees.
        const double angle = std::atan2(v, d) * 180.0 / M_PI;
        addPenalty(angle < kMinEmergenceAngle ? kMinEmergenceAngle - angle : 0.0);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
