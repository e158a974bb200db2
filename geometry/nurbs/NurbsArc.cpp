#include "geometry/nurbs/NurbsArc.h"

#include "geometry/nurbs/NurbsLine.h"
#include "geometry/vocabulary/Line.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{
constexpr double kPi = 3.14159265358979323846;

std::vector<double> quadraticArcKnots(int segments)
{
    std::vector<double> knots = {0.0, 0.0, 0.0};
    for (int k = 1; k < segments; ++k)
    {
        const double u = static_cast<double>(k) / segments;
        knots.push_back(u);
        knots.push_back(u);
    }
    knots.insert(knots.end(), {1.0, 1.0, 1.0});
    return knots;
}

struct Halves
{
    Point3 Q;
    Point3 H;
    Point3 R;
    double weight;
};

// Halving of the rational quadratic arc (A; B, v; E) into (A; Q, w; H) and (H; R, w; E).
Halves split(const Point3& A, const Point3& B, double v, const Point3& E)
{
    Halves h;
    h.weight = std::sqrt((1.0 + v) / 2.0);
    h.Q = Point3((A + v * B) / (1.0 + v));
    h.R = Point3((v * B + E) / (1.0 + v));
    h.H = Point3((h.Q + h.R) / 2.0);
    return h;
}

Point4 weighted(const Point3& p, double w)
{
    return Point4(p.x, p.y, p.z, w);
}

} // namespace

NurbsArc::NurbsArc(const CircularArc& arc, int degree) : m_kind(Circular), m_circle(arc)
{
    buildCircular(std::max(degree, 2));
}

NurbsArc::NurbsArc(const ConicArc& arc, int degree) : m_kind(Conic), m_conic(arc)
{
    buildConic(std::max(degree, 2));
}

NurbsArc::~NurbsArc() = default;

void NurbsArc::buildCircular(int degree)
{
    const CoordinateFrame& frame = m_circle.getFrame();
    const double S = m_circle.getStartAngle() * 180.0 / kPi;
    const double W = m_circle.getSweep() * 180.0 / kPi;
    double a, b;
    if (W < 0.0)
    {
        a = S + W;
        if (a < 0.0)
            a += 360.0;
        b = S;
    }
    else
    {
        a = S;
        b = S + W;
    }
    const double sweep = a > b ? b + 360.0 - a : b - a;
    const int segments = sweep <= 90.0 ? 1 : (sweep <= 180.0 ? 2 : (sweep <= 270.0 ? 3 : 4));

    const double step = sweep / segments * kPi / 180.0;
    const double start = a * kPi / 180.0;
    const double w1 = std::cos(step / 2.0);
    const Point3 O = frame.toWorldPoint(m_circle.getCenter());
    const Vector3 X = frame.xAxis;
    const Vector3 Y = frame.yAxis;
    const double r = m_circle.getRadius();
    const auto P = [&](double phi) { return Point3(O + X * (r * std::cos(phi)) + Y * (r * std::sin(phi))); };
    const auto T = [&](double phi) { return Vector3(X * -std::sin(phi) + Y * std::cos(phi)); };

    std::vector<Point4> points(2 * static_cast<std::size_t>(segments) + 1);
    points[0] = weighted(P(start), 1.0);
    for (int k = 1; k <= segments; ++k)
    {
        const double phi = start + k * step;
        points[2 * static_cast<std::size_t>(k)] = weighted(P(phi), 1.0);
        Point3 corner;
        double t1 = 0.0, t2 = 0.0;
        if (!intersectLines(Line(T(phi - step), P(phi - step)), Line(T(phi), P(phi)), corner, t1, t2))
            return; // degenerate frame axes: no curve
        points[2 * static_cast<std::size_t>(k) - 1] = weighted(corner, w1);
    }
    setData(2, quadraticArcKnots(segments), std::move(points));
    if (W < 0.0)
        NurbsCurve::operator=(getReversed());
    if (degree > 2)
        elevateDegree(degree);
}

void NurbsArc::buildConic(int degree)
{
    const CoordinateFrame frame = m_conic.getFrame();
    const Point3 P0 = frame.toWorldPoint(m_conic.getControlPoint(0));
    const Point3 P1 = frame.toWorldPoint(m_conic.getControlPoint(1));
    const Point3 P2 = frame.toWorldPoint(m_conic.getControlPoint(2));
    const Point3 M = frame.toWorldPoint(m_conic.pointAt(0.5));

    const auto straight = [&]()
    {
        setData(2, {0.0, 0.0, 0.0, 1.0, 1.0, 1.0},
                {weighted(P0, 1.0), weighted(Point3((P0 + P2) / 2.0), 1.0), weighted(P2, 1.0)});
    };

    double w1 = 0.0;
    int segments = 2;
    Point3 hit;
    double s = 0.0, s2 = 0.0;
    if (intersectLines(Line(P0, P2), Line(P1, M), hit, s, s2))
    {
        if (s <= 0.0 || s >= 1.0)
        {
            straight();
            return;
        }
        const double e = std::sqrt(s / (1.0 - s));
        const double u = e / (1.0 + e);
        const Vector3 toP1(M, P1);
        w1 = ((1.0 - u) * (1.0 - u) * Vector3(P0, M).dot(toP1) + u * u * Vector3(P2, M).dot(toP1)) /
             (2.0 * u * (1.0 - u) * toP1.dot(toP1));
        if (w1 <= -1.0)
        {
            m_kind = DegenerateConic;
            if (P2.distance(P0) > 1e-6)
                straight();
            return;
        }
        if (w1 >= 1.0)
            segments = 1;
        else
        {
            const double angle = Vector3(P1, P0).angle(Vector3(P1, P2));
            if (w1 > 0.0 && angle > 60.0)
                segments = 1;
            else if (w1 < 0.0 && angle > 90.0)
                segments = 4;
            else
                segments = 2;
        }
    }

    std::vector<Point4> points(2 * static_cast<std::size_t>(segments) + 1);
    points.front() = weighted(P0, 1.0);
    points.back() = weighted(P2, 1.0);
    if (segments == 1)
        points[1] = weighted(P1, w1);
    else
    {
        const Halves h = split(P0, P1, w1, P2);
        if (segments == 2)
        {
            points[1] = weighted(h.Q, h.weight);
            points[2] = weighted(h.H, 1.0);
            points[3] = weighted(h.R, h.weight);
        }
        else
        {
            points[4] = weighted(h.H, 1.0);
            const Halves left = split(P0, h.Q, h.weight, h.H);
            const Halves right = split(h.H, h.R, h.weight, P2);
            points[1] = weighted(left.Q, left.weight);
            points[2] = weighted(left.H, 1.0);
            points[3] = weighted(left.R, left.weight);
            points[5] = weighted(right.Q, right.weight);
            points[6] = weighted(right.H, 1.0);
            points[7] = weighted(right.R, right.weight);
        }
    }
    setData(2, quadraticArcKnots(segments), std::move(points));
    if (degree > 2)
        elevateDegree(degree);
}

} // namespace KTV
