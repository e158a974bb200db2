/*
 * Offsets a core contour by the taper angle along a tilted axis and turns the usable part into a
 * smooth closed contour at y = -height. computeTaper drives the work: computeTaperContour gives
 * the offset outline, hasTurnSignChange decides whether it is rebuilt at one common depth, and its
 * overlap with the flattened contour becomes the control polygon of a cubic curve, sampled once
 * per contour point. The methods share the axis, angle, heights and contour set by the
 * constructor. The y axis points down, so heights are negative y.
 */
#include "design/models/POITaper.h"

#include "geometry/nurbs/NurbsCurve.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{

const double kPi = 3.14159265358979323846;

// Semi-axes of the taper ellipse at depth m: bx along the lean, bz across it.
struct Ellipse
{
    double bx;
    double bz;
};

Ellipse taperEllipse(double m, double e, double h, double tanAlpha)
{
    // Both semi-axes grow linearly with m. With a 20 degree lean, a 6 degree taper and m = 5, e is
    // 0.488 and h is 0.249, so bx is 0.596 and bz is 0.560. An upright axis gives h = -e and a
    // circle.
    return Ellipse{(e - h) * m * 0.5, std::hypot(m, (e + h) * m * 0.5) * tanAlpha};
}

} // namespace

POITaper::POITaper(const Vector3& axis, double taperAngle, double height,
                   const std::vector<Point3>& contourPoints)
    : m_logger(std::make_shared<Logger>("morvane.models.poitaper")), axis(axis), taperAngle(taperAngle),
      height(height), contour(contourPoints, true)
{
    double top = contourPoints.empty() ? 0.0 : contourPoints.front().y;
    for (const Point3& p : contourPoints)
        top = std::max(top, p.y);
    // The largest height + y over the contour, used as the single depth of the second pass; an
    // empty contour leaves it at height.
    topHeight = height + top;
}

POITaper::~POITaper() = default;

bool POITaper::computeTaper(Polygon& result, Polygon& /*unused*/, Polygon& extra, double& gap)
{
    std::vector<Point3> basePoints = contour.getPoints();
    for (Point3& p : basePoints)
        p.y = 0.0;
    Polygon base(basePoints, true);

    std::vector<Point3> topPoints;
    computeTaperContour(topPoints, false);
    // Differing depths per point can fold the outline. A change of turn direction triggers one
    // rebuild with topHeight for each point, and that second outline is taken without another
    // test.
    if (!topPoints.empty() && hasTurnSignChange(Polygon(topPoints, true)))
        computeTaperContour(topPoints, true);
    Polygon top(topPoints, true);

    Polygon overlap;
    // For a unit axis this means a tilt below about 1.4 degrees; the outline is then used whole,
    // without cutting it against the base.
    if (axis.cross(Vector3(0.0, 1.0, 0.0)).length() < 0.025)
    {
        overlap = top;
    }
    else if (base.size() == 0 || top.size() == 0)
    {
        gap = 10.0;
        return false;
    }
    else
    {
        overlapPolygons(top, base, overlap);
    }

    if (overlap.size() < 4)
    {
        // With no overlap, 10.0 is a fixed value and not a measured distance.
        gap = overlap.size() == 0 ? 10.0 : minDistanceToContour(top.getPoints(), base);
        return false;
    }

    // A closed uniform cubic through the overlap as control points: the first five repeated.
    std::vector<Point4> controlPoints;
    for (const Point3& p : overlap.getPoints())
        controlPoints.emplace_back(p);
    if (controlPoints.size() > 1)
    {
        // Four-dimensional distance of the first and the last control point.
        if (controlPoints.front().distance(controlPoints.back()) < 0.001)
            controlPoints.pop_back();
    }
    // The modulus follows the growing list, yet still wraps correctly: with 4 points, i = 4 finds
    // 8 entries and reads entry 4, itself the copy of the first point.
    for (int i = 0; i < 5; ++i)
        controlPoints.push_back(controlPoints[static_cast<std::size_t>(i) % controlPoints.size()]);
    std::vector<double> knots;
    for (std::size_t k = 0; k < controlPoints.size() + 4; ++k)
        knots.push_back(static_cast<double>(k));
    const NurbsCurve curve(3, knots, controlPoints);

    const int n = contour.size();
    // The range is exactly one turn. Ten distinct points give 15 control points and 19 knots, so
    // it runs from 4 to 14, one unit per point. The end is left out because it repeats the start.
    const double step = (knots[knots.size() - 5] - knots[4]) / n;
    std::vector<Point3> sampled;
    sampled.reserve(static_cast<std::size_t>(std::max(n, 0)));
    int span = -1;
    for (int i = 0; i < n; ++i)
    {
        Point3 q(0.0, 0.0, 0.0);
        curve.evaluateNear(knots[4] + i * step, q, span);
        sampled.push_back(q);
    }
    if (sampled.size() > 1 && sampled.front().distance(sampled.back()) < 1e-6)
        sampled.pop_back();

    if (!sampled.empty())
    {
        // Starting at the smallest z makes the first point independent of where the overlap
        // polygon happened to begin.
        const auto lowest = std::min_element(sampled.begin(), sampled.end(),
                                             [](const Point3& a, const Point3& b) { return a.z < b.z; });
        std::rotate(sampled.begin(), lowest, sampled.end());
    }
    matchContourSampling(contour.getPoints(), &sampled);
    for (Point3& p : sampled)
        p.y = -height;
    result = Polygon(sampled, true);
    for (Point3& p : extra)
        p.y = -height;
    return true;
}

void POITaper::computeTaperContour(std::vector<Point3>& polyline, bool useTop)
{
    polyline.clear();
    const double alpha = taperAngle * kPi / 180.0;
    const double tanAlpha = std::tan(alpha);
    const double beta = std::atan2(std::hypot(axis.x, axis.z), std::fabs(axis.y));
    const double e = std::tan(beta + alpha);
    const double h = std::tan(beta - alpha);

    // The tilt frame: x along the lean, y down, z across.
    Vector3 lean(axis.x, 0.0, axis.z);
    lean = lean.length() < 1e-6 ? Vector3(1.0, 0.0, 0.0) : lean.getNormalized();
    const Vector3 down(0.0, -1.0, 0.0);
    const Vector3 across = down.cross(lean);
    auto toTilt = [&](const Point3& p) { return Point3(lean.dot(p), down.dot(p), across.dot(p)); };
    auto fromTilt = [&](const Point3& p) { return Point3(lean * p.x + down * p.y + across * p.z); };

    const std::vector<Point3>& points = contour.getPoints();
    const int count = static_cast<int>(points.size());
    if (count == 0)
        return;
    std::vector<Point3> q;
    for (const Point3& p : points)
        q.push_back(toTilt(p));
    // s.y is measured downwards, so height - s.y equals height plus the y of the contour point.
    auto depth = [&](const Point3& s) { return useTop ? topHeight : height - s.y; };

    std::vector<Point3> offsets;
    std::vector<double> depths;
    for (int j = 0; j < count; ++j)
    {
        const Point3& s = q[static_cast<std::size_t>(j)];
        const double m = depth(s);
        const Ellipse el = taperEllipse(m, e, h, tanAlpha);
        const Vector3 d = Vector3(q[static_cast<std::size_t>((j + count - 1) % count)],
                                  q[static_cast<std::size_t>((j + 1) % count)])
                              .getNormalized();
        // Picks the ellipse point whose tangent is parallel to the chord between the two
        // neighbours. For d = (0, 0, 1) theta is -pi and the offset is -bx along x, so the side
        // depends on the direction in which the contour runs.
        const double theta = -std::atan2(d.x * el.bz, d.z * el.bx) - kPi;
        offsets.emplace_back(s.x + std::cos(theta) * el.bx, 0.0, s.z + std::sin(theta) * el.bz);
        depths.push_back(m);
    }

    // Drop offset points that come closer to the contour than their own ellipse allows.
    const Vector3 u = axis.getNormalized();
    for (int k = 0; k < count; ++k)
    {
        const Point3& s = offsets[static_cast<std::size_t>(k)];
        const Ellipse el = taperEllipse(depths[static_cast<std::size_t>(k)], e, h, tanAlpha);
        bool inside = false;
        if (std::fabs(el.bx) > 1e-6 && std::fabs(el.bz) > 1e-6)
        {
            const double bz2 = el.bz * el.bz, bx2 = el.bx * el.bx;
            for (const Point3& g : q)
            {
                const double dz2 = (g.z - s.z) * (g.z - s.z), dx2 = (g.x - s.x) * (g.x - s.x);
                // A quotient of at least 1 already puts g outside: the divisions only for the rest.
                if (dz2 >= bz2 || dx2 >= bx2)
                    continue;
                // An offset point lies exactly on the ellipse around its own contour point, where
                // the sum is 1; the 0.99999 keeps rounding from dropping it for that reason.
                if (dz2 / bz2 + dx2 / bx2 - 0.99999 < 0.0)
                {
                    inside = true;
                    break;
                }
            }
        }
        if (inside)
            continue;
        const double m = depths[static_cast<std::size_t>(k)];
        Point3 p = fromTilt(s);
        p.x += m * u.x / std::fabs(u.y);
        p.z += m * u.z / std::fabs(u.y);
        polyline.push_back(p);
    }
}

bool POITaper::hasTurnSignChange(const Polygon& polygon)
{
    const int n = polygon.size();
    if (n < 4)
        return false;
    auto flat = [&polygon](int i)
    {
        const Point3 p = polygon.getPoint(i);
        return Point3(p.x, 0.0, p.z);
    };
    double previous = signedTurn(flat(0), flat(1), flat(2));
    for (int i = 2; i <= n - 2; ++i)
    {
        const double current = signedTurn(flat(i - 1), flat(i), flat(i + 1));
        // The threshold keeps tiny opposite turns on nearly straight stretches from counting as a
        // fold.
        if (previous * current < -1e-6)
            return true;
        previous = current;
    }
    return false;
}

double POITaper::signedTurn(const Point3& p0, const Point3& p1, const Point3& p2)
{
    const Vector3 e1 = Vector3(p0, p1).getNormalized();
    const Vector3 e2 = Vector3(p1, p2).getNormalized();
    const Vector3 g(p0, p2);
    const double h = g.length() / 2.0;
    if (h == 0.0)
        return 0.0;
    // The change of unit direction over half the chord p0 to p2, so tighter bends give larger
    // values. For (0,0,0), (1,0,0), (1,0,1) the result is -2.
    return g.getNormalized().cross((e2 - e1) / h).y;
}

} // namespace KTV
