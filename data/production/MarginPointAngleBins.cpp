/*
 * Sorts the points of a closed loop by direction around their centroid and answers nearest-point
 * queries from a single one-degree bin. The constructor first distributes the points, then fills
 * each empty bin by crossing a ray with the loop's edges; queries afterwards only read.
 */
#include "data/production/MarginPointAngleBins.h"

#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vocabulary/PointVector.h"

#include <cmath>

namespace KTV
{

MarginPointAngleBins::MarginPointAngleBins(const std::vector<Point3>& points) : m_centre(0.0, 0.0, 0.0)
{
    const int n = int(points.size());
    if (n > 0)
    {
        m_centre = PointVector(points).getCentroid();
        m_centre.y = 0.0;
    }
    for (const Point3& point : points)
        m_bins[getBinIndex(point)].push_back(point);
    if (n == 0)
        return;
    // Consecutive rays tend to cross neighbouring edges, so each search begins one edge before the
    // last hit and still tries all n edges. With n = 4 and start = 2 the order is 1, 2, 3, 0.
    int start = 0;
    for (int k = 0; k < 360; ++k)
    {
        if (!m_bins[k].empty())
            continue;
        const double angle = k * M_PI / 180.0;
        const Point3 far(m_centre.x + 100.0 * std::cos(angle), 0.0, m_centre.z + 100.0 * std::sin(angle));
        const LineSegment ray(m_centre, far);
        for (int j = start - 1; j <= start + n - 2; ++j)
        {
            const int e = j == -1 ? n - 1 : j % n;
            const Point3& a = points[e];
            const Point3& b = points[(e + 1) % n];
            const LineSegment edge(Point3(a.x, 0.0, a.z), Point3(b.x, 0.0, b.z));
            double t = 0.0;
            if (intersectSegments(ray, edge, nullptr, nullptr, &t))
            {
                // The crossing is found in the flattened plane, but the height is interpolated
                // too: with t = 0.25, heights 2 and 6 give 3.
                m_bins[k].push_back(
                    Point3(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)));
                start = e;
                break;
            }
        }
    }
}

MarginPointAngleBins::~MarginPointAngleBins() = default;

unsigned int MarginPointAngleBins::getBinIndex(const Point3& point) const
{
    double angle = std::atan2(point.z - m_centre.z, point.x - m_centre.x);
    if (angle < 0.0)
        angle += 2.0 * M_PI;
    // Adding 0.5 before truncation rounds to the nearest degree: 44.6 gives 45, and 359.7 gives
    // 360, which wraps to 0.
    const unsigned int index = static_cast<unsigned int>(angle * 180.0 / M_PI + 0.5);
    return index >= 360 ? 0 : index;
}

Point3 MarginPointAngleBins::getClosestPoint(const Point3& point) const
{
    double best = 3.4028234663852886e38;
    Point3 result(0.0, 0.0, 0.0);
    for (const Point3& candidate : m_bins[getBinIndex(point)])
    {
        const double d = point.distance(candidate);
        if (d < best)
        {
            best = d;
            result = candidate;
        }
    }
    return result;
}

} // namespace KTV
