/*
 * Samples the margin contour and compares each sample's distance from the frame axis with the
 * blank radius. solve() gathers the abutment's transform, margin and blank, derives a tolerance,
 * and lets checkPoint() judge each sample. Mode 0 reports violations; other modes add one penalty
 * per check point, padded with zeros so that the number of penalties stays the same from run to
 * run.
 */
#include "design/constraints/crown/BlankWidthValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/catalogues/Blank.h"
#include "design/constraints/crown/MarginCircle.h"
#include "design/models/AbutmentCore.h"
#include "design/models/Margin.h"
#include "geometry/transforms/XForm.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

BlankWidthValidator::BlankWidthValidator() : ToothPartDesign("BlankWidthValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.blankwidthvalidator");
}

BlankWidthValidator::BlankWidthValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("BlankWidthValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.blankwidthvalidator");
}

BlankWidthValidator::~BlankWidthValidator() = default;

void BlankWidthValidator::solve()
{
    resetPenalties();
    QuorvaneCaseComp* caseComp = getCaseComp();
    const int count = caseComp ? caseComp->getNumValidCheckPoints() : 0;
    AbutmentComp* abutment = getAbutmentComp();
    TransformParameters* transform = abutment ? abutment->getTransformParameters() : nullptr;
    Margin* margin = abutment ? abutment->getMarginModel() : nullptr;
    if (!component || !transform || !margin)
    {
        logger->debug(name + " - no abutment or margin to check");
        // The clamp matters because a negative count cast to size_t would ask for a huge vector.
        if (mode != 0)
            addPenalties(std::vector<double>(static_cast<std::size_t>(std::max(count, 0)), 0.0));
        return;
    }
    double tolerance = abutment->getMode() == 1 ? 0.001 : 0.05;
    // A chamfered margin may stick out further. With a base of 0.05, a chamfer height of 0.4 and a
    // round height share of 0.5, the tolerance becomes 0.05 + 0.7 * 0.4 * 0.5 = 0.19.
    if (const AbutmentCore* core = abutment->getCore(); core && core->chamferMargin)
        tolerance += 0.7 * core->chamferHeight * core->chamferRoundHeightPercent;
    const Transformer frame = detail::poiFrame(*transform);
    const double radius = abutment->getBlank().dia * 0.5;

    // The margin has to be brought up to date before its points are read.
    margin->update();
    std::vector<Point3> contour;
    margin->getMarginPoints(contour, XForm());
    const std::vector<Point3> samples = detail::sampleContour(contour, count);
    for (const Point3& sample : samples)
    {
        double excess = 0.0;
        // The loop goes on after a failure, so in mode 0 each failing sample gets its own report.
        // The shift is switched off in every mode.
        if (!checkPoint(sample, frame, radius, tolerance, excess))
        {
            if (mode == 0)
                reportViolation(sample, "margin exceeds blank width", "reduce margin width");
            component->setShiftActive(false);
        }
        if (mode != 0)
            addPenalty(5.0 * excess);
    }
    // An empty contour still gives the optimiser its fixed count of zeros.
    if (mode != 0)
        for (std::size_t i = samples.size(); i < static_cast<std::size_t>(std::max(count, 0)); ++i)
            addPenalty(0.0);
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool BlankWidthValidator::allowDuplicate()
{
    return true;
}

bool BlankWidthValidator::checkPoint(const Point3& point, const Transformer& frame, double radius,
                                     double tolerance, double& excess)
{
    // In the frame only x and z count, so the square root is the distance from the frame's y axis.
    const Point3 framed = detail::toFramePlane(frame, point);
    return detail::blankWidthAcceptable(std::sqrt(framed.x * framed.x + framed.z * framed.z), radius,
                                        tolerance, excess);
}

} // namespace KTV
