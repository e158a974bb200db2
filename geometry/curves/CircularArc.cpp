/*
 * Builds circular arcs, evaluates points and tangents on them, and rounds corners with fillets. An
 * arc is computed in the XY plane of its own frame, which then turns the results into world
 * coordinates. initFillet does the geometry for both the fillet constructor and filletCorner. The
 * sign of the sweep alone carries the direction of travel.
 */
#include "geometry/curves/CircularArc.h"

#include "geometry/transforms/AxisTriple.h"
#include "geometry/vocabulary/OriginFrame.h"
#include "geometry/vocabulary/PointVector.h"

#include <cmath>
#include <utility>

namespace KTV
{

namespace
{
constexpr double kPi = 3.14159265358979323846;
}

const OriginFrame OriginFrame::Zero(Point3(0, 0, 0), Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(0, 0, 0));

CoordinateFrame::~CoordinateFrame() {}

int CoordinateFrame::setAxes(Vector3 a, Vector3 b)
{
    // b fixes only the plane and the side of z, since y is rebuilt from z and x: a = (2, 0, 0) and
    // b = (1, 1, 0) give y = (0, 1, 0). Parallel or very short inputs return 4 with the axes
    // unchanged.
    Vector3 z = a.cross(b);
    if (z.length() < 1e-6)
        return 4;
    z.normalize();
    xAxis = a.getNormalized();
    zAxis = z;
    yAxis = z.cross(xAxis);
    return 0;
}

AxisTriple CoordinateFrame::toAxisTriple() const
{
    return AxisTriple(xAxis, yAxis, zAxis);
}

void swap(CoordinateFrame& a, CoordinateFrame& b)
{
    const CoordinateFrame t(a);
    a = b;
    b = t;
}

CircularArc::CircularArc() : m_start(0.0), m_sweep(0.0), m_radius(0.0) {}

CircularArc::CircularArc(const Point3& centre, double radius, double startAngle, double sweep,
                         const CoordinateFrame* frame)
    : m_centre(centre), m_start(startAngle), m_sweep(sweep), m_radius(radius)
{
    if (frame)
        m_frame = *frame;
}

CircularArc::CircularArc(const Point3& centre, const Point3& start, const Point3& end, double direction,
                         const CoordinateFrame* frame)
    : m_centre(centre)
{
    m_radius = std::sqrt((end.x - centre.x) * (end.x - centre.x) + (end.y - centre.y) * (end.y - centre.y));
    m_start = std::atan2(start.y - centre.y, start.x - centre.x);
    // From 170 to -170 degrees, finish becomes 190 and the sweep 20 when direction is positive;
    // otherwise finish stays and the sweep is -340. Equal angles give a sweep of 0, not a full
    // turn.
    double finish = std::atan2(end.y - centre.y, end.x - centre.x);
    if (direction > 0.0)
    {
        while (finish < m_start)
            finish += 2.0 * kPi;
    }
    else
    {
        while (finish > m_start)
            finish -= 2.0 * kPi;
    }
    m_sweep = finish - m_start;
    if (frame)
        m_frame = *frame;
}

CircularArc::CircularArc(const LineSegment& first, const LineSegment& second, double radius,
                         const CoordinateFrame* frame)
    : m_start(0.0), m_sweep(0.0), m_radius(0.0)
{
    initFillet(first, second, radius, frame);
}

CircularArc CircularArc::operator=(CircularArc other)
{
    // This must be the friend swap below: std::swap on whole arcs would assign and so call this
    // operator without end.
    swap(*this, other);
    return *this;
}

void swap(CircularArc& a, CircularArc& b)
{
    // Assignment works through this function, so a new member must be added here or it will not be
    // assigned.
    swap(a.m_frame, b.m_frame);
    std::swap(a.m_centre.x, b.m_centre.x);
    std::swap(a.m_centre.y, b.m_centre.y);
    std::swap(a.m_centre.z, b.m_centre.z);
    std::swap(a.m_start, b.m_start);
    std::swap(a.m_sweep, b.m_sweep);
    std::swap(a.m_radius, b.m_radius);
}

int CircularArc::initFillet(const LineSegment& first, const LineSegment& second, double radius,
                            const CoordinateFrame* frame)
{
    m_centre = Point3(0, 0, 0);
    m_start = m_sweep = m_radius = 0.0;

    Point3 corner, b, c;
    if (first.getEndPoint().distance(second.getStartPoint()) < 1e-6)
    {
        corner = first.getEndPoint();
        b = first.getStartPoint();
        c = second.getEndPoint();
    }
    else if (second.getEndPoint().distance(first.getStartPoint()) < 1e-6)
    {
        // The segments meet the other way round: first starts at the corner, so its far
        // end is the other leg.
        corner = second.getEndPoint();
        b = second.getStartPoint();
        c = first.getEndPoint();
    }
    else
    {
        return -1;
    }

    // Both vectors point away from the corner, so legs that continue in a straight line give a dot
    // product of -1.
    Vector3 u(corner, b), w(corner, c);
    const double shorter = std::min(u.length(), w.length());
    u.normalize();
    w.normalize();
    if (std::fabs(u.dot(w) + 1.0) < 1e-6)
        return -2;

    const Vector3 h = normalize((u + w) / 2.0);
    // m is the cosine of half the corner angle. With a right angle, legs 10 and 4 and radius 6,
    // rmax is 4, so used is 4 and the tangent points lie k * m = 4 from the corner, at the end of
    // the shorter leg.
    const double m = u.dot(h);
    const double rmax =
        std::fabs(m) >= 1e-6 ? std::sqrt((1.0 - m * m) * shorter * shorter / (m * m)) : shorter;
    const double used = std::fabs(radius) <= rmax ? radius : rmax;
    const double k = used / std::sqrt(1.0 - m * m);
    m_centre = Point3(corner + h * k);
    const Point3 t1(corner + u * (k * m));
    const Point3 t2(corner + w * (k * m));
    m_radius = used;

    double a1 = std::atan2(t1.y - m_centre.y, t1.x - m_centre.x);
    if (a1 < 0.0)
        a1 += 2.0 * kPi;
    double a2 = std::atan2(t2.y - m_centre.y, t2.x - m_centre.x);
    if (a2 < 0.0)
        a2 += 2.0 * kPi;
    m_start = a1;
    double sweep = a2 - a1;
    // A fillet turns by less than half a circle, so a larger difference means that the angles
    // straddle 0: 350 to 80 degrees gives -270, corrected to 90.
    if (std::fabs(sweep) > kPi)
        sweep = sweep < 0.0 ? sweep + 2.0 * kPi : sweep - 2.0 * kPi;
    m_sweep = sweep;
    // Without a frame argument the arc keeps the frame it already had.
    if (frame)
        m_frame = *frame;
    return 0;
}

Point3 CircularArc::getPointAt(double t) const
{
    const double theta = m_start + m_sweep * t;
    const Point3 local(m_centre.x + m_radius * std::cos(theta), m_centre.y + m_radius * std::sin(theta),
                       m_centre.z);
    return m_frame.toWorldPoint(local);
}

Vector3 CircularArc::getTangentAt(double t) const
{
    const double theta = m_start + m_sweep * t;
    // This is the derivative by angle; multiply by the sweep to get the derivative by t.
    return m_frame.toWorldVector(Vector3(-m_radius * std::sin(theta), m_radius * std::cos(theta), 0.0));
}

double CircularArc::getLength() const
{
    return std::fabs(m_radius * m_sweep);
}

void CircularArc::samplePoints(int n, PointVector& out, const std::vector<double>* parameters) const
{
    if (std::fabs(m_radius) < 1e-6)
        return;
    std::vector<double> own;
    if (!parameters)
    {
        // One point, or a zero sweep, would divide by zero: their parameters are 0 and i / (n - 1).
        for (int i = 0; i < n; ++i)
            own.push_back(n < 2 ? 0.0
                                : (m_sweep != 0.0 ? i * (m_sweep / (n - 1)) / m_sweep : double(i) / (n - 1)));
        parameters = &own;
    }
    // A negative n also stops here, as no list can have that size, while n = 0 with no parameters
    // passes and leaves out with no points.
    if (static_cast<int>(parameters->size()) != n)
        return;
    out.resize(0);
    out.resize(n);
    for (int i = 0; i < n; ++i)
        out.getPoint(i) = getPointAt((*parameters)[static_cast<std::size_t>(i)]);
}

double filletCorner(const Point3& P, const Point3& Q, const Point3& R, double radius, LineSegment* first,
                    CircularArc* arc, LineSegment* second, const CoordinateFrame* frame)
{
    CircularArc own;
    CircularArc& target = arc ? *arc : own;
    // The segments share Q exactly, so -1 does not come back. For a straight corner both tangent
    // points stay at Q, and the pieces are simply P-Q and Q-R.
    const int code = target.initFillet(LineSegment(P, Q), LineSegment(Q, R), radius, frame);
    Point3 t1 = Q, t2 = Q;
    if (code != -2)
    {
        t1 = target.getPointAt(0.0);
        t2 = target.getPointAt(1.0);
    }
    if (first)
        *first = LineSegment(P, t1);
    if (second)
        *second = LineSegment(t2, R);
    return target.getRadius();
}

} // namespace KTV
