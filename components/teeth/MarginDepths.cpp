/*
 * Measures how deep each margin point sits against the soft tissue, and picks evenly stepped
 * sample indices along a contour. Points arrive in local coordinates, are carried into the case
 * frame to be tested against the tissue octree and gingival curve, and their shifted copies return
 * to local coordinates. With a gingival curve and no conus, the curve and the tissue together
 * decide the depth; otherwise the nearest tissue hit decides alone. Nothing is kept between calls.
 */
#include "components/teeth/MarginDepths.h"

#include "design/models/Margin.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Plane4.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KTV::detail
{

namespace
{

constexpr double kPi = 3.141592653589793;
constexpr double kLargestFloat = 3.4028234663852886e38;

Point3 moved(const Point3& p, const Vector3& d, double t)
{
    return Point3(p.x - t * d.x, p.y - t * d.y, p.z - t * d.z);
}

// The signed distance to the nearest tissue hit along the line through p: positive on the -d
// side, which wins ties.
bool sound(const Octree& tissue, const Point3& p, const Vector3& d, double& depth)
{
    Point3 hit(0.0, 0.0, 0.0);
    // Infinity marks a side without a hit, so it loses the comparison below. With hits at 0.4
    // below and 0.3 above, depth becomes -0.3; without any hit, depth is left untouched.
    double below = std::numeric_limits<double>::infinity();
    double above = std::numeric_limits<double>::infinity();
    int triangle = -1;
    bool behind = false;
    double distance = 0.0;
    if (tissue.intersectRay(p, -d, hit, distance, triangle, false, behind, false, kLargestFloat))
        below = distance;
    if (tissue.intersectRay(p, d, hit, distance, triangle, false, behind, false, kLargestFloat))
        above = distance;
    if (std::isinf(below) && std::isinf(above))
        return false;
    depth = below <= above ? below : -above;
    return true;
}

} // namespace

void computeMarginDepths(const MarginDepthContext& context, const std::vector<Point3>& points,
                         const std::vector<double>& curveParams, std::vector<double>& depths,
                         std::vector<Point3>& adjustedPoints, std::vector<bool>& found,
                         bool useContourDirections, double tangentAngle, int mode)
{
    depths.clear();
    adjustedPoints.clear();
    found.clear();
    // Both early returns leave all three outputs empty, so callers must check their size before
    // indexing by point.
    if (!context.tissue)
        return;
    const bool gingivalRule = context.gingival && !context.conus;
    if (gingivalRule && curveParams.size() < points.size())
        return;

    Transformer toLocalT;
    context.localToCase.toTransformer(toLocalT);
    toLocalT.invert();
    const XForm toLocal(toLocalT);
    const XForm& toCase = context.localToCase;
    const Point3 origin = toCase.transformPoint(Point3(0.0, 0.0, 0.0));
    const Vector3 up = Vector3(origin, toCase.transformPoint(Point3(0.0, 1.0, 0.0))).getNormalized();
    const std::vector<Vector3> directions =
        useContourDirections ? marginContourDirections(points) : std::vector<Vector3>();

    // The angle is zero at curve parameters -1, 0 and 1 and reaches tangentAngle at the two
    // papilla locations, which must lie strictly between 0 and 1 to keep the knots ascending.
    CubicSpline spline({-1.0, -context.leftPapillaLoc, 0.0, context.rightPapillaLoc, 1.0},
                       {0.0, tangentAngle, 0.0, tangentAngle, 0.0}, 1);
    if (gingivalRule)
        spline.computeCoefficients();

    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Point3& local = points[i];
        const Point3 p = toCase.transformPoint(local);
        Vector3 d = up;
        if (useContourDirections)
        {
            const Vector3& v = directions[i];
            // Transforming both ends cancels the translation. The result is not normalised, so
            // moved() steps by exactly depth only if this vector has unit length.
            d = Vector3(toCase.transformPoint(Point3(local.x + v.x, local.y + v.y, local.z + v.z)), p);
        }
        // These defaults are stored when no rule applies, which keeps the outputs aligned with
        // points; found tells such an entry from a measured one.
        double depth = 1.0;
        Point3 adjusted(0.0, 0.0, 0.0);
        bool usable = false;
        double hitDepth = 0.0;
        if (!gingivalRule)
        {
            if (sound(*context.tissue, p, d, hitDepth))
            {
                depth = hitDepth;
                adjusted = toLocal.transformPoint(moved(p, d, depth));
                usable = true;
            }
        }
        else
        {
            const Point3 axisPoint = toCase.transformPoint(Point3(0.0, local.y, 0.0));
            const Vector3 inward = Vector3(p, axisPoint).getNormalized();
            std::vector<double> params;
            // The plane through p spanned by inward and d can cut the curve several times; the
            // crossing nearest p is used.
            if (context.gingival->intersectPlane(Plane4(inward.cross(d), p), params))
            {
                Point3 g = context.gingival->evaluate(params.front());
                double nearest = g.distance(p);
                for (std::size_t k = 1; k < params.size(); ++k)
                {
                    const Point3 candidate = context.gingival->evaluate(params[k]);
                    if (candidate.distance(p) < nearest)
                    {
                        nearest = candidate.distance(p);
                        g = candidate;
                    }
                }
                const double u = Plane4(d, g).distance(p);
                const double alpha = spline.getValue(curveParams[i]);
                const double h = Plane4(inward, g).distance(p);
                const bool hit = sound(*context.tissue, p, d, hitDepth);
                usable = true;
                // In mode 1 without a tissue hit, depth is 10.0 and the adjusted point stays at
                // the local origin, although found is true.
                if (h < 0.0)
                {
                    if (hit)
                        depth = hitDepth;
                    else
                        depth = mode == 1 ? 10.0 : u;
                    if (hit || mode != 1)
                        adjusted = toLocal.transformPoint(moved(p, d, depth));
                }
                else
                {
                    // For positive u the reduction is capped at half of u. With u = 2 and alpha =
                    // 45, h = 1 gives 1.5, while h = 4 reaches the cap and gives 1. A deeper
                    // tissue hit then overrides it.
                    const double a = u - std::min(std::tan(alpha * kPi / 180.0) * h * 0.5, u * 0.5);
                    depth = hit ? std::max(a, hitDepth) : a;
                    adjusted = toLocal.transformPoint(moved(p, d, depth));
                }
            }
        }
        depths.push_back(depth);
        adjustedPoints.push_back(adjusted);
        found.push_back(usable);
    }
}

std::vector<int> marginSampleIndices(int count, int sampleCount)
{
    std::vector<int> indices;
    // This guard also rules out a zero divisor and a zero step, which would never end the loop.
    if (sampleCount < 1 || sampleCount > count)
        return indices;
    // Rounding down can yield more indices than asked for: count 10 with sampleCount 4 steps by 2
    // and returns five, 0 to 8.
    const int step = count / sampleCount;
    for (int i = 0; i < count; i += step)
        indices.push_back(i);
    return indices;
}

} // namespace KTV::detail
