/*
 * Measures how well the crown's cervical contour sits on the margin. solve() brings both outlines
 * into one direction, pairs every fifth contour point with the margin point at the same fraction
 * of the way round, and penalises the height differences. Two centring terms then compare the
 * horizontal offsets on opposite sides, facial with lingual and left with right. The pairing only
 * works if both outlines start near each other and run the same way, which the reversal and the
 * start index provide.
 */
#include "design/constraints/crown/margin/CrownMarginValidator.h"

#include "components/crowns/CrownComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Margin.h"
#include "geometry/transforms/XForm.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace KTV
{

namespace
{

// Index of the point nearest to p (the first of equals); 0 for an empty list.
std::size_t nearestIndex(const std::vector<Point3>& points, const Point3& p)
{
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const double d = points[i].distance(p);
        if (d < bestDistance)
        {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

Point3 flat(Point3 p)
{
    p.y = 0.0;
    return p;
}

double length(const Point3& a, const Point3& b)
{
    return a.distance(b);
}

double dot(const Point3& a1, const Point3& b1, const Point3& a2, const Point3& b2)
{
    return (a1.x - b1.x) * (a2.x - b2.x) + (a1.y - b1.y) * (a2.y - b2.y) + (a1.z - b1.z) * (a2.z - b2.z);
}

} // namespace

namespace detail
{

double marginHeightPenalty(double dy, bool heightFloor)
{
    if (heightFloor)
    {
        // The sign counts here: dy = -1 costs 20, 0.5 costs 5, 1 costs nothing, 2 costs 1 and 4
        // costs 7. The pieces meet at 1, 2 and 3, so the penalty has no jumps.
        const double s = dy;
        return s < 1.0   ? (1.0 - s) * 10.0
               : s < 2.0 ? s - 1.0
               : s < 3.0 ? (s - 2.0) * 2.0 + 1.0
                         : (s - 3.0) * 4.0 + 3.0;
    }
    // Only the size counts here: 1 costs 0.5, 2 costs 2 and 3 costs 5, with the pieces meeting at
    // 0.5, 1.5 and 2.5.
    const double s = std::fabs(dy);
    return s < 0.5 ? 0.0 : s < 1.5 ? s - 0.5 : s < 2.5 ? (s - 1.5) * 2.0 + 1.0 : (s - 2.5) * 4.0 + 3.0;
}

} // namespace detail

CrownMarginValidator::CrownMarginValidator(int mode, const OptWeightConfig* weights, bool heightFloor)
    : ToothPartDesign("CrownMarginValidator", mode, weights), heightFloor(heightFloor)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownmarginvalidator");
}

CrownMarginValidator::~CrownMarginValidator() = default;

void CrownMarginValidator::solve()
{
    CrownComp* crownComp = getCrownComp();
    auto* crown = crownComp ? dynamic_cast<LSMCrown*>(crownComp->getModel()) : nullptr;
    if (!crown)
        return;
    resetPenalties();

    std::vector<Point3> a;
    const XForm frame = crown->getMarginFrame();
    if (crown->margin)
    {
        crown->margin->getMarginPoints(a, frame);
        Margin::resamplePoints(a, 1.0);
    }
    if (crown->isMirrored() && a.size() > 1)
    {
        // The same first point, the other direction.
        std::vector<Point3> reversed{a[0]};
        // Stopping at rend() - 1 leaves out the first point, which is already in place: 0 1 2 3
        // becomes 0 3 2 1.
        reversed.insert(reversed.end(), a.rbegin(), a.rend() - 1);
        a.swap(reversed);
    }
    std::vector<Point3> b;
    crown->getBoundaryPointsFromAnchor(b);

    const std::size_t nB = b.size();
    std::vector<double> cum(nB, 0.0);
    double total = 0.0;
    for (std::size_t k = 0; k < nB; ++k)
    {
        // The modulo closes the contour. cum[k] includes the segment that leaves point k, so
        // cum[0] is already above zero for distinct points and the last entry equals total.
        total += length(b[k], b[(k + 1) % nB]);
        cum[k] = total;
    }
    // Writing the test as !(total > 0.0) also catches a NaN length, which total <= 0.0 would let
    // through to the division below.
    if (a.empty() || nB == 0 || !(total > 0.0))
    {
        // Nothing to pair: the two centring terms keep the residual's layout.
        addPenalty(0.0);
        addPenalty(0.0);
        logger->debug(name + " - no cervical contour or margin points, TOTAL PENALTY =0");
        return;
    }

    const std::size_t start = nearestIndex(a, b[0]);
    const std::size_t countA = a.size();
    std::vector<Point3> d;
    std::vector<Point3> t;
    for (std::size_t i = 0; i < nB; i += 5)
    {
        // The fraction of contour length becomes an index step: with 41 margin points and 10 of 40
        // mm covered, j = 40 * 10 / 40 = 10. The modulo wraps past the end of the list when start
        // is not zero.
        const auto j = static_cast<std::size_t>(static_cast<double>(countA - 1) * cum[i] / total);
        const Point3& p = a[(j + start) % countA];
        d.push_back(p);
        t.push_back(b[i]);
        addPenalty(detail::marginHeightPenalty(p.y - b[i].y, heightFloor));
    }

    Margin* margin = crown->margin;
    const Point3 cardinal[4] = {
        margin ? margin->getTransformedFacialPoint(frame) : Point3(0.0, 0.0, 0.0),
        margin ? margin->getTransformedLingualPoint(frame) : Point3(0.0, 0.0, 0.0),
        margin ? margin->getTransformedLeftPoint(frame) : Point3(0.0, 0.0, 0.0),
        margin ? margin->getTransformedRightPoint(frame) : Point3(0.0, 0.0, 0.0),
    };
    std::size_t k[4];
    for (int c = 0; c < 4; ++c)
        k[c] = nearestIndex(d, cardinal[c]);
    // Heights are dropped because the loop above has already penalised them; the centring terms
    // look at horizontal offsets only.
    const Point3 e = flat(t[k[0]]), f = flat(t[k[1]]), g = flat(t[k[2]]), h = flat(t[k[3]]);
    const Point3 j = flat(d[k[0]]), kk = flat(d[k[1]]), lm = flat(d[k[2]]), m = flat(d[k[3]]);
    // Offsets pointing the same way on both sides mean a shifted crown, opposite ones a wider one.
    const double s1 = dot(e, j, f, kk) > 0.0 ? -1.0 : 1.0;
    // Offsets of 0.3 mm in the same direction add up to 0.6 and cost 6, while 0.3 mm outwards on
    // both sides cancels to 0.
    addPenalty(std::fabs(length(e, j) - length(f, kk) * s1) * 10.0);
    const double s2 = dot(g, lm, h, m) > 0.0 ? -1.0 : 1.0;
    addPenalty(std::fabs(length(g, lm) - length(h, m) * s2) * 10.0);
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
