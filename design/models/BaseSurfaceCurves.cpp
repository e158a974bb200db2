// The base surface's transition and emergence start curves and the per-side interpolation.
#include "design/models/BaseSurface.h"

#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/Point4.h"
#include "services/ConsoleLine.h"

#include <cmath>

namespace KTV
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

// Profile coordinates (r cos t, r sin t, h) to the model frame, (-r sin t, -h, -r cos t).
Point3 toModelFrame(const Point3& p)
{
    // Three negations on top of a cyclic axis swap give this map a determinant of -1, so it
    // mirrors as well as turns. A loop's handedness is reversed on the way to the model frame,
    // which matters to code that derives an orientation from point order.
    return Point3(-p.y, -p.z, -p.x);
}

double sampleStep(int count, bool closed)
{
    // A closed ring spends its last sample on repeating the first, so five samples lie 90 degrees
    // apart, while five open samples lie 72 degrees apart with no repeat. The count tests keep the
    // divisor from reaching zero.
    if (closed)
        return count > 1 ? 2.0 * kPi / (count - 1) : 0.0;
    return count > 0 ? 2.0 * kPi / count : 0.0;
}

double sampleParameter(int i, int count, bool closed)
{
    // Uses the same convention as sampleStep on the range 0 to 1: five closed samples give 0,
    // 0.25, 0.5, 0.75 and 1, five open ones stop at 0.8. The two must stay in step, because curves
    // sampled by parameter are paired by index with rings sampled by angle.
    if (closed)
        return count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    return count > 0 ? static_cast<double>(i) / count : 0.0;
}

std::vector<Point3> circleAt(double radius, double height, double startAngle, int count, bool inModelFrame,
                             bool closed)
{
    std::vector<Point3> points;
    const double step = sampleStep(count, closed);
    for (int k = 0; k < count; ++k)
    {
        const double t = startAngle + k * step;
        const Point3 p(radius * std::cos(t), radius * std::sin(t), height);
        points.push_back(inModelFrame ? toModelFrame(p) : p);
    }
    return points;
}

Point3 rotateAboutZ(const Point3& p, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return Point3(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
}

// A degree-2 curve with unit weights and the chord-length knots of its control polygon; the knot
// builder's code when it cannot make one.
int makeQuadratic(const std::vector<Point3>& controlPoints, NurbsCurve& curve)
{
    std::vector<double> knots;
    // The curve is assigned only once the knots exist, so on a nonzero code the caller's curve is
    // left as it was.
    const int code = makeChordLengthKnots(knots, controlPoints);
    if (code != 0)
        return code;
    std::vector<Point4> weighted(controlPoints.begin(), controlPoints.end());
    curve = NurbsCurve(2, knots, weighted);
    return 0;
}

// The rounded-rectangle widths u and c of step 1, and the ten (angle, value) control points
// with the plateaus around the four sides.
void sideControlPoints(double wF, double vF, double wLeft, double vLeft, double wL, double vL, double wRight,
                       double vRight, double& u, double& c, std::vector<Point3>& values)
{
    // The smaller width of each opposite pair sizes the flats: u is the half-length of the flats
    // on the two x sides, c of those on the two y sides. With m1 = 3 and m2 = 4, tan(a / 2) is
    // 1/3, so u = 1.333 and c = 0.5 * 3 = 1.5. Equal widths give a regular octagon.
    const double m1 = std::min(std::fabs(wLeft), std::fabs(wRight));
    const double m2 = std::min(std::fabs(wF), std::fabs(wL));
    if (m2 < 1e-6)
    {
        // With no width along x the ratio m1 / m2 cannot be formed, so the flats fall back to half
        // the smaller widths.
        u = m1 / 2.0;
        c = m2 / 2.0;
    }
    else
    {
        const double a = std::atan(m1 / m2);
        u = std::tan(a / 2.0) * m2;
        c = std::tan((kPi / 2.0 - a) / 2.0) * m1;
    }
    const auto deg = [](double y, double x) { return std::atan2(y, x) * 180.0 / kPi; };
    const double aF = deg(u, wF), aLeft = deg(c, wLeft), aL = deg(u, wL), aRight = deg(c, wRight);
    // The value sits in y; x holds the angle in degrees and acts only through the spacing of the
    // points. With widths 4 and 3 as above, the first plateau ends at 18.4 degrees and the next
    // runs from 63.4 to 116.6. The first and last points share vF so that the loop closes on the
    // value it began with.
    values = {Point3(0.0, vF, 0.0),
              Point3(aF, vF, 0.0),
              Point3(90.0 - aLeft, vLeft, 0.0),
              Point3(90.0 + aLeft, vLeft, 0.0),
              Point3(180.0 - aL, vL, 0.0),
              Point3(180.0 + aL, vL, 0.0),
              Point3(270.0 - aRight, vRight, 0.0),
              Point3(270.0 + aRight, vRight, 0.0),
              Point3(360.0 - aF, vF, 0.0),
              Point3(360.0, vF, 0.0)};
}

} // namespace

// Joins a lower ring at h1 to an upper ring at h2 by straight rulings and cuts these with a tilted
// plane or, for a usable curveRadius, with a cylinder. Each ruling yields exactly one point,
// falling back to a substitute when its cut fails, so index k stays tied to the angle startAngle +
// k * step.
std::vector<Point3> BaseSurface::computeConstraintTransCurve(double r1, double h1, double r2, double h2,
                                                             double startAngle, double orient, double axial,
                                                             double curveRadius, int count, bool inModelFrame,
                                                             bool closed)
{
    if (count <= 0)
        return {};
    const double step = sampleStep(count, closed);
    const auto output = [inModelFrame](const Point3& p) { return inModelFrame ? toModelFrame(p) : p; };
    // A radius up to 1.5 * r2 is too tight for the cylinder cut, and one above 1e8 is as good as
    // flat; both take the plane branch.
    const bool useCylinder = curveRadius > 1.5 * r2 && curveRadius <= 1e8;

    // Untilted rings of equal radius need no cutting, and with equal heights the rulings would be
    // horizontal, so a level circle at h2 is returned.
    if ((axial < 1e-6 && std::fabs(r2 - r1) < 1e-6) || std::fabs(h2 - h1) < 1e-6)
        return circleAt(r1, h2, startAngle, count, inModelFrame, closed);

    const double rb = useFirstTransitionDiameter ? firstTransitionRadius : r1;
    std::vector<Point3> lower(static_cast<std::size_t>(count));
    std::vector<LineSegment> rulings(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
    {
        const double t = startAngle + k * step;
        const Point3 u(rb * std::cos(t), rb * std::sin(t), h1);
        const Point3 y(r2 * std::cos(t), r2 * std::sin(t), h2);
        // Normalizing makes the segment limits lengths: each ruling starts 1 unit before the lower
        // ring, so a cut dipping slightly below h1 is still found, and ends 20 units beyond it. A
        // steep tilt that needs more reach misses the segment.
        const Vector3 w = Vector3(u, y).getNormalized();
        lower[static_cast<std::size_t>(k)] = u;
        rulings[static_cast<std::size_t>(k)] = LineSegment(Point3(u - w), Point3(u + 20.0 * w));
    }
    const Point3 z0(0.0, 0.0, h2);
    std::vector<Point3> points;

    if (!useCylinder)
    {
        // The normal leans from the z axis by axial towards the azimuth orient. The plane passes
        // through the axis at h2, so points on the orient side drop and those opposite rise.
        const Vector3 axisDir(std::cos(orient) * std::sin(axial), std::sin(orient) * std::sin(axial),
                              std::cos(axial));
        const Plane4 plane(axisDir, z0);
        for (int k = 0; k < count; ++k)
        {
            Point3 hit;
            if (plane.intersect(rulings[static_cast<std::size_t>(k)], hit) != 0)
            {
                writeConsoleLine("BaseSurface::computeConstraintTransCurve: problem case!");
                // The lower ring point stands in for a missed cut so that the number of points
                // stays at count.
                hit = lower[static_cast<std::size_t>(k)];
            }
            points.push_back(output(hit));
        }
        return points;
    }

    // The cylinder's section is built with the tilt direction turned onto the x axis, so orient
    // does not appear here; the rulings are turned by -orient further down to match.
    const Plane4 check(Vector3(std::sin(axial), 0.0, std::cos(axial)), z0);
    // Radius of the cone extended to z = 20. With rb = 2 at h1 = 0 and r2 = 3 at h2 = 2 it is 2 +
    // 1 * 20 / 2 = 12.
    const double bw = std::fabs(h2 - h1) > 1e-6 ? rb + (r2 - rb) * (20.0 - h1) / (h2 - h1) : rb;
    const LineSegment sideA(Point3(rb, 0.0, h1), Point3(bw, 0.0, 20.0));
    const LineSegment sideB(Point3(-rb, 0.0, h1), Point3(-bw, 0.0, 20.0));
    // The check plane's point on one side; false after the fallback message.
    const auto sidePoint = [&check](const LineSegment& side, const char* message, Point3& out)
    {
        const int code = check.intersect(side, out);
        if (code == 0)
            return true;
        // A cut reported with code 1 but within 0.01 of the side's lower end (1e-4 squared) counts
        // as touching that end and is snapped to it.
        if (code == 1 && out.distanceSquared(side.getStartPoint()) < 1e-4)
        {
            out = side.getStartPoint();
            return true;
        }
        writeConsoleLine(message);
        return false;
    };
    Point3 pa, pb;
    if (!sidePoint(sideA, "BaseSurface::computeConstraintTransCurve: problem case - on Pa!", pa) ||
        !sidePoint(sideB, "BaseSurface::computeConstraintTransCurve: problem case - on Pb!", pb))
        return circleAt(r1, h2, startAngle, count, inModelFrame, closed);

    const Point3 middle((pa + pb) * 0.5);
    const Vector3 u = Vector3(pb, pa).getNormalized();
    const Vector3 n = u.rotate(Vector3(0.0, 1.0, 0.0), kPi / 2.0);
    // Half the angle that the chord Pa-Pb spans on the cylinder. For a chord of 6 and a radius of
    // 10, phi = asin(0.3), about 17.5 degrees, and the centre lies cos(phi) * 10 = 9.54 from the
    // chord's middle, so the arc passes through both points.
    const double phi = std::fabs(std::asin((pa.distance(pb) / 2.0) / curveRadius));
    const Point3 centre(middle + n * (std::cos(phi) * curveRadius));

    // The cut is the cylinder of curveRadius across the orientation direction: its section is
    // sampled in the x-z plane, and each ruling is seen along the cylinder's axis.
    const double a0 = kPi / 2.0 - axial;
    // The arc is centred on the tilted plane's normal, and 15 degrees are added at each end so
    // that rulings passing just outside Pa and Pb still meet the section.
    const double spread = phi + kPi / 12.0;
    std::vector<Point3> section;
    for (int j = 0; j < 60; ++j)
    {
        const double psi = (a0 - spread) + j * 2.0 * spread / 59.0;
        section.emplace_back(centre.x + curveRadius * std::cos(psi), 0.0,
                             centre.z + curveRadius * std::sin(psi));
    }
    for (int k = 0; k < count; ++k)
    {
        const LineSegment& ruling = rulings[static_cast<std::size_t>(k)];
        const Point3 start = ruling.getStartPoint(), end = ruling.getEndPoint();
        Point3 a = rotateAboutZ(start, -orient), b = rotateAboutZ(end, -orient);
        // Dropping y projects the ruling along the cylinder's axis. Projection keeps ratios along
        // a line, so the fraction s found in the flat section can be applied unchanged to the
        // ruling in space.
        a.y = 0.0;
        b.y = 0.0;
        double s = 0.0;
        Point3 hit;
        // This lower ring point survives when the section is missed or when the cut lies before
        // the ruling's start.
        Point3 result = lower[static_cast<std::size_t>(k)];
        if (!Line(a, b).intersectPolyline(section, s, hit))
        {
            writeConsoleLine("BaseSurface::computeConstraintTransCurve: problem case of ruled cutting!");
        }
        else if (s >= -1e-6 && s <= 1.000001)
        {
            result = Point3(start + (end - start) * s);
        }
        else if (s > 1.000001)
        {
            const Vector3 d(start, end);
            const double length = d.length();
            result = Point3(start + d * (1.0 / length) * (length * h2 / end.z));
        }
        points.push_back(output(result));
    }
    return points;
}

int BaseSurface::computeProfileTransCurve(double r1, double h1, double r2, double transHeight,
                                          double startAngle, double orient, double axial, double curveRadius,
                                          int n)
{
    // Asks for n + 1 closed samples, that is n distinct directions plus the repeated first one.
    // The result stays in the profile frame and is kept as a member because
    // computeShapedStartCurve reads it, so this has to run before computeStartCurve for the start
    // curve to follow the transition.
    constraintTransCurve = computeConstraintTransCurve(r1, h1, r2, h1 + transHeight, startAngle, orient,
                                                       axial, curveRadius, n + 1, false, true);
    return constraintTransCurve.empty() ? -1 : 0;
}

void BaseSurface::computeStartCurve(double totalHeight, double startRadius, double startHeight,
                                    double transHeight, double startAngle, double orient, double axial,
                                    double filletRadius, int n)
{
    const double h = startHeight + transHeight + totalHeight;
    // A radius near zero leaves no outline to shape, and the tilted circle then shrinks to points
    // on the axis at height h.
    if (std::fabs(startRadius) > 1e-6)
        emergenceStartCurve = computeShapedStartCurve(startRadius, totalHeight, transHeight, startAngle,
                                                      axial, n + 1, false, true);
    else
        emergenceStartCurve =
            computeTiltedCircle(startRadius, h, startAngle, orient, axial, n + 1, false, true);
    if (!withTransition)
    {
        // The length 2 * startHeight * sin(axial / 2) is the chord swept by an arm of startHeight
        // turned through axial: 2 units at 30 degrees move the curve by about 1.04. Without tilt
        // the shift is zero.
        const Vector3 shift =
            Vector3(std::cos(orient), std::sin(orient), (1.0 - std::cos(axial)) * startHeight)
                .getNormalized() *
            (2.0 * startHeight * std::sin(axial / 2.0));
        for (Point3& p : emergenceStartCurve)
            p = Point3(p + shift);
    }
    // Uses the same closed n + 1 sampling as the start curve, so that radius i belongs to point i.
    profileFilletRadii = computeProfileFilletRadii(startRadius, filletRadius, n + 1, true);
}

std::vector<Point3> BaseSurface::computeTiltedCircle(double radius, double height, double startAngle,
                                                     double orient, double axial, int count,
                                                     bool inModelFrame, bool closed)
{
    std::vector<Point3> points;
    const double step = sampleStep(count, closed);
    for (int k = 0; k < count; ++k)
    {
        const double t = startAngle + k * step;
        const double x = radius * std::cos(t), y = radius * std::sin(t);
        // Signed distance of the point along the orient direction. Only z is changed by it, so
        // seen from above the curve stays a true circle: at radius 2 and a 45 degree tilt the
        // point towards orient drops by 2 and the opposite one rises by 2.
        const double turned = x * std::cos(orient) + y * std::sin(orient);
        const Point3 p(x, y, height - std::tan(axial) * turned);
        points.push_back(inModelFrame ? toModelFrame(p) : p);
    }
    return points;
}

std::vector<Point3> BaseSurface::computeShapedStartCurve(double startRadius, double totalHeight,
                                                         double transHeight, double startAngle, double axial,
                                                         int count, bool inModelFrame, bool closed)
{
    const AbutmentParameters& a = abutmentParameters;
    double w[4] = {a.getEpsFacialWidth(), a.getEpsLeftWidth(), a.getEpsLingualWidth(), a.getEpsRightWidth()};
    double h[4] = {a.getEpsFacialHeight(), a.getEpsLeftHeight(), a.getEpsLingualHeight(),
                   a.getEpsRightHeight()};
    // Must be decided before the heights are overwritten below, as it records whether all four
    // were left at zero by the user's parameters.
    bool keep = true;
    for (double height : h)
        keep = keep && std::fabs(height) <= 1e-6;

    bool referenced = false;
    // Following the transition curve makes sense only with a tilt and a transition height, and a
    // closed ring needs five samples to have one on each side plus the repeat.
    if (std::fabs(axial) > 1e-6 && transHeight > 1e-6 && constraintTransCurve.size() >= 5)
    {
        std::vector<double> qr, qh;
        if (quarterTransitionDims(qr, qh, false) != 0)
        {
            for (double& width : w)
                if (width < 1e-6)
                    width = startRadius;
        }
        else
        {
            for (int i = 0; i < 4; ++i)
            {
                // Side heights are offsets above the transition's own height on that side, and a
                // width left at zero takes the transition's radius there.
                h[i] = h[i] < 1e-6 ? qh[i] : qh[i] + h[i];
                if (w[i] < 1e-6)
                    w[i] = qr[i];
            }
            referenced = true;
        }
    }
    else
    {
        const double base = totalHeight + transHeight;
        for (int i = 0; i < 4; ++i)
        {
            if (w[i] < 1e-6)
                w[i] = startRadius;
            // Without a reference the offsets count from a level base: with totalHeight 3 and
            // transHeight 1, an offset of 0.5 gives 4.5, and zero or less gives 4.
            h[i] = h[i] < 1e-6 ? base : base + h[i];
        }
    }

    std::vector<Point3> points;
    // With no side height set, the start curve is the transition curve itself, whatever the
    // widths, and the loop below then lifts it by the tolerance.
    if (referenced && keep)
        points = constraintTransCurve;
    else
        interpolateStartContour(w[0], h[0], w[1], h[1], w[2], h[2], w[3], h[3], count, closed, points);

    // Points are compared by index, so equal sizes are required. Each start point is kept at least
    // validationTolerance above its transition point and no nearer to the axis, which stops the
    // emergence from starting under or inside the transition.
    if (referenced && points.size() == constraintTransCurve.size())
    {
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            Point3& s = points[i];
            const Point3& t = constraintTransCurve[i];
            if (s.z < t.z + validationTolerance)
                s.z = t.z + validationTolerance;
            if (t.x * t.x + t.y * t.y > s.x * s.x + s.y * s.y)
            {
                s.x = t.x;
                s.y = t.y;
            }
        }
    }
    // The interpolated contour begins at azimuth zero, so it is turned to begin at startAngle like
    // the sampled circles.
    if (!referenced)
        for (Point3& p : points)
            p = rotateAboutZ(p, startAngle);
    if (inModelFrame)
        for (Point3& p : points)
            p = toModelFrame(p);
    return points;
}

int BaseSurface::interpolateStartContour(double wF, double hF, double wLeft, double hLeft, double wL,
                                         double hL, double wRight, double hRight, int count, bool closed,
                                         std::vector<Point3>& out)
{
    double u = 0.0, c = 0.0;
    std::vector<Point3> heightPoints;
    sideControlPoints(wF, hF, wLeft, hLeft, wL, hL, wRight, hRight, u, c, heightPoints);
    // Ten points matching the ten height points one by one, with the widths laid along +x, +y, -x
    // and -y. Widths 4 and 3 on opposite pairs begin (4, 0), (4, 1.33), (1.5, 3).
    const std::vector<Point3> contourPoints{
        Point3(wF, 0.0, 0.0), Point3(wF, u, 0.0),   Point3(c, wLeft, 0.0),    Point3(-c, wLeft, 0.0),
        Point3(-wL, u, 0.0),  Point3(-wL, -u, 0.0), Point3(-c, -wRight, 0.0), Point3(c, -wRight, 0.0),
        Point3(wF, -u, 0.0),  Point3(wF, 0.0, 0.0)};
    NurbsCurve contour, heights;
    int code = makeQuadratic(contourPoints, contour);
    if (code == 0)
        code = makeQuadratic(heightPoints, heights);
    // Nothing has been appended to out at this point, so a failure leaves the caller's list
    // unchanged.
    if (code != 0)
        return code;
    for (int i = 0; i < count; ++i)
    {
        const double s = sampleParameter(i, count, closed);
        // Outline and height are separate curves read at the same parameter; the height is the y
        // of its curve and becomes z here.
        const Point3 p = contour.evaluate(s);
        out.emplace_back(p.x, p.y, heights.evaluate(s).y);
    }
    return 0;
}

std::vector<double> BaseSurface::computeProfileFilletRadii(double startRadius, double filletRadius, int count,
                                                           bool closed)
{
    const AbutmentParameters& a = abutmentParameters;
    double w[4] = {a.getEpsFacialWidth(), a.getEpsLeftWidth(), a.getEpsLingualWidth(), a.getEpsRightWidth()};
    double v[4] = {a.getEpsFacialRadius(), a.getEpsLeftRadius(), a.getEpsLingualRadius(),
                   a.getEpsRightRadius()};
    for (int i = 0; i < 4; ++i)
    {
        // Only a negative entry means unset here, so a width or fillet radius of zero is kept,
        // unlike in computeShapedStartCurve, where near-zero widths are replaced.
        if (w[i] < 0.0)
            w[i] = startRadius;
        if (v[i] < 0.0)
            v[i] = filletRadius;
    }
    std::vector<double> values;
    interpolatePerSide(w[0], v[0], w[1], v[1], w[2], v[2], w[3], v[3], count, closed, values);
    return values;
}

int BaseSurface::interpolatePerSide(double wF, double vF, double wLeft, double vLeft, double wL, double vL,
                                    double wRight, double vRight, int count, bool closed,
                                    std::vector<double>& out)
{
    double u = 0.0, c = 0.0;
    std::vector<Point3> valuePoints;
    // The widths only set how far each side's plateau reaches; the values being blended are the v
    // arguments.
    sideControlPoints(wF, vF, wLeft, vLeft, wL, vL, wRight, vRight, u, c, valuePoints);
    NurbsCurve curve;
    const int code = makeQuadratic(valuePoints, curve);
    if (code != 0)
        return code;
    if (curve.getNumberOfControlPoints() == 0)
        return -1;
    for (int i = 0; i < count; ++i)
        out.push_back(curve.evaluate(sampleParameter(i, count, closed)).y);
    return 0;
}

} // namespace KTV
