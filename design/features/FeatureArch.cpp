/*
 * Keeps an arch in two forms, a curve for the geometry and points sampled from it for drawing and
 * for the file. Sampling replaces the points from the curve, while a transform moves the points
 * and fits a new curve to them. The projections start from the closest curve parameter, and the
 * arc walks step along the tangent and drop back onto the curve each time.
 */
#include "design/features/FeatureArch.h"

#include "design/features/DrawSink.h"

#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointVector.h"

#include <ostream>

namespace KTV
{

FeatureArch::FeatureArch()
{
    name = "arch";
}

FeatureArch::FeatureArch(const NurbsCurve& newCurve, const Vector3& newNormal, int n) : FeatureArch()
{
    curve = newCurve;
    normal = newNormal;
    sampleCurve(n);
}

FeatureArch FeatureArch::fromFilePoints(const std::vector<Point3>& filePoints)
{
    FeatureArch arch;
    arch.points = filePoints;
    // The normal has to be computed before setCurve, which replaces the file's points with samples
    // of the fitted curve.
    arch.computeNormal();
    const ApproximatedCurve fit(3, 7, PointVector(filePoints), nullptr, nullptr);
    arch.setCurve(fit, 100);
    return arch;
}

void FeatureArch::draw(DrawSink& sink) const
{
    sink.disable(DrawSink::Capability::Lighting);
    sink.disable(DrawSink::Capability::DepthTest);
    sink.color(color[0], color[1], color[2], color[3]);
    sink.begin(DrawSink::Primitive::LineStrip);
    for (const Point3& p : points)
        sink.vertex(p.x, p.y, p.z);
    sink.end();
    sink.color(1.0, 1.0, 0.0, 1.0);
    sink.begin(DrawSink::Primitive::LineStrip);
    for (const Point3& p : guide)
        sink.vertex(p.x, p.y, p.z);
    sink.end();
    sink.enable(DrawSink::Capability::Lighting);
    sink.enable(DrawSink::Capability::DepthTest);
}

void FeatureArch::transform(const XForm& m)
{
    CObj3D::transform(m);
    if (points.empty())
        return;
    // The curve is fitted to the moved points, not transformed itself. The points are not sampled
    // again, so they may lie slightly off the new curve.
    curve = ApproximatedCurve(3, 5, PointVector(points), nullptr, nullptr);
    normal = m.rotate(normal);
    detail::transformPoints(m, guide);
}

void FeatureArch::write(std::ostream& out) const
{
    detail::writePointElement(out, "arch", "", points);
}

void FeatureArch::sampleCurve(int n)
{
    PointVector samples;
    curve.samplePoints(n, samples, -1.0, -1.0);
    points = samples.getPoints();
    invalidate();
}

void FeatureArch::setCurve(const NurbsCurve& newCurve, int n)
{
    curve = newCurve;
    sampleCurve(n);
}

void FeatureArch::computeNormal()
{
    normal = Plane4(PointVector(points)).getNormal();
}

void FeatureArch::evaluate(double t, Point3& out) const
{
    out = curve.evaluate(t);
}

double FeatureArch::projectPointOnCurve(const Point3& p, Point3& foot) const
{
    double t = 0.0;
    curve.findClosestParameter(p, foot, t);
    return t;
}

double FeatureArch::projectPoint(const Point3& p, Point3& foot, Vector3& tangent) const
{
    const double t = projectPointOnCurve(p, foot);
    tangent = curve.getTangent(t).getNormalized();
    return t;
}

double FeatureArch::projectPointAcross(const Point3& p, Point3& foot, Vector3& direction) const
{
    const double t = projectPointOnCurve(p, foot);
    const Vector3 d = curve.getTangent(t);
    // The result is perpendicular to both tangent and normal. A derivative of (1, 0, 0) and a
    // normal of (0, 0, 1) have the cross product (0, -1, 0), so direction becomes (0, 1, 0).
    direction = Vector3(-d.cross(normal)).getNormalized();
    return t;
}

double FeatureArch::arcDistance(const Point3& p1, const Point3& p2, double step) const
{
    Point3 f, q;
    Vector3 dir;
    projectPoint(p1, f, dir);
    projectPointOnCurve(p2, q);
    // What remains is measured as the straight chord to the target's foot, and the walk ends once
    // that is no longer than one step. On a straight stretch with feet 0.12 apart and a step of
    // 0.05, two steps give 0.10 and the last chord of 0.02 completes 0.12.
    double remaining = f.distance(q);
    double travelled = 0.0;
    for (int i = 0; remaining > step; ++i)
    {
        const Point3 a(f + dir * step);
        Point3 g;
        projectPoint(a, g, dir);
        travelled += f.distance(g);
        remaining = g.distance(q);
        f = g;
        if (i > 1000)
            return -1.0;
    }
    return travelled + remaining;
}

Point3 FeatureArch::pointAtArcDistance(const Point3& p, double distance, double step, int direction) const
{
    Point3 d;
    Vector3 dir;
    projectPoint(p, d, dir);
    if (direction < 0)
        dir = -dir;
    double travelled = 0.0;
    for (int i = 0; i < 1000; ++i)
    {
        Point3 e;
        projectPoint(Point3(d + dir * step), e, dir);
        // projectPoint returns the tangent in the curve's forward sense, so a backward walk has to
        // turn it round after every step.
        if (direction < 0)
            dir = -dir;
        const double moved = d.distance(e);
        if (travelled + moved > distance)
        {
            // The last step is cut to the length still missing. On a straight stretch with
            // distance 0.12 and steps of 0.05, travelled is 0.10 here and the point is set 0.02
            // further on.
            const Point3 a(d + dir * (distance - travelled));
            Point3 foot;
            projectPointOnCurve(a, foot);
            return foot;
        }
        travelled += moved;
        d = e;
    }
    return Point3();
}

} // namespace KTV
