/*
 * Penalises margin points that leave too narrow a shoulder around the interface's keep-out zone.
 * In the POI frame the zone has a constant radius up to its first height and then changes linearly
 * to a second radius at its second height. Each margin point's radial distance from that wall
 * becomes one penalty term, in the same way for every mode.
 */
#include "design/constraints/abutment/core/CoreKeepOut.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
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

const char* const kKeepOutRule = "CoreKeepOut";

} // namespace

CoreKeepOut::CoreKeepOut(int mode, const OptWeightConfig* weights)
    : ToothPartDesign(kKeepOutRule, mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.corekeepout");
    // Without weights the member defaults stay in force; they equal the numbers passed to getParam
    // here.
    if (weights)
    {
        weightMinShoulderWidthViolation =
            weights->getParam(kKeepOutRule, "WeightMinShoulderWidthViolation", 15.0);
        weightMinShoulderWidthMinViolation =
            weights->getParam(kKeepOutRule, "WeightMinShoulderWidthMinViolation", 100.0);
        minShoulderWidth = weights->getParam(kKeepOutRule, "MinShoulderWidth", 0.4);
        minShoulderWidthMin = weights->getParam(kKeepOutRule, "MinShoulderWidthMin", 0.22);
    }
}

CoreKeepOut::~CoreKeepOut() = default;

void CoreKeepOut::solve()
{
    resetPenalties();
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* margin = getMarginComp();
    const TransformParameters* t = margin ? margin->getTransformParameters() : nullptr;
    if (abutment && margin && t && margin->getMarginModel())
    {
        const InterfaceParameters interface = abutment->getInterfaceParameters();
        const double h1 = interface.koHeight;
        const double r1 = interface.koDia / 2.0;
        const double h2 = interface.koHeight2nd;
        const double r2 = interface.koDia2nd / 2.0;
        // A first height of practically zero turns the check off, whatever the second height is.
        if (std::fabs(h1) >= 1e-6)
        {
            Transformer poi;
            makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
            Margin* model = margin->getMarginModel();
            model->update();
            std::vector<Point3> points;
            model->getMarginPoints(points, XForm(poi));
            for (const Point3& q : points)
            {
                const double rho = std::sqrt(q.x * q.x + q.z * q.z);
                const double d = -q.y;
                // Points at or beyond the second height keep this width, which is far above the
                // default limits and so costs nothing.
                double w = 100.0;
                // Between the heights the wall radius is interpolated: radii 2 and 3 at heights 1
                // and 2 give 2.5 at d = 1.5, so a point at rho = 2.8 has w = 0.3. The division is
                // sound because d >= h1 and d < h2 imply h2 > h1.
                if (d < h1)
                    w = rho - r1;
                else if (d < h2)
                    w = rho - r1 - (d - h1) * (r2 - r1) / (h2 - h1);
                double value = 0.0;
                // With the defaults, w = 0.3 costs (0.4 - 0.3) * 15 = 1.5 and w = 0.12 costs (0.22
                // - 0.12) * 100 = 10. A point inside the zone has a negative w and costs more the
                // deeper it lies.
                if (w < minShoulderWidthMin)
                    value = (minShoulderWidthMin - w) * weightMinShoulderWidthMinViolation;
                else if (w < minShoulderWidth)
                    value = (minShoulderWidth - w) * weightMinShoulderWidthViolation;
                addPenalty(value);
            }
        }
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
