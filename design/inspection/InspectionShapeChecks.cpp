// The taper (item 22), screw head exposure (item 27), shoulder (items 34 to 37) and cusp angle
// (item 33) checks of the inspection tool component.
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionTool.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/AutomationCPP.h"
#include "data/records/MarginParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/abutment/core/ScrewExposure.h"
#include "design/constraints/abutment/core/Shoulder.h"
#include "design/inspection/InspectionChecks_p.h"
#include "design/models/AbutmentCore.h"
#include "design/optim/CuspAngle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KTV
{

namespace
{

// Prefers the record from getAbutmentParameters and falls back to the abutment's own parameters
// when that is null.
const AbutmentParameters& unitParameters(AbutmentComp* abutment)
{
    const AbutmentParameters* unit = abutment->getAbutmentParameters();
    return unit ? *unit : abutment->getParams();
}
} // namespace

void InspectionToolComp::inspectTaper(AbutmentComp* abutment)
{
    double ideal = 0.0, below = 0.0, above = 0.0;
    abutment->getAllowedTaperAngle(ideal, below, above);
    const AbutmentParameters& parameters = unitParameters(abutment);
    m_result.setValue(22, parameters.getPoiDraft());
    // below and above are offsets: an ideal of 6 with below 2 and above 3 gives the range 4 to 9.
    m_result.setLimits(22, ideal, ideal - below, ideal + above);

    const MarginParameters* margin = abutment->getMarginParameters();
    const double W = margin ? margin->getWidthMd() : 0.0;
    const double D = margin ? margin->getWidthFl() : 0.0;
    const double H = parameters.getCuspHeightFacial();
    // Two upright rectangles of height H, one across the MD width and one across the FL width,
    // drawn from y = 0 to y = -H. Without margin parameters both widths are 0 and they shrink to
    // lines.
    const Point3 outline[8] = {{-W / 2, 0, 0}, {-W / 2, -H, 0}, {W / 2, -H, 0}, {W / 2, 0, 0},
                               {0, 0, -D / 2}, {0, -H, -D / 2}, {0, -H, D / 2}, {0, 0, D / 2}};
    std::vector<Point3> polygon;
    for (const Point3& p : outline)
        polygon.push_back(abutment->localToWorldPoint(p, true));
    m_tool->setPolygon(22, polygon);
}

void InspectionToolComp::inspectScrewHeadExposure(AbutmentComp* abutment)
{
    ScrewExposure* rule = detail::ruleOfTooth<ScrewExposure>(abutment->getToothNumber());
    if (!rule)
        return;
    if (AbutmentCore* core = abutment->getCore())
        core->update();
    m_result.setValue(27, rule->maxExposure);
    // The maximum of 1e-6 only absorbs rounding, so any real exposure lies outside the limits.
    m_result.setLimits(27, -9999.0, -9999.0, 1e-6);
}

// Items 34 and 35 compare the four shoulder widths with each other; items 36 and 37 hold them
// against width ranges and are switched off for a tooth without a Shoulder rule.
void InspectionToolComp::inspectShoulders(AbutmentComp* abutment)
{
    const AbutmentParameters& own = abutment->getParams();
    // Around the tooth: facial, left, lingual, right.
    const double w[4] = {own.getShoulderFacial(), own.getShoulderLeft(), own.getShoulderLingual(),
                         own.getShoulderRight()};
    double difference = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            difference = std::max(difference, std::fabs(w[i] - w[j]));
    // Only neighbours around the ring are compared here, the modulo closing it from right back to
    // facial. Widths 1.0, 0.8, 0.5 and 0.7 give a difference of 0.5 above (facial to lingual) but
    // 0.3 here.
    double adjacent = 0.0;
    for (int i = 0; i < 4; ++i)
        adjacent = std::max(adjacent, std::fabs(w[i] - w[(i + 1) % 4]));
    double largest = 0.0, smallest = 100.0;
    // The facial width at index 0 is left out, as item 37 judges it on its own.
    for (int i = 1; i < 4; ++i)
    {
        largest = std::max(largest, w[i]);
        smallest = std::min(smallest, w[i]);
    }

    const int tooth = abutment->getToothNumber();
    const double values[2] = {difference, adjacent};
    for (int k = 0; k < 2; ++k)
    {
        double lowerTol = 0.0, upperTol = 0.0, ideal = 0.0;
        m_criteria->getCriterion(34 + k, tooth, 0.0, 0, lowerTol, upperTol, ideal, "Default");
        m_result.setValue(34 + k, values[k]);
        m_result.setLimits(34 + k, -9999.0, -9999.0, upperTol);
    }

    if (!detail::ruleOfTooth<Shoulder>(tooth))
    {
        m_result.setEnabled(37, false);
        m_result.setEnabled(36, false);
        return;
    }
    // The shoulder rule's own starting values: its targets, bounds and the two half spans.
    double facial[3] = {0.8, 0.5, 1.2}, lingual[3] = {0.7, 0.4, 0.9}, md[3] = {0.7, 0.5, 0.9};
    bool facialGiven[3] = {false, false, false}, lingualGiven[3] = {false, false, false},
         mdGiven[3] = {false, false, false};
    double facialHalfSpan = 0.2, sharedHalfSpan = 0.2;
    abutment->getShoulderWidthLimits(facial[0], facial[1], facial[2], facialGiven[0], facialGiven[1],
                                     facialGiven[2], lingual[0], lingual[1], lingual[2], lingualGiven[0],
                                     lingualGiven[1], lingualGiven[2], md[0], md[1], md[2], mdGiven[0],
                                     mdGiven[1], mdGiven[2], facialHalfSpan, sharedHalfSpan);
    // Each range holds ideal, minimum and maximum. The bounds are relaxed by 0.1 on both sides,
    // with 0.2 as the floor: 0.5 to 1.2 becomes 0.4 to 1.3, while a minimum of 0.25 becomes 0.2.
    for (double* range : {facial, md})
    {
        range[2] += 0.1;
        range[1] = std::max(0.2, range[1] - 0.1);
    }

    const bool facialAutomated = facialGiven[0] || facialGiven[1] || facialGiven[2];
    m_result.setEnabled(37, facialAutomated);
    m_result.setAdjusted(37, facialAutomated);
    m_result.setValue(37, w[0]);
    m_result.setLimits(37, facial[0], facial[1], facial[2]);

    const bool othersAutomated = mdGiven[0] || mdGiven[1] || mdGiven[2];
    m_result.setEnabled(36, othersAutomated);
    m_result.setAdjusted(36, othersAutomated);
    // Reports whichever extreme strays further from the range. For 0.4 to 1.0 with widths from 0.2
    // to 1.1, the excess is 0.1 above and 0.2 below, so 0.2 is the value.
    m_result.setValue(36, largest - md[2] > md[1] - smallest ? largest : smallest);
    m_result.setLimits(36, md[0], md[1], md[2]);
}

void InspectionToolComp::inspectCuspAngle(AbutmentComp* abutment)
{
    CuspAngle* rule = detail::ruleOfTooth<CuspAngle>(abutment->getToothNumber());
    if (!rule)
    {
        m_result.setEnabled(33, false);
        return;
    }
    const double target = rule->getSuggestedAngle();
    // A target of exactly -9999.0 ends the check before value and limits are written.
    if (target == -9999.0)
        return;
    const bool uniform =
        abutment->getAutomationValue("Posterior uniform occlusal to the opposing").getId() >= 0 &&
        abutment->isPosterior();
    if (uniform)
        m_result.setAdjusted(33, true);
    double ideal = 0.0, minimum = 0.0, maximum = 0.0;
    detail::cuspAngleLimits(target, uniform, ideal, minimum, maximum);
    m_result.setLimits(33, ideal, minimum, maximum);
    m_result.setValue(33, abutment->getParams().getCuspAngle());
}

// The range is the target plus or minus the tolerance, clipped to the bound, and the ideal is the
// middle of what remains. A target of 10 in the wider case gives 3 to 15 and an ideal of 9, not
// 10.
void detail::cuspAngleLimits(double target, bool uniformPosterior, double& ideal, double& minimum,
                             double& maximum)
{
    const double tolerance = uniformPosterior ? 4.0 : 7.0;
    const double bound = uniformPosterior ? 12.0 : 15.0;
    minimum = std::max(target - tolerance, -bound);
    maximum = std::min(target + tolerance, bound);
    ideal = (minimum + maximum) / 2.0;
}

} // namespace KTV
