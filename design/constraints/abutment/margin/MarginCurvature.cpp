/*
 * Penalises margin shapes that would bend abruptly. Eight penalties come from the parameters
 * alone: four for sections that crowd each other and four for unequal weights beside the papillae.
 * One more follows for each margin point, measuring how sharply the curve changes slope there
 * against what the height differences justify.
 */
#include "design/constraints/abutment/margin/MarginCurvature.h"

#include "components/teeth/MarginComp.h"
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

namespace
{

// The overlap passed in already contains the required gap of 0.2, so sections that merely come too
// close are charged as well.
double orderingTerm(double overlap)
{
    return overlap > 0.0 ? 10.0 * overlap : 0.0;
}

} // namespace

MarginCurvature::MarginCurvature(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MarginCurvature", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.margincurvature");
}

MarginCurvature::~MarginCurvature() = default;

void MarginCurvature::solve()
{
    resetPenalties();
    MarginComp* margin = getMarginComp();
    if (!margin || !margin->getMarginModel())
        return;
    const MarginParameters& m = margin->getParams();
    const PapillaParameters& left = m.getLeftPapilla();
    const PapillaParameters& right = m.getRightPapilla();
    const double wL = m.getWidthLingual();
    const double wF = m.getWidthFacial();
    const double lF = m.getLocFacial();
    const double pL = left.getLoc();
    const double bL = left.getWidth();
    const double pR = right.getLoc();
    const double bR = right.getWidth();

    // Sections lie on a scale with the lingual one at both ends, -1 and 1, the left papilla at -pL
    // and the right at pR. With lF = 0, wF = 0.4, pR = 0.5 and bR = 0.3, the facial section ends
    // at 0.2 and the papilla starts at 0.35. The gap of 0.15 is 0.05 short and costs 0.5.
    addPenalty(orderingTerm((lF + wF / 2.0) - (pR - bR / 2.0) + 0.2));
    addPenalty(orderingTerm((bL / 2.0 - pL) - (lF - wF / 2.0) + 0.2));
    addPenalty(orderingTerm((wL / 2.0 - 1.0) - (-pL - bL / 2.0) + 0.2));
    addPenalty(orderingTerm((pR + bR / 2.0) - (1.0 - wL / 2.0) + 0.2));

    addPenalty(std::fabs(left.getWeightFace() - left.getWeightFacePap()));
    addPenalty(std::fabs(left.getWeightLing() - left.getWeightLingPap()));
    addPenalty(std::fabs(right.getWeightFace() - right.getWeightFacePap()));
    addPenalty(std::fabs(right.getWeightLing() - right.getWeightLingPap()));

    const double hF = m.getHeightFacial();
    const double hL = m.getHeightLingual();
    // The height steps of the four quarters, in the order facial-right, lingual-right,
    // lingual-left and facial-left.
    const double d0 = std::fabs(hF - m.getHeightRight());
    const double d1 = std::fabs(hL - m.getHeightRight());
    const double d2 = std::fabs(hL - m.getHeightLeft());
    const double d3 = std::fabs(hF - m.getHeightLeft());

    Margin* model = margin->getMarginModel();
    // The points and the landmarks they are sorted by are both read after this update, so they
    // describe the same curve.
    model->update();
    std::vector<Point3> points;
    model->getMarginPoints(points, XForm());
    const Point3 facial = model->getFacialPoint();
    const Point3 lingual = model->getLingualPoint();
    const Point3 leftPapilla = model->getLeftPapillaPoint();
    const Point3 rightPapilla = model->getRightPapillaPoint();
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point3& p = points[i];
        const Point3& prev = points[i == 0 ? n - 1 : i - 1];
        const Point3& next = points[i + 1 == n ? 0 : i + 1];
        const Vector3 u(prev, p);
        Vector3 v(prev, next);
        const double hu = std::sqrt(u.x * u.x + u.z * u.z);
        const double hv = std::sqrt(v.x * v.x + v.z * v.z);
        // Turns the chord into the horizontal direction of u, keeping its horizontal length and
        // its y. Only the change of slope is then measured: u = (1, 0.1, 0) and a chord of (0,
        // 0.2, 2) give v = (2, 0.2, 0) and an angle of 0, despite the sideways bend.
        if (hu > 1e-5)
        {
            v.x = u.x * hv / hu;
            v.z = u.z * hv / hu;
        }
        // The tests run in order and the first match wins; points matching none keep the
        // facial-left step.
        double difference = d3;
        if (p.x >= facial.x && p.z <= rightPapilla.z)
            difference = d0;
        else if (p.x <= lingual.x && p.z >= rightPapilla.z)
            difference = d1;
        else if (p.x <= lingual.x && p.z >= leftPapilla.z)
            difference = d2;
        // Steeper quarters may bend more: a height step of 1.0 allows 1.5 degrees before a penalty
        // starts.
        const double allowed = 1.5 * difference;
        // Coinciding neighbours leave no chord to measure against.
        if (u.length() > 1e-5 && v.length() > 1e-12)
            addPenalty(std::max(0.0, u.angle(v) - allowed));
        else
            addPenalty(0.0);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
