/*
 * Compares the top boundary of the base surface with the margin curve by their distances from the
 * vertical axis. solve brings the margin points into base coordinates, fits a closed curve through
 * them and pairs it with the boundary points by position along each. In mode 0 a violation is
 * reported and the component's shift switched off; in other modes each sampled pair adds a
 * penalty.
 */
#include "design/constraints/abutment/margin/MarginWidthLimitValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

namespace detail
{

bool marginWidthViolates(double diff)
{
    return diff > 0.05;
}

double marginWidthPenalty(double diff)
{
    if (diff <= -0.1)
        return 0.0;
    // A diff of -0.05 costs 0.05 and a diff of 0.0 costs 2.0. The value jumps at -0.01, from 0.09
    // to about 1.8.
    return diff > -0.01 ? (diff + 0.1) * 20.0 : (diff + 0.1) * 1.0;
}

} // namespace detail

namespace
{

XForm inverseOf(const XForm& m)
{
    Transformer t;
    m.toTransformer(t);
    t.invert();
    return XForm(t);
}

double axisDistance(const Point3& p)
{
    return std::hypot(p.x, p.z);
}

} // namespace

MarginWidthLimitValidator::MarginWidthLimitValidator() : ToothPartDesign("MarginWidthLimitValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginsofttissuevalidator");
}

MarginWidthLimitValidator::MarginWidthLimitValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MarginWidthLimitValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginsofttissuevalidator");
}

MarginWidthLimitValidator::~MarginWidthLimitValidator() = default;

void MarginWidthLimitValidator::solve()
{
    // Mode 0 only reports and adds no penalties, so it leaves the existing ones alone.
    if (mode != 0)
        resetPenalties();
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;
    BaseSurface* base = abutment ? abutment->getBaseSurface() : nullptr;
    if (!margin || !base)
    {
        logger->debug(name + " - no margin or base surface to compare");
        return;
    }
    // Margin coordinates into base-surface coordinates, and back.
    const XForm u = inverseOf(base->getTransform()) * margin->getTransform();
    const XForm v = inverseOf(u);
    const bool checkInBase = Config::getBool("Model", "MarginLimitCheckInBase");

    std::vector<Point3> points;
    margin->getMarginPoints(points, u);
    Margin::resamplePoints(points, 1.0);
    // Tested after resampling, since that step can change the number of points.
    if (points.size() < 3)
        return;
    // Repeating the first point closes the loop. The reversal sets the direction in which the
    // curve's parameter runs, and pairing with the boundary by index depends on that direction.
    points.push_back(points.front());
    std::reverse(points.begin(), points.end());
    const InterpolatedCurve curve(3, PointVector(points), true, nullptr, nullptr);

    // The top boundary as the base surface stands now, not as an earlier rule last left it.
    base->update();
    const std::vector<Point3>& top = base->profileEndPoints;
    const int n = static_cast<int>(top.size());
    if (n == 0)
        return;
    const double start = curve.getStartParameter();
    const double end = curve.getEndParameter();
    // Thins long boundaries: 100 points give a step of 2 and 50 samples, while 79 points still use
    // each one.
    const int step = n < 40 ? 1 : n / 40;
    int violating = -1;
    Point3 violationPoint;
    std::vector<double> values;
    for (int i = 0; i < n; i += step)
    {
        // Index i maps to the same fraction of the curve's range, so the last index lands on its
        // end. A single point uses the start, which avoids dividing by zero.
        const double t = n > 1 ? start + (end - start) * i / (n - 1) : start;
        Point3 b = top[static_cast<std::size_t>(i)];
        Point3 c = curve.evaluate(t);
        if (!checkInBase)
        {
            // Both points go back together, so distances are then measured from the margin's own
            // axis instead of the base's.
            b = v.transformPoint(b);
            c = v.transformPoint(c);
        }
        const double diff = axisDistance(b) - axisDistance(c);
        if (detail::marginWidthViolates(diff))
        {
            // Later violations overwrite earlier ones, so the last one found is the one reported.
            violating = i;
            violationPoint = c;
            logger->debug(toString(diff));
        }
        values.push_back(detail::marginWidthPenalty(diff));
    }
    if (mode == 0)
    {
        if (violating >= 0 && component)
        {
            component->setShiftActive(false);
            reportViolation(violationPoint, "margin width too small", "increase margin width");
        }
        return;
    }
    for (double p : values)
        addPenalty(p);
}

} // namespace KTV
