/*
 * Keeps crown points from leaning out too far over a margin line by turning the margin into a ring
 * of samples sorted by angle and comparing each point's radius with a limit interpolated between
 * its two neighbouring samples.
 */
#include "design/lsmcrown/EmergenceLimit.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

const double kEmergenceTangent = std::tan(30.0 * M_PI / 180.0);

void limitEmergence(std::vector<Point3>& points, const std::vector<Point3>& margin, double tangent)
{
    if (margin.size() < 3)
        return;
    double cx = 0.0, cz = 0.0;
    for (const Point3& p : margin)
    {
        cx += p.x;
        cz += p.z;
    }
    cx /= static_cast<double>(margin.size());
    cz /= static_cast<double>(margin.size());
    struct Sample
    {
        double angle, radius, height;
    };
    std::vector<Sample> ring;
    for (const Point3& p : margin)
        ring.push_back({std::atan2(p.z - cz, p.x - cx), std::hypot(p.x - cx, p.z - cz), p.y});
    std::sort(ring.begin(), ring.end(), [](const Sample& a, const Sample& b) { return a.angle < b.angle; });
    for (Point3& v : points)
    {
        const double dx = v.x - cx, dz = v.z - cz, r = std::hypot(dx, dz);
        // A point on the axis has no radial direction to be moved along.
        if (r < 1e-9)
            continue;
        const double angle = std::atan2(dz, dx);
        const auto after = std::lower_bound(ring.begin(), ring.end(), angle,
                                            [](const Sample& s, double a) { return s.angle < a; });
        // The ring is closed: a point past the last sample or before the first lies between those
        // two.
        const Sample& b = after == ring.end() ? ring.front() : *after;
        const Sample& a = after == ring.begin() ? ring.back() : *(after - 1);
        double span = b.angle - a.angle, into = angle - a.angle;
        // Across the seam the difference turns negative: from 170 to -170 degrees it is -340, and
        // a full turn added gives the true 20.
        if (span <= 0.0)
            span += 2.0 * M_PI;
        if (into < 0.0)
            into += 2.0 * M_PI;
        const double f = span > 0.0 ? std::clamp(into / span, 0.0, 1.0) : 0.0;
        // A point below the margin, left there where the snap raised the edge, goes to the margin.
        const double height = std::max(0.0, a.height + (b.height - a.height) * f - v.y);
        // Two units above the margin, 30 degrees allow about 1.15 more radius.
        const double limit = a.radius + (b.radius - a.radius) * f + height * tangent;
        if (r > limit)
        {
            v.x = cx + dx * limit / r;
            v.z = cz + dz * limit / r;
        }
    }
}

} // namespace KTV
