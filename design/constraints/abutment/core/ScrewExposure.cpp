/*
 * Measures how far the core's blend contours and the occlusal surface reach into the space around
 * the screw head. The screw geometry is cached first; then each contour is moved into the
 * insertion frame and its segments are searched for an entry and an exit, and last the surface is
 * sampled around the seat. Mode 0 reports a violation, and an exposed contour ends the solve
 * before the surface is sampled. Other modes add a penalty per contour and one for the surface.
 */
#include "design/constraints/abutment/core/ScrewExposure.h"

#include "components/abutments/AbutmentComp.h"
#include "data/catalogues/ScrewData.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/abutment/core/ScrewSpace.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/LineSegment.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

ScrewExposure::ScrewExposure() : ToothPartDesign("ScrewExposure")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.screwexposure");
}

ScrewExposure::ScrewExposure(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("ScrewExposure", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.screwexposure");
}

ScrewExposure::~ScrewExposure() = default;

namespace detail
{

void computeScrewSpace(ScrewExposure& rule, const AbutmentComp& abutment)
{
    // The geometry stays cached for the life of the rule, so a screw changed afterwards needs
    // screwGeometryReady cleared.
    if (rule.screwGeometryReady)
        return;
    const ScrewData& screw = abutment.getScrewData();
    rule.rHead = screw.headDia * 0.5 + 0.06;
    rule.depthTop = abutment.getInterfaceParameters().cboreHeight + screw.headHeight + 0.06;
    rule.chamfer = screw.chamferHeight;
    rule.hasChamfer = rule.chamfer > 1e-6;
    rule.rSeat = rule.rHead;
    const double slope = std::tan(screw.chamferAngle * M_PI / 180.0);
    // A head diameter of 2.0 with a chamfer of 0.2 at 45 degrees gives rHead 1.06 and rSeat 0.86.
    // A nearly flat angle would divide by about zero, so the seat then keeps the channel radius.
    if (slope > 1e-6)
        rule.rSeat = rule.rHead - rule.chamfer / slope;
    rule.screwGeometryReady = true;
}

} // namespace detail

namespace
{

double horizontal(const Point3& p)
{
    return std::sqrt(p.x * p.x + p.z * p.z);
}

Point3 blend(const Point3& a, double ta, const Point3& b, double tb)
{
    return Point3(ta * a.x + tb * b.x, ta * a.y + tb * b.y, ta * a.z + tb * b.z);
}

// The parts of the segment test: channel wall, chamfer, seat plane.
struct SegmentSwitches
{
    bool wall = false;
    bool chamferCone = false;
    bool seat = false;
};

// The first part of the screw-head space the segment p1-p2 (frame coordinates) crosses; found marks
// the parts already hit in this segment.
bool segmentHits(const ScrewExposure& s, const Point3& p1, const Point3& p2, const SegmentSwitches& on,
                 SegmentSwitches& found, Point3& hit)
{
    const double r1 = horizontal(p1);
    const double r2 = horizontal(p2);
    // The strict comparisons mean the two radii differ, so the division is defined; an end point
    // exactly on the wall is no crossing.
    if (on.wall && !found.wall && std::min(r1, r2) < s.rHead && s.rHead < std::max(r1, r2))
    {
        // t is the weight of p1. Radii 0.8 and 1.2 with rHead 1.06 give t = 0.35, and 0.35 * 0.8 +
        // 0.65 * 1.2 is 1.06 again.
        const double t = (s.rHead - r2) / (r1 - r2);
        const Point3 x = blend(p1, t, p2, 1.0 - t);
        // The straight wall ends where the chamfer begins, so a crossing at or beyond that depth
        // is not a wall hit.
        if (s.depthTop - s.chamfer > -x.y)
        {
            found.wall = true;
            hit = x;
            return true;
        }
    }
    const double d1 = -p1.y;
    const double d2 = -p2.y;
    if (on.seat && !found.seat && std::min(d1, d2) < s.depthTop && s.depthTop < std::max(d1, d2))
    {
        // Again the weight of p1: depths 3.0 and 4.0 with a seat at 3.75 give t = 0.25. The
        // crossing counts only within the seat radius.
        const double t = (d2 - s.depthTop) / (d2 - d1);
        const Point3 x = blend(p1, t, p2, 1.0 - t);
        if (s.rSeat > horizontal(x))
        {
            found.seat = true;
            hit = x;
            return true;
        }
    }
    if (on.chamferCone && !found.chamferCone && s.hasChamfer)
    {
        // The cone is symmetric about the axis, so the test is done in two dimensions with the
        // radius as x. The position found along a-b is then applied to the real points.
        const LineSegment cone(Point3(s.rSeat, -s.depthTop, 0.0),
                               Point3(s.rHead, s.chamfer - s.depthTop, 0.0));
        const Point3 a(r1, p1.y, 0.0);
        const Point3 b(r2, p2.y, 0.0);
        Point3 m;
        const double length = a.distance(b);
        if (length > 0.0 && intersectSegments(cone, LineSegment(a, b), &m, nullptr, nullptr))
        {
            const double t = a.distance(m) / length;
            found.chamferCone = true;
            hit = blend(p1, 1.0 - t, p2, t);
            return true;
        }
    }
    return false;
}

} // namespace

void ScrewExposure::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment)
        return;
    detail::computeScrewSpace(*this, *abutment);
    // Returning here comes before the reset, so the penalties and maxExposure of the last full
    // solve stay readable.
    if (!(mode != 0 || abutment->shiftValid()) || !abutment->getParams().isCoreChanged())
        return;
    resetPenalties();
    maxExposure = 0.0;
    AbutmentCore* core = abutment->getCore();
    AbutmentOcclusion* occlusion = abutment->getOcclusion();
    OcclusalProfile* profile = abutment->getOcclusalProfile();
    occlusion->update();
    profile->update();
    Transformer poi;
    if (const TransformParameters* t = abutment->getTransformParameters())
        makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
    core->update();
    const std::vector<std::vector<Point3>> contours = core->blendProfiles;
    const int expected = core->resolution;
    Point3 location(0.0, 0.0, 0.0);

    for (const std::vector<Point3>& contour : contours)
    {
        std::vector<Point3> points;
        points.reserve(contour.size());
        for (const Point3& p : contour)
            points.push_back(transformPoint(poi.m, p));
        bool entered = false;
        bool left = false;
        Point3 a;
        Point3 b;
        for (std::size_t j = 1; j < points.size() && !left; ++j)
        {
            // The marks are shared by both tests of one segment: a seat crossing taken as the
            // entry cannot be taken as the exit as well.
            SegmentSwitches found;
            Point3 hit;
            if (!entered && segmentHits(*this, points[j - 1], points[j], {true, false, true}, found, hit))
            {
                entered = true;
                a = hit;
            }
            // Entry is sought on the wall or seat, exit on the chamfer or seat. Both can fall in
            // the same segment.
            if (entered && segmentHits(*this, points[j - 1], points[j], {false, true, true}, found, hit))
            {
                left = true;
                b = hit;
            }
        }
        if (!entered)
        {
            // A constant residual layout: a contour outside the space adds 0.
            if (mode != 0)
                addPenalty(0.0);
            continue;
        }
        // A contour that does not leave the space again is measured up to its last point.
        const Point3 end = left ? b : points.back();
        const double u = a.distance(end);
        // Relative exposure is half the horizontal distance over the channel radius, so a crossing
        // of the full diameter gives 1.0. The penalty uses the full distance, height included.
        const double e = 0.5 * std::hypot(a.x - end.x, a.z - end.z) / rHead;
        location = a;
        maxExposure = std::max(maxExposure, e);
        if (mode != 0)
            addPenalty(u);
    }
    if (mode == 0 && std::fabs(maxExposure) > 1e-6)
    {
        reportViolation(location, "screw head exposed", "");
        return;
    }
    // Each contour short of the resolution costs 1.0 and fills its place, so a core with missing
    // contours keeps the same number of penalties.
    if (mode != 0)
        for (int k = static_cast<int>(contours.size()); k < expected; ++k)
            addPenalty(1.0);

    // The occlusal surface over the screw head, 40 samples around the seat.
    const double rs = (hasChamfer ? rSeat : rHead) - 0.06;
    // Both rs and d0 take off the 0.06 clearance that the cached sizes contain, so the samples lie
    // on the bare seat.
    const double d0 = depthTop - 0.06;
    Transformer inverse = poi;
    inverse.invert();
    double worst = 0.0;
    bool intruded = false;
    for (int j = 0; j < 40; ++j)
    {
        // Thirty-nine steps make one full turn, so the last sample falls on the first.
        const double theta = j * 0.16110731556870733;
        const Point3 s(std::sin(theta) * rs, -d0, std::cos(theta) * rs);
        const Point3 q = transformPoint(inverse.m, s);
        double h = 0.0;
        // The profile is looked up in its own coordinates, and samples where it gives no height
        // are left out.
        if (!profile->getYatZ(q.x, q.z, h))
            continue;
        const Point3 r = transformPoint(poi.m, Point3(q.x, h, q.z));
        if (d0 > -r.y)
        {
            intruded = true;
            location = r;
            maxExposure = std::max(maxExposure, (r.y + d0) / depthTop);
        }
        // Scoring asks for 0.05 more than the report does. With d0 at 4.0 and the surface at depth
        // 3.8, the shortfall is 0.2 but v is 0.25, which costs 1.25 if it is the worst sample.
        const double v = d0 + 0.05 + r.y;
        if (v > 0.0)
            worst = std::max(worst, v);
    }
    if (mode != 0)
    {
        addPenalty(5.0 * worst);
        return;
    }
    if (intruded)
        reportViolation(location, "screw head exposed", "");
}

} // namespace KTV
