/*
 * Helpers that test a margin against circles and outlines, and a routine that corrects a margin
 * crossing a given circle. The correction asks the supplied measure for a length at each of four
 * side points, changes the width by it and shifts the centre by half of it. Transform and margin
 * parameters carry over from one point to the next, and a crown sharing the abutment axis gets the
 * same centre. The tooth unit is flagged through setNeedsResolve only when a point was corrected.
 */
#include "design/constraints/crown/MarginCircle.h"

#include "components/crowns/CrownComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/ToothPartDesign.h"
#include "design/models/Margin.h"
#include "geometry/curves/Circle.h"
#include "geometry/curves/Polygon.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>

namespace KTV
{
namespace detail
{

// length is written only when the function returns true. The point must lie strictly beyond the
// circle for outside, or strictly within it otherwise; a point on the circle needs no correction.
bool lengthToCircle(const Transformer& frame, const Point3& point, const Vector3& direction, double radius,
                    bool outside, double& length)
{
    const Point3 framed = toFramePlane(frame, point);
    const double d = std::sqrt(framed.x * framed.x + framed.z * framed.z);
    if (outside ? !(d > radius) : !(d < radius))
        return false;
    // The circle works in its first two coordinates: (x, z) of the frame become (x, y).
    const Circle circle(Point3(0.0, 0.0, 0.0), radius);
    const Line line(Vector3(direction.x, direction.z, 0.0), Point3(framed.x, framed.z, 0.0));
    Point3 first;
    Point3 second;
    if (!circle.intersect(line, first, second))
        return false;
    // Of the two crossings the one further along direction is taken. For radius 4, direction +x
    // and a framed point at x = 5 that is x = 4, not -4, and the length becomes 1 + 0.01; the
    // extra 0.01 carries the correction just past the circle.
    const double along = (second.x - first.x) * direction.x + (second.y - first.y) * direction.z;
    const Point3& crossing = along > 0.0 ? second : first;
    const Point3 onCircle(crossing.x, 0.0, crossing.y);
    const Vector3 v = outside ? Vector3(onCircle, framed) : Vector3(framed, onCircle);
    const double angle = direction.angle(v) * M_PI / 180.0;
    length = v.length() / std::cos(angle) + 0.01;
    return true;
}

std::vector<Point3> sampleContour(const std::vector<Point3>& contour, int count)
{
    std::vector<Point3> samples;
    if (contour.empty() || count <= 0)
        return samples;
    // Indices are spread evenly by rounding down: 10 points with count 4 give a step of 2.5 and
    // indices 0, 2, 5 and 7. A count above the contour size repeats points.
    const double step = static_cast<double>(contour.size()) / count;
    samples.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        samples.push_back(contour[static_cast<std::size_t>(std::floor(i * step))]);
    return samples;
}

bool blankWidthAcceptable(double r, double blankRadius, double tolerance, double& excess)
{
    excess = 0.0;
    // The penalty starts 0.3 before the blank edge and jumps past it, while the result depends on
    // tolerance. With blankRadius 10, r = 9.9 gives 0.2 and r = 10.1 gives 40.
    if (r > blankRadius - 0.3)
    {
        excess = r - (blankRadius - 0.3);
        if (r > blankRadius)
            excess *= 100.0;
    }
    return !(r > blankRadius - tolerance);
}

bool counterboreRingViolated(double d, double maxRadius, double bareMaxRadius, double& penalty)
{
    penalty = 0.0;
    if (!(maxRadius + 0.2 > d))
        return false;
    // The penalty starts 0.2 before contact, so maxRadius 3 and d 3.1 give 0.5. A violation is
    // reported only if bareMaxRadius itself exceeds d.
    penalty = (maxRadius - d + 0.2) * 5.0;
    return bareMaxRadius > d;
}

std::vector<double> ringOutsideOutline(const std::vector<Point3>& outline, double maxRadius)
{
    std::vector<double> penalties;
    const Polygon polygon(outline, true);
    // Twelve points, 30 degrees apart; one inside the outline scores 0, one outside scores its
    // distance to it.
    for (int degrees = 0; degrees < 360; degrees += 30)
    {
        const double a = degrees * M_PI / 180.0;
        const Point3 ring(maxRadius * std::cos(a), 0.0, maxRadius * std::sin(a));
        if (outline.empty())
            penalties.push_back(1e6); // no outline: a large finite penalty, not FLT_MAX squared
        else
            penalties.push_back(polygon.containsXZ(ring) ? 0.0 : distanceToPolygon(ring, polygon));
    }
    return penalties;
}

namespace
{

struct CardinalCheck
{
    Point3 (Margin::*point)();
    int axis;     // 0: X (mesial-distal), 2: Z (facial-lingual)
    double sense; // direction = sense * axis; also the sense of the centre change
    const char* width;
};

const CardinalCheck kChecks[] = {
    {&Margin::getFacialPoint, 2, -1.0, "width_fl"},
    {&Margin::getLingualPoint, 2, 1.0, "width_fl"},
    {&Margin::getLeftPoint, 0, -1.0, "width_md"},
    {&Margin::getRightPoint, 0, 1.0, "width_md"},
};

} // namespace

void adjustMarginToCircle(ToothPartDesign& rule, double radius, bool outside, const std::string& tag,
                          const CircleMeasure& measure)
{
    MarginComp* marginComp = rule.getMarginComp();
    TransformParameters* transform = marginComp ? marginComp->getTransformParameters() : nullptr;
    Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;
    if (!transform || !margin)
    {
        rule.logger->debug(rule.name + " - no margin to adjust");
        return;
    }
    // This is a copy that takes effect only through setMarginParameters, whereas transform is
    // edited in place.
    MarginParameters parameters = marginComp->getParams();
    const Transformer frame = poiFrame(*transform);
    const Vector3 axes[3] = {frameAxis(frame, 0), Vector3(), frameAxis(frame, 2)};
    // Outside the blank the margin narrows and its centre moves against the point's direction;
    // inside the counterbore it widens and the centre follows the direction.
    const double centreSense = outside ? -1.0 : 1.0;
    for (const CardinalCheck& check : kChecks)
    {
        const Vector3 direction = axes[check.axis] * check.sense;
        double length = 0.0;
        if (!measure(frame, (margin->*check.point)(), direction, radius, length))
            continue;
        const bool facialLingual = check.axis == 2;
        // Half the length goes to the centre and the whole to the width, so the opposite side
        // stays put. For the right point outside by 1.01, the width loses 1.01 and the centre
        // moves by -0.505.
        const double centre = (facialLingual ? transform->getCenterFl() : transform->getCenterMd()) +
                              centreSense * check.sense * length / 2.0;
        const double width = (facialLingual ? parameters.getWidthFl() : parameters.getWidthMd()) +
                             (outside ? -length : length);
        if (facialLingual)
        {
            transform->setCenterFl(centre);
            parameters.setWidthFl(width);
        }
        else
        {
            transform->setCenterMd(centre);
            parameters.setWidthMd(width);
        }
        marginComp->setMarginParameters(parameters);
        CrownComp* crown = rule.getCrownComp();
        TransformParameters* crownTransform = crown ? crown->getTransformParameters() : nullptr;
        if (crownTransform && crown->isAbutmentAxisShared())
        {
            if (facialLingual)
                crownTransform->setCenterFl(centre);
            else
                crownTransform->setCenterMd(centre);
        }
        rule.logger->info("PARAMETER IS ADJUSTED (" + tag + " VIOLATION): name=" + check.width +
                          ", value=" + toString(width));
        if (ToothUnitComp* unit = rule.getToothUnitComp())
            unit->setNeedsResolve(true);
    }
}

} // namespace detail
} // namespace KTV
