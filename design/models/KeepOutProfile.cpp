/*
 * Tests single points and whole emergence profiles against a boundary of one or two slanted
 * segments and turns the depth of intrusion into penalty values. The constructor derives the
 * segments and their lean angles from the radii and heights, so a later change to those public
 * fields does not reach them. checkPoint and checkProfile both go through bandPenetration, which
 * picks a segment by height and leaves the distance rule to penetration. Both clear the shared
 * penalties vector first, so results must be read before the next check.
 */
#include "design/models/KeepOutProfile.h"

#include "design/models/EmergenceProfile.h"
#include "geometry/vocabulary/Point3.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{

constexpr double kLargestFloat = 3.4028234663852886e38;

// Penetration of p into the boundary line: the required clearance ramps from 0 at lowHeight to
// its full value at lowHeight + 2.5 clearance; inside when the foot on the line lies farther out
// than p.
double penetration(const Line& line, const Point3& p, double lowHeight, double clearance, bool& inside)
{
    const Point3 foot = line.project(p);
    const double a = foot.distance(p);
    inside = foot.x > p.x;
    const double top = lowHeight + 2.5 * clearance;
    double q = 0.0;
    if (p.y > lowHeight && p.y < top)
        q = (p.y - lowHeight) / top * clearance;
    else if (p.y >= top)
        q = clearance;
    // With q at 0.04, a point 0.01 inside the line scores 0.05 and one 0.01 outside it scores
    // 0.03, so the penalty does not jump at the line itself.
    if (inside)
        return q + a;
    return a < q ? q - a : 0.0;
}

} // namespace

KeepOutProfile::KeepOutProfile(double baseRadius_, double firstRadius_, double firstHeight_,
                               double secondRadius_, double secondHeight_, bool skipClearanceTest_)
    : baseRadius(baseRadius_), firstRadius(firstRadius_), firstHeight(firstHeight_),
      secondRadius(secondRadius_), secondHeight(secondHeight_), skipClearanceTest(skipClearanceTest_)
{
    // A second height of zero, or one equal to the first within 1e-6, means a single segment.
    hasSecondSegment = std::fabs(secondHeight) > 1e-6 && std::fabs(secondHeight - firstHeight) > 1e-6;
    firstAngle = std::atan2(firstRadius - baseRadius, firstHeight);
    secondAngle = hasSecondSegment ? std::atan2(secondRadius - firstRadius, secondHeight - firstHeight) : 0.0;
    segments[0] = Line(Point3(baseRadius, 0.0, 0.0), Point3(firstRadius, firstHeight, 0.0));
    segments[1] = Line(Point3(firstRadius, firstHeight, 0.0), Point3(secondRadius, secondHeight, 0.0));
}

namespace
{

// Penetration of a point within the zone's height band; 0 outside it.
double bandPenetration(const KeepOutProfile& zone, const Point3& p, double lowHeight, double hMax,
                       bool& inside)
{
    inside = false;
    if (!(p.y > lowHeight && p.y < hMax))
        return 0.0;
    // A point exactly at firstHeight falls to the second segment, if there is one.
    if (p.y < zone.firstHeight)
        return penetration(zone.segments[0], p, lowHeight, zone.clearance, inside);
    if (zone.hasSecondSegment && p.y < zone.secondHeight)
        return penetration(zone.segments[1], p, lowHeight, zone.clearance, inside);
    return 0.0;
}

} // namespace

void KeepOutProfile::checkPoint(const Point3& point, double lowHeight, bool& inside)
{
    inside = false;
    penalties.clear();
    const double hMax = std::max(firstHeight, secondHeight);
    penalties.push_back(bandPenetration(*this, point, lowHeight, hMax, inside));
}

void KeepOutProfile::checkProfile(const EmergenceProfile& profile, bool& violation, double lowHeight,
                                  double heightOffset, double profileRadius, bool collectPenalties,
                                  double lowHeightThreshold, double /*unused*/)
{
    const double g = lowHeight > lowHeightThreshold ? lowHeight + heightOffset : heightOffset;
    const double rMax = std::max(firstRadius, secondRadius);
    const double hMax = std::max(firstHeight, secondHeight);
    // The sample count follows the zone's height: hMax of 2 gives 26 - 1 = 25 samples.
    const int n = static_cast<int>(13.0 * hMax) - 1;
    violation = false;
    penalties.clear();

    if (!skipClearanceTest)
    {
        // At or above both heights no boundary applies, so this value stays and the shortcut below
        // is not taken.
        double boundary = kLargestFloat;
        if (g < firstHeight)
            boundary = baseRadius + std::tan(firstAngle) * g;
        else if (g < secondHeight)
            boundary = firstRadius + std::tan(secondAngle) * (g - firstHeight);
        if (profileRadius > boundary)
        {
            double a = profile.getStartAngle();
            if (!profile.isTransitionDegenerate())
                a = std::min(a, profile.getTransitionAngle());
            // A profile that starts outside the boundary, leans out more than the first segment
            // and either clears the zone's top or ends well beyond its radius is accepted without
            // sampling.
            if (a > firstAngle + 0.003 &&
                (profile.getArcStartPoint().y > hMax || profile.getLocalEndPoint().x > rMax + 0.05))
            {
                // The n zeros keep the penalty count equal to that of the sampling loop.
                if (collectPenalties)
                    penalties.insert(penalties.end(), static_cast<std::size_t>(std::max(0, n)), 0.0);
                return;
            }
        }
    }

    double t = 0.0;
    for (int k = 1; k <= n; ++k)
    {
        // Stepping before sampling skips the start of the profile and puts the last sample at its
        // end.
        t += 1.0 / n;
        bool inside = false;
        const double v = bandPenetration(*this, profile.getLocalPoint(t), lowHeight, hMax, inside);
        if (inside)
            violation = true;
        if (collectPenalties)
            penalties.push_back(v);
    }
}

} // namespace KTV
