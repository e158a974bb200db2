/*
 * Builds a closed margin curve from parameters as three periodic splines, for x, z and height,
 * over one angle that runs from -1 to 1: 0 is facial, 0.5 right, -0.5 left, and both ends are
 * lingual. recompute fills the splines from NURBS curves or from an ellipse, then derives the
 * cached landmarks, sample points, extremes and length that the getters hand out. The free
 * functions work on plain point lists or go the other way, fitting parameters to given landmarks.
 * Heights count downwards, so a positive height becomes a negative y.
 */
#include "design/models/Margin.h"

#include "data/records/TransformParameters.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/curves/Polyline.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numeric>
#include <sstream>

namespace KTV
{

namespace
{

const char* const kClassName = "Margin";
const double kPi = 3.14159265358979323846;

// a wrapped into [-1, 1] by one period.
double wrapAngle(double a)
{
    // For example, 0.99 + 0.02 = 1.01 becomes -0.99, just past the lingual seam. A single period
    // is added or removed, so the input must lie within -3 and 3.
    if (a < -1.0)
        return a + 2.0;
    if (a > 1.0)
        return a - 2.0;
    return a;
}

// Sorts the three lists together by ascending first list, keeping the order of equal keys.
void sortTogether(std::vector<double>& angles, std::vector<double>& xs, std::vector<double>& zs)
{
    // Sorting indices instead of values lets one permutation move all three lists, so each x and z
    // stays with its angle. xs and zs must be at least as long as angles.
    std::vector<std::size_t> order(angles.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&angles](std::size_t a, std::size_t b) { return angles[a] < angles[b]; });
    std::vector<double> a2, x2, z2;
    for (std::size_t i : order)
    {
        a2.push_back(angles[i]);
        x2.push_back(xs[i]);
        z2.push_back(zs[i]);
    }
    angles.swap(a2);
    xs.swap(x2);
    zs.swap(z2);
}

// n points at equal parameter steps over the closed degree-2 curve through points (closed by
// repeating the first point). Points that all coincide make no curve: n copies of that point.
std::vector<Point3> sampleClosedCurve(std::vector<Point3> points, int n)
{
    // The list must not be empty, because front() is read here. It was taken by value, so the
    // added closing point does not reach the caller.
    points.push_back(points.front());
    const InterpolatedCurve curve(2, PointVector(points), true, nullptr, nullptr);
    if (curve.getNumberOfKnots() == 0)
        return std::vector<Point3>(static_cast<std::size_t>(std::max(n, 0)), points.front());
    const double t0 = curve.getStartParameter();
    const double t1 = curve.getEndParameter();
    std::vector<Point3> out;
    // i stops short of n, so the closing point is not returned twice: n = 4 samples the fractions
    // 0, 0.25, 0.5 and 0.75.
    for (int i = 0; i < n; ++i)
        out.push_back(curve.evaluate(t0 + (static_cast<double>(i) / n) * (t1 - t0)));
    return out;
}

// Replaces spline by the periodic spline through the samples; false when it cannot be computed.
bool fitPeriodic(const std::vector<double>& angles, const std::vector<double>& values,
                 std::unique_ptr<CubicSpline>& spline)
{
    // The old spline is replaced before the outcome is known, so after a failure the pointer holds
    // the new, unsolved spline and not null.
    spline = std::make_unique<CubicSpline>(angles, values, 1);
    return spline->computeCoefficients() == 0;
}

// Makes azimuths on both sides of the 0/360 seam comparable: 350 stays and 10 becomes 370, so
// their difference is 20 and not -340.
double raiseBelow180(double az)
{
    return az < 180.0 ? az + 360.0 : az;
}

} // namespace

Margin::Margin(int pointCount)
    : ModelBase(0), m_logger(std::make_shared<Logger>("morvane.models.margin")), m_pointCount(pointCount)
{
}

// Defined here, where the curve and spline types held by unique_ptr are complete, as their
// deletion requires.
Margin::~Margin() = default;

int Margin::update()
{
    return updateLocked(*m_logger, kClassName);
}

bool Margin::needsUpdate()
{
    return parameters.isModified() || transformChanged();
}

// needsUpdate takes no lock of its own, so the flags and the values are read here under one hold
// of the mutex. A pending change counts as a difference even when the values equal the copy.
bool Margin::changedSince(const MarginParameters& copy)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    return needsUpdate() || parameters != copy;
}

// Like the getters that follow, returns by value a point that recompute has cached, read inside
// accessUpdated.
Point3 Margin::getFacialPoint()
{
    return accessUpdated(*m_logger, kClassName, [this] { return m_facialPoint; });
}

Point3 Margin::getFacialLocationPoint()
{
    return accessUpdated(*m_logger, kClassName, [this] { return m_facialLocationPoint; });
}

Point3 Margin::getLingualPoint()
{
    return accessUpdated(*m_logger, kClassName, [this] { return m_lingualPoint; });
}

Point3 Margin::getLeftPoint()
{
    return accessUpdated(*m_logger, kClassName, [this] { return m_leftPoint; });
}

Point3 Margin::getRightPoint()
{
    return accessUpdated(*m_logger, kClassName, [this] { return m_rightPoint; });
}

Point3 Margin::getLeftPapillaPoint()
{
    return accessUpdated(*m_logger, kClassName, [this] { return m_leftPapillaPoint; });
}

Point3 Margin::getRightPapillaPoint()
{
    return accessUpdated(*m_logger, kClassName, [this] { return m_rightPapillaPoint; });
}

Point3 Margin::getLeftmostPoint()
{
    return accessUpdated(*m_logger, kClassName, [this] { return m_leftmostPoint; });
}

Point3 Margin::getRightmostPoint()
{
    return accessUpdated(*m_logger, kClassName, [this] { return m_rightmostPoint; });
}

// Angles follow the spline domain of -1 to 1, so 0.5 gives the same position as getRightPoint.
Point3 Margin::getPointAtAngle(double a)
{
    return accessUpdated(*m_logger, kClassName, [this, a] { return computePointAtAngle(a); });
}

Point3 Margin::getCentroid()
{
    return accessUpdated(*m_logger, kClassName,
                         [this]
                         {
                             // This is the plain mean of the samples, so densely sampled stretches
                             // weigh more. Without samples the result is the origin.
                             Triplet sum(0.0, 0.0, 0.0);
                             for (const Point3& p : m_marginPoints)
                                 sum += p;
                             if (!m_marginPoints.empty())
                                 sum /= static_cast<double>(m_marginPoints.size());
                             return Point3(sum);
                         });
}

void Margin::getLowestAndHighestPoints(Point3& low, Point3& high)
{
    accessUpdated(*m_logger, kClassName,
                  [&]
                  {
                      // Without samples, low and high keep whatever the caller put in them.
                      if (m_marginPoints.empty())
                          return 0;
                      // Both start from the first sample, and the strict comparisons keep the
                      // earlier of two samples at equal height.
                      low = high = m_marginPoints.front();
                      for (const Point3& p : m_marginPoints)
                      {
                          if (p.y < low.y)
                              low = p;
                          if (p.y > high.y)
                              high = p;
                      }
                      return 0;
                  });
}

void Margin::getMarginPoints(std::vector<Point3>& out, const XForm& m)
{
    out.clear();
    accessUpdated(*m_logger, kClassName,
                  [&]
                  {
                      for (const Point3& p : m_marginPoints)
                          out.push_back(m.transformPoint(p));
                      return 0;
                  });
}

Point3 Margin::getTransformedFacialPoint(const XForm& m)
{
    return m.transformPoint(getFacialPoint());
}

Point3 Margin::getTransformedLeftPoint(const XForm& m)
{
    return m.transformPoint(getLeftPoint());
}

Point3 Margin::getTransformedLingualPoint(const XForm& m)
{
    return m.transformPoint(getLingualPoint());
}

Point3 Margin::getTransformedRightPoint(const XForm& m)
{
    return m.transformPoint(getRightPoint());
}

// Estimates the direction from the cached point and two spline points 0.02 to either side. It
// holds the mutex itself and does not go through accessUpdated, so the splines must have been
// built by an earlier update.
Vector3 Margin::getFacialLocationNormal()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    const double a = parameters.getLocFacial();
    return marginNormal(computePointAtAngle(wrapAngle(a - 0.02)), m_facialLocationPoint,
                        computePointAtAngle(wrapAngle(a + 0.02)));
}

Vector3 Margin::getLeftPapillaNormal()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    // Both papilla locations are stored as positive numbers, and the left side has negative
    // angles, hence the sign. The right papilla uses its location as it stands.
    const double a = -parameters.getLeftPapilla().getLoc();
    return marginNormal(computePointAtAngle(wrapAngle(a - 0.02)), m_leftPapillaPoint,
                        computePointAtAngle(wrapAngle(a + 0.02)));
}

Vector3 Margin::getRightPapillaNormal()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    const double a = parameters.getRightPapilla().getLoc();
    return marginNormal(computePointAtAngle(wrapAngle(a - 0.02)), m_rightPapillaPoint,
                        computePointAtAngle(wrapAngle(a + 0.02)));
}

Vector3 Margin::getLingualNormal()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    // The lingual point sits on the seam between 1 and -1, so its neighbours in running order are
    // 0.98 before it and -0.98 after it.
    return marginNormal(computePointAtAngle(0.98), m_lingualPoint, computePointAtAngle(-0.98));
}

// Evaluates the three splines at one angle. A missing spline is logged and leaves its coordinate
// at 0, so callers get a point in any case. It takes no lock, which lets recompute and the normal
// getters call it while the mutex is held.
Point3 Margin::computePointAtAngle(double a)
{
    double x = 0.0, y = 0.0, z = 0.0, d = 0.0;
    const char* const message = "Margin::computePointAtAngle invalid spline evaluation";
    if (!m_xSpline || m_xSpline->evaluate(a, x, d) != 0)
        m_logger->error(message);
    if (!m_profileSpline || m_profileSpline->evaluate(a, y, d) != 0)
        m_logger->error(message);
    if (!m_zSpline || m_zSpline->evaluate(a, z, d) != 0)
        m_logger->error(message);
    // The spline holds heights that count downwards: a height of 2 lies at y = -2.
    return Point3(x, -y, z);
}

// Expresses the present margin in a frame tilted to the two given angles. The landmarks are placed
// in space with the current transform, then fitMarginParameters reads widths, heights, papilla
// locations and centre back from them in the tilted frame. The object's own parameters stay as
// they are; results go to the two output arguments.
void Margin::computeFromParameters(double angleFl, double angleMd, MarginParameters& outMargin,
                                   TransformParameters& outTransform)
{
    outMargin = parameters;
    if (TransformParameters* source = getTransformSource())
        outTransform = *source;
    else
        outTransform = getTransformCopy();

    Transformer t;
    makePoiTransform(outTransform.getCenterFl(), outTransform.getCenterMd(), outTransform.getAngleFl(),
                     outTransform.getAngleMd(), t);
    const XForm m(t);
    // The four main landmarks come straight from widths and heights: facial lies towards -z,
    // lingual towards +z, left towards -x and right towards +x. Only the papilla points are taken
    // from the computed curve.
    const Point3 facial =
        m.transformPoint(Point3(0.0, -outMargin.getHeightFacial(), -outMargin.getWidthFl() / 2.0));
    const Point3 lingual =
        m.transformPoint(Point3(0.0, -outMargin.getHeightLingual(), outMargin.getWidthFl() / 2.0));
    const Point3 left =
        m.transformPoint(Point3(-outMargin.getWidthMd() / 2.0, -outMargin.getHeightLeft(), 0.0));
    const Point3 right =
        m.transformPoint(Point3(outMargin.getWidthMd() / 2.0, -outMargin.getHeightRight(), 0.0));
    const Point3 leftPapilla = m.transformPoint(getLeftPapillaPoint());
    const Point3 rightPapilla = m.transformPoint(getRightPapillaPoint());

    outTransform.setAngleFl(angleFl);
    outTransform.setAngleMd(angleMd);
    Transformer moved;
    // The old centre only serves to place the tilted frame. The fit then overwrites it in
    // outTransform.
    makePoiTransform(outTransform.getCenterFl(), outTransform.getCenterMd(), angleFl, angleMd, moved);
    fitMarginParameters(moved, facial, lingual, left, right, leftPapilla, rightPapilla, outMargin,
                        outTransform);
}

void Margin::resamplePoints(std::vector<Point3>& points, double factor)
{
    // Adding 0.5 before the cast rounds to the nearest count: 10 points at a factor of 0.25 give
    // 2.5 + 0.5 = 3.
    const int n = static_cast<int>(static_cast<double>(points.size()) * factor + 0.5);
    resamplePolyline(points, n);
    validateMarginPoints(points, n);
}

// Rebuilds everything that is derived from the parameters. The order matters: each spline step
// reads the curve made before it, the landmarks need all three splines, and the extremes and the
// length need the sample points.
void Margin::recompute()
{
    if (!elliptic)
    {
        computeContourCurve();
        computeProfileCurve();
        computeContourSplines();
        computeProfileSpline();
    }
    else
    {
        computeEllipseSplines();
        computeEllipseProfileSpline();
    }

    m_facialPoint = computePointAtAngle(0.0);
    m_lingualPoint = computePointAtAngle(-1.0);
    m_facialLocationPoint = computePointAtAngle(parameters.getLocFacial());
    m_leftPoint = computePointAtAngle(-0.5);
    m_leftPapillaPoint = computePointAtAngle(-parameters.getLeftPapilla().getLoc());
    m_rightPoint = computePointAtAngle(0.5);
    m_rightPapillaPoint = computePointAtAngle(parameters.getRightPapilla().getLoc());

    // A flat margin takes its plane from the facial, left and right points, so those must be set
    // before this call.
    computeMarginPoints();
    computeExtremePoints();
    computeLength();
}

void Margin::clearChanges()
{
    parameters.setModified(false);
    parameters.getLeftPapilla().setModified(false);
    parameters.getRightPapilla().setModified(false);
}

void Margin::computeContourCurve()
{
    const MarginParameters& p = parameters;
    // Maps the bias from [-1, 1] to [0, 1] to slide the two side control points along z: a bias of
    // 0 puts them at z = 0, and a bias of 1 at z = -1, the facial edge.
    const double f = (p.getContourFaceBias() + 1.0) / 2.0;
    const std::vector<Point4> corners = {
        Point4(1.0, 0.0, 1.0, p.getContourLingRightWeight()),  Point4(0.0, 0.0, 1.0, 1.0),
        Point4(-1.0, 0.0, 1.0, p.getContourLingLeftWeight()),  Point4(-1.0, 0.0, 1.0 - 2.0 * f, 1.0),
        Point4(-1.0, 0.0, -1.0, p.getContourFaceLeftWeight()), Point4(0.0, 0.0, -1.0, 1.0),
        Point4(1.0, 0.0, -1.0, p.getContourFaceRightWeight()), Point4(1.0, 0.0, 1.0 - 2.0 * f, 1.0),
    };
    std::vector<Point4> controlPoints = corners;
    // Repeating the first three of the eight control points, together with evenly spaced knots,
    // closes the cubic smoothly.
    controlPoints.insert(controlPoints.end(), corners.begin(), corners.begin() + 3);
    std::vector<double> knots;
    // Eleven control points of degree 3 need 11 + 3 + 1 = 15 knots. Shifting by 3 puts the usable
    // range at exactly 0 to 1, from knot 3 to knot 11.
    for (int k = 0; k <= 14; ++k)
        knots.push_back((k - 3) / 8.0);
    m_contourCurve = std::make_unique<NurbsCurve>(3, knots, controlPoints);
}

// Samples the contour and turns each point into an angle with its x and z. The angle is taken on
// the unit shape, before scaling by the half widths, so a change of width does not move points
// along the angle axis.
void Margin::computeContourSplines()
{
    const int n = m_pointCount;
    const double halfFl = parameters.getWidthFl() / 2.0;
    const double halfMd = parameters.getWidthMd() / 2.0;
    // The lingual point is set exactly at -1 and again at 1 instead of being sampled, so the
    // periodic splines get equal values at both ends.
    std::vector<double> angles{-1.0}, xs{0.0}, zs{halfFl};
    for (int i = 1; i < n; ++i)
    {
        const Point3 p = m_contourCurve->evaluate(static_cast<double>(i) / n);
        const double d = Vector3(p).angle(Vector3(0.0, 0.0, 1.0));
        // d is the angle away from lingual, and the sign of x picks the side: (-1, 0, 0) has d =
        // 90 and gives -0.5, (1, 0, 0) gives 0.5, and the facial direction has d = 180 and gives
        // 0.
        angles.push_back(p.x > 0.0 ? 1.0 - d / 180.0 : d / 180.0 - 1.0);
        xs.push_back(p.x * halfMd);
        zs.push_back(p.z * halfFl);
    }
    angles.push_back(1.0);
    xs.push_back(0.0);
    zs.push_back(halfFl);
    sortTogether(angles, xs, zs);
    fitContourSplines(angles, xs, zs);
}

void Margin::fitContourSplines(const std::vector<double>& angles, const std::vector<double>& xs,
                               const std::vector<double>& zs)
{
    // Both fits run even if the first one fails, so each failure gets its own log entry.
    if (!fitPeriodic(angles, xs, m_xSpline))
        markFailure("Margin::computeContourSplines invalid X spline");
    if (!fitPeriodic(angles, zs, m_zSpline))
        markFailure("Margin::computeContourSplines invalid Z spline");
}

void Margin::markFailure(const std::string& message)
{
    m_logger->error(message);
    // The violation text is set only while the margin still counts as valid, so the first failure
    // is the one that remains; later ones are just logged.
    if (valid)
        setViolationText(message);
    valid = false;
}

// Samples the ellipse at even angle steps: n = 4 gives -1, -0.5, 0, 0.5 and 1. No angle has to be
// worked out from a point, since the ellipse takes it as input.
void Margin::computeEllipseSplines()
{
    const int n = m_pointCount;
    std::vector<double> angles, xs, zs;
    auto add = [&](double a)
    {
        const Point3 p = ellipsePointAtAngle(a);
        angles.push_back(a);
        xs.push_back(p.x);
        zs.push_back(p.z);
    };
    add(-1.0);
    for (int i = 1; i < n; ++i)
        add(-1.0 + 2.0 * i / n);
    add(1.0);
    sortTogether(angles, xs, zs);
    fitContourSplines(angles, xs, zs);
}

Point3 Margin::ellipsePointAtAngle(double a)
{
    const double r = ellipseRotation;
    // The offset of 3π/2 lines the ellipse up with the margin's angles. With no rotation, a = 0
    // gives sin = -1 and so the facial point, and a = 0.5 gives cos = 1 and so the right point.
    const double theta = kPi * a + 3.0 * kPi / 2.0 - r;
    const Vector3 v(std::cos(theta) * parameters.getWidthMd() / 2.0, 0.0,
                    std::sin(theta) * parameters.getWidthFl() / 2.0);
    return Point3(v.rotateAboutAxis(Vector3(0.0, -1.0, 0.0), r));
}

// Builds the height profile as a plane curve with the angle in x and the height in y. Each
// landmark has two neighbours at its own height, half a width to either side, which makes the
// curve level there. A left papilla at 0.5 with a width of 0.2 takes the angles -0.6, -0.5 and
// -0.4.
void Margin::computeProfileCurve()
{
    const MarginParameters& p = parameters;
    const PapillaParameters& l = p.getLeftPapilla();
    const PapillaParameters& r = p.getRightPapilla();
    const double hf = p.getHeightFacial(), hl = p.getHeightLingual();
    const double hLeft = p.getHeightLeft(), hRight = p.getHeightRight();
    const double loc = p.getLocFacial(), wf = p.getWidthFacial(), wl = p.getWidthLingual();
    const std::vector<Point4> controlPoints = {
        Point4(-1.0, hl, 0.0, 1.0),
        Point4(wl / 2.0 - 1.0, hl, 0.0, l.getWeightLing()),
        Point4(-l.getLoc() - l.getWidth() / 2.0, hLeft, 0.0, l.getWeightLingPap()),
        Point4(-l.getLoc(), hLeft, 0.0, 1.0),
        Point4(l.getWidth() / 2.0 - l.getLoc(), hLeft, 0.0, l.getWeightFacePap()),
        Point4(loc - wf / 2.0, hf, 0.0, l.getWeightFace()),
        Point4(loc, hf, 0.0, 1.0),
        Point4(loc + wf / 2.0, hf, 0.0, r.getWeightFace()),
        Point4(r.getLoc() - r.getWidth() / 2.0, hRight, 0.0, r.getWeightFacePap()),
        Point4(r.getLoc(), hRight, 0.0, 1.0),
        Point4(r.getLoc() + r.getWidth() / 2.0, hRight, 0.0, r.getWeightLingPap()),
        Point4(1.0 - wl / 2.0, hl, 0.0, r.getWeightLing()),
        Point4(1.0, hl, 0.0, 1.0),
    };
    const double s = 1.0 / 8.0;
    // The knots doubled at 1/4, 1/2 and 3/4 make this degree-2 curve pass exactly through the left
    // papilla, the facial location and the right papilla. The tripled end knots do the same for
    // the lingual point at both ends.
    const std::vector<double> knots = {0.0,     0.0,     0.0,     s,       2.0 * s, 2.0 * s, 3.0 * s, 4.0 * s,
                                       4.0 * s, 5.0 * s, 6.0 * s, 6.0 * s, 7.0 * s, 1.0,     1.0,     1.0};
    m_profileCurve = std::make_unique<NurbsCurve>(2, knots, controlPoints);
}

// Turns the profile curve into a spline of height over angle. It first finds the curve parameter
// u0 where the angle is 0 and then samples either side of it separately, so one sample falls on
// the facial point. computeMarginPoints relies on that sample being the middle entry.
void Margin::computeProfileSpline()
{
    const int n = m_pointCount;
    const double step = 1.0 / n;
    double u0 = 0.0;
    bool found = false;
    double previous = 0.0;
    for (int i = 0; i < n && !found; ++i)
    {
        const double u = i * step;
        const double angle = m_profileCurve->evaluate(u).x;
        if (std::fabs(angle) < 1e-6)
        {
            u0 = u;
            found = true;
        }
        else if (i > 0 && previous < 0.0 && angle > 0.0)
        {
            // A straight line between the two samples gives a first estimate: from -0.1 to 0.3
            // over a step of 0.01, the zero lies 0.0025 past the earlier sample. The search below
            // refines it, and the estimate stands if that search fails.
            u0 = (u - step) - previous * step / (angle - previous);
            double refined = u0;
            if (m_profileCurve->findParameterForCoordinate(0.0, 0, u - step, u, 1e-6, refined))
                u0 = refined;
            found = true;
        }
        previous = angle;
    }
    // With no crossing found, u0 stays 0 and the sampling still goes ahead after the log entry.
    if (!found)
        m_logger->error("Margin::computeProfileSpline invalid  spline");

    const int m = n / 2;
    std::vector<double> angles, heights;
    auto sample = [&](double u)
    {
        const Point3 p = m_profileCurve->evaluate(u);
        angles.push_back(p.x);
        heights.push_back(p.y);
    };
    for (int i = 0; i < m; ++i)
        sample(i * u0 / m);
    for (int i = 0; i < m; ++i)
        sample(u0 + i * (1.0 - u0) / m);
    // The closing entry repeats the first height, because a periodic spline needs equal values at
    // -1 and 1. In total there are 2m + 1 entries, with index m at u0.
    angles.push_back(1.0);
    heights.push_back(heights.empty() ? 0.0 : heights.front());
    fitProfileSpline(angles, heights);
}

void Margin::fitProfileSpline(const std::vector<double>& angles, const std::vector<double>& heights)
{
    if (!fitPeriodic(angles, heights, m_profileSpline))
        markFailure("Margin::computeProfileSpline invalid Y spline");
}

void Margin::computeEllipseProfileSpline()
{
    const int m = m_pointCount / 2;
    const double r = ellipseRotation;
    const double hf = parameters.getHeightFacial(), hl = parameters.getHeightLingual();
    // The sine blends the two heights. Without rotation, angle 0 gives hf, both ends give hl, and
    // 0.5 gives their mean: 1 and 3 make 2.
    auto height = [&](double a)
    { return hf + (hl - hf) * (std::sin(kPi * a + 3.0 * kPi / 2.0 - r) + 1.0) / 2.0; };
    std::vector<double> angles, heights;
    for (int i = 0; i < m; ++i)
    {
        angles.push_back(-1.0 + static_cast<double>(i) / m);
        heights.push_back(height(angles.back()));
    }
    // The second half starts at exactly 0, which gives this list the same layout as the one from
    // computeProfileSpline, with the facial entry in the middle.
    for (int i = 0; i < m; ++i)
    {
        angles.push_back(static_cast<double>(i) / m);
        heights.push_back(height(angles.back()));
    }
    angles.push_back(1.0);
    heights.push_back(heights.empty() ? 0.0 : heights.front());
    fitProfileSpline(angles, heights);
}

// Fills the sample points and, in step with them, their angles. Heights are read straight from the
// profile spline's own entries, while x and z are evaluated at the same angles.
void Margin::computeMarginPoints()
{
    m_marginPoints.clear();
    pointAngles.clear();
    if (!m_profileSpline)
        return;

    const bool flat = parameters.getFlatMargin() != 0;
    const Plane4 plane = flat ? Plane4(m_facialPoint, m_rightPoint, m_leftPoint) : Plane4();
    // Projection runs along the vertical, so it is used only when the plane's normal has a clear
    // downward part. A near-vertical plane would have no usable intersection.
    const bool project = flat && plane.getNormal().dot(Vector3(0.0, -1.0, 0.0)) > 1e-6;

    const std::vector<double>& angles = m_profileSpline->getX();
    const std::vector<double>& heights = m_profileSpline->getY();
    // With 2k + 1 entries, k is the middle one and should hold angle 0. A mismatch is logged and
    // does not stop the loop below.
    const std::size_t k = angles.size() / 2;
    if (angles.empty() || angles[0] != -1.0 || std::fabs(angles[k]) > 1e-4)
    {
        std::ostringstream message;
        message << "Margin::computeMarginPoints assertion fails on angle parameterization; Value: "
                << std::setprecision(35) << (angles.empty() ? 0.0 : angles[k]);
        m_logger->error(message.str());
    }

    const char* const evaluationError = "Margin::computePointAtAngle invalid spline evaluation";
    auto add = [&](std::size_t index)
    {
        const double a = angles[index];
        double x = 0.0, z = 0.0, d = 0.0;
        if (!m_xSpline || m_xSpline->evaluate(a, x, d) != 0)
            m_logger->error(evaluationError);
        if (!m_zSpline || m_zSpline->evaluate(a, z, d) != 0)
            m_logger->error(evaluationError);
        Point3 point(x, -heights[index], z);
        // Keeps x and z and changes only the height, by meeting the plane with the vertical line
        // through the point.
        if (project)
            point = plane.intersect(Line(Vector3(0.0, -1.0, 0.0), Point3(x, 0.0, z)));
        m_marginPoints.push_back(point);
        pointAngles.push_back(a);
    };
    // The list starts at the facial point, runs over the right side to lingual and returns over
    // the left side. The last entry, 2k, is left out because it repeats the lingual entry at index
    // 0.
    for (std::size_t i = k; i < 2 * k; ++i)
        add(i);
    for (std::size_t i = 0; i < k; ++i)
        add(i);
}

void Margin::computeExtremePoints()
{
    // Starting at 0 limits each search to its own side of the centre. If no sample lies on a side,
    // that side keeps its previous angle.
    double maxX = 0.0, minX = 0.0;
    for (std::size_t i = 0; i < m_marginPoints.size() && i < pointAngles.size(); ++i)
    {
        const double x = m_marginPoints[i].x;
        if (x > 0.0 && x > maxX)
        {
            maxX = x;
            m_rightmostAngle = pointAngles[i];
        }
        if (x < 0.0 && x < minX)
        {
            minX = x;
            m_leftmostAngle = pointAngles[i];
        }
    }
    m_leftmostPoint = computePointAtAngle(m_leftmostAngle);
    m_rightmostPoint = computePointAtAngle(m_rightmostAngle);
}

// Adds up the distances between successive samples and notes how far along the curve it passes
// from one side of an axis to the other. Samples run from facial over the right, so z turns
// positive on the right (entry 2), x turns negative at lingual (entry 0) and z turns negative on
// the left (entry 1).
void Margin::computeLength()
{
    double s = 0.0;
    double fractions[3] = {0.0, 0.0, 0.0};
    // Interpolates within the segment: from -1 to 3 over a length of 2, the zero lies 0.5 past s.
    // It reads s by reference, so it must run before the segment is added.
    auto crossing = [&s](double from, double to, double segment)
    { return from == to ? s : s + segment * (0.0 - from) / (to - from); };
    for (std::size_t i = 0; i + 1 < m_marginPoints.size(); ++i)
    {
        const Point3& p = m_marginPoints[i];
        const Point3& q = m_marginPoints[i + 1];
        const double segment = p.distance(q);
        if (p.z <= 0.0 && q.z >= 0.0)
            fractions[2] = crossing(p.z, q.z, segment);
        else if (p.z >= 0.0 && q.z <= 0.0)
            fractions[1] = crossing(p.z, q.z, segment);
        else if (p.x >= 0.0 && q.x <= 0.0)
            fractions[0] = crossing(p.x, q.x, segment);
        s += segment;
    }
    length = s;
    // Crossings become fractions of the total length. The check avoids dividing by zero when there
    // is no length.
    for (int i = 0; i < 3; ++i)
        crossingFractions[i] = s > 0.0 ? fractions[i] / s : fractions[i];
}

// Gives the unit direction that is perpendicular to the curve at point and as close to straight
// down as possible. On a level stretch it is (0, -1, 0); where the curve climbs at 45 degrees
// along x it is about (0.707, -0.707, 0). The result is a zero vector if the curve doubles back on
// itself or runs vertically.
Vector3 marginNormal(const Point3& prev, const Point3& point, const Point3& next)
{
    auto unitOrZero = [](Vector3 v)
    { return v.length() > 1e-6 ? v.getNormalized() : Vector3(0.0, 0.0, 0.0); };
    // Both legs are scaled to unit length before averaging, so a distant neighbour does not
    // outweigh a close one.
    const Vector3 u1 = unitOrZero(Vector3(prev, point));
    const Vector3 u2 = unitOrZero(Vector3(point, next));
    Vector3 t = (u1 + u2) / 2.0;
    if (t.length() <= 1e-6)
        return Vector3(0.0, 0.0, 0.0);
    t.normalize();
    const Vector3 down(0.0, -1.0, 0.0);
    // point + down projected onto the plane through point with normal t, minus point.
    const Vector3 v = down - t * down.dot(t);
    return unitOrZero(v);
}

void computeMarginNormals(const std::vector<Point3>& points, std::vector<Vector3>& out)
{
    out.clear();
    const std::size_t n = points.size();
    // Adding n before subtracting 1 keeps the unsigned index from going below zero: with 4 points,
    // the first one takes index 3 as its predecessor.
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(marginNormal(points[(i + n - 1) % n], points[i], points[(i + 1) % n]));
}

void resamplePolyline(std::vector<Point3>& points, int n)
{
    // sampleClosedCurve reads the first point, so an empty list has to stop here.
    if (points.empty())
        return;
    points = sampleClosedCurve(points, n);
}

// Drops points that turn back or leap when seen from the centroid, then resamples the rest through
// a closed curve. Lists outside 4 to 2000 points, or a disabled setting, leave the input as it is.
void validateMarginPoints(std::vector<Point3>& points, int count)
{
    if (points.size() < 4 || points.size() > 2000 || !Config::getBool("Model", "ValidateMarginPoints"))
        return;

    Polyline polyline(points, true);
    polyline.updateClosure();
    polyline.open();
    const Point3 centre = polyline.getCentroid();
    const int target = count >= 1 && count <= 1999 ? count : polyline.size();

    const int d = static_cast<int>(points.size());
    // The index is clamped because the opened polyline can hold fewer points than the input list.
    auto pointAt = [&polyline](int i) { return polyline.getPoint(std::min(i, polyline.size() - 1)); };
    std::vector<double> az(static_cast<std::size_t>(d));
    for (int i = 0; i < d; ++i)
    {
        Point3 p = pointAt(i);
        // Levelling the point with the centroid makes its azimuth depend on x and z alone. Below,
        // z and x are passed as the first two components, so the reference direction is -z, the
        // facial side.
        p.y = centre.y;
        const Vector3 v = Vector3(centre, p).getNormalized();
        az[static_cast<std::size_t>(i)] = Vector3(-1.0, 0.0, 0.0).angleXY(Vector3(v.z, v.x, 0.0));
    }

    const double s = 360.0 / d;
    // With 100 points the mean step s is 3.6 degrees and jump is 36. With 20 points s is 18, and
    // jump rises to 180.
    const double jump = std::max(36.0, 10.0 * s);
    std::vector<bool> increasing(static_cast<std::size_t>(d), false);
    auto flagStep = [&](int i, int previous)
    {
        const double a = az[static_cast<std::size_t>(i)], b = az[static_cast<std::size_t>(previous)];
        if (!(b > 0.0))
            return;
        double step = a - b;
        // A step this large is taken as a passage over the seam: from 358 to 2 the difference is
        // -356, which becomes 362 - 358 = 4 and counts as increasing.
        if (std::fabs(step) > jump)
            step = raiseBelow180(a) - raiseBelow180(b);
        increasing[static_cast<std::size_t>(i)] = step > 0.0;
    };
    for (int i = 1; i < d; ++i)
        flagStep(i, i - 1);
    flagStep(0, d - 1);
    const int setCount = static_cast<int>(std::count(increasing.begin(), increasing.end(), true));
    // The running direction is taken from the points themselves, so either sense of rotation is
    // accepted. An even split counts as decreasing.
    const bool majority = 2 * setCount > d;

    // o is the azimuth of the last point kept, starting from the end of the list because the curve
    // is closed. Dropped points do not move it, so one stray point does not shift the reference
    // for the next.
    double o = az.back();
    bool changed = false;
    std::vector<Point3> kept;
    for (int i = 0; i < d; ++i)
    {
        const double a = az[static_cast<std::size_t>(i)];
        const bool agrees = increasing[static_cast<std::size_t>(i)] == majority;
        const bool near = std::fabs(a - o) < 3.0 * s;
        const bool nearAcrossSeam =
            std::fabs(a - o) > jump && std::fabs(raiseBelow180(a) - raiseBelow180(o)) < 3.0 * s;
        if (agrees && (near || nearAcrossSeam))
        {
            kept.push_back(pointAt(i));
            o = a;
        }
        else
        {
            changed = true;
        }
    }
    // If nothing was dropped, the caller's points stay exactly as given, without resampling. They
    // also stay if four or fewer points remain.
    if (!changed || kept.size() <= 4)
        return;
    // sampleClosedCurve closes the list (a doubled closing point is dropped by the fit).
    points = sampleClosedCurve(kept, target);
}

// Reads margin parameters from landmarks placed in space. Widths, centre and papilla locations are
// measured on the frame's base plane, heights along its normal. Facial and lingual must not
// coincide in that plane, since their difference sets the main axis.
void fitMarginParameters(const Transformer& m, const Point3& facial, const Point3& lingual,
                         const Point3& left, const Point3& right, const Point3& leftPapilla,
                         const Point3& rightPapilla, MarginParameters& outMargin,
                         TransformParameters& outTransform)
{
    const XForm frame(m);
    const Point3 origin = frame.transformPoint(Point3(0.0, 0.0, 0.0));
    const Vector3 up = frame.rotate(Vector3(0.0, 1.0, 0.0)).getNormalized();
    const Plane4 plane(up, origin);
    const Point3 f = plane.project(facial), l = plane.project(lingual);
    const Point3 s1 = plane.project(left), s2 = plane.project(right);

    const Vector3 v = Vector3(f, l).getNormalized();
    // For v along +z and up along +y this gives +x, so w points from left to right.
    const Vector3 w = v.cross(-up).getNormalized();

    // Only the part along w counts, so left and right need not face each other exactly: x from -4
    // to 4 gives 8 whatever their offset along v.
    const double widthMd = std::fabs(Vector3(s1, s2).dot(w));
    const double widthFl = f.distance(l);
    outMargin.setWidthMd(widthMd);
    outMargin.setWidthFl(widthFl);

    // The four corners where the facial and lingual lines (along w) meet the side lines (along v).
    Triplet sum(0.0, 0.0, 0.0);
    // The mean of the four corners lies midway between facial and lingual along v and midway
    // between the sides along w. Sides at -4 and 6 along w put the centre at 1.
    for (const Point3* base : {&f, &l})
        for (const Point3* side : {&s1, &s2})
            sum += *base + w * Vector3(*base, *side).dot(w);
    const Point3 g(sum / 4.0);
    outTransform.setCenterMd(w.dot(g));
    outTransform.setCenterFl(v.dot(g));

    // The sign matches the stored heights: a point 2 below the plane has a height of 2.
    auto height = [&](const Point3& p) { return -Vector3(origin, p).dot(up); };
    outMargin.setHeightFacial(height(facial));
    outMargin.setHeightLingual(height(lingual));
    outMargin.setHeightLeft(height(left));
    outMargin.setHeightRight(height(right));

    auto location = [&](const Point3& papilla)
    {
        const Vector3 r(g, plane.project(papilla));
        // Dividing by the half widths turns the ellipse into a unit circle, in keeping with
        // computeContourSplines, which takes its angles before scaling. Both widths must be
        // non-zero.
        const Vector3 q = v * (r.dot(v) / (widthFl / 2.0)) + w * (r.dot(w) / (widthMd / 2.0));
        // The angle from the facial direction is unsigned, so both papillae get positive
        // locations; 90 degrees gives 0.5. The limits below keep the result strictly between 0 and
        // 1.
        double loc = q.angle(-v) / 180.0;
        if (loc <= 0.0)
            loc = 1e-4;
        else if (loc >= 1.0)
            loc = 0.9999;
        return loc;
    };
    outMargin.getLeftPapilla().setLoc(location(leftPapilla));
    outMargin.getRightPapilla().setLoc(location(rightPapilla));
}

// Goes round the margin from lingual over left, facial and right, and requires each landmark's
// flat stretch to end a gap before the next one starts. These are the same positions that
// computeProfileCurve uses for its control points. A lingual width of 0.4 ends at -0.8 and a left
// papilla at 0.5 with a width of 0.2 starts at -0.6, so the gap there may be at most 0.2.
bool checkMarginLandmarkSpacing(const MarginParameters& p, double coefficient, double maximum)
{
    const PapillaParameters& l = p.getLeftPapilla();
    const PapillaParameters& r = p.getRightPapilla();
    auto gap = [&](double h1, double h2) { return landmarkGap(coefficient, maximum, std::fabs(h1 - h2)); };
    const double tolerance = 1e-6;
    return (p.getWidthLingual() / 2.0 - 1.0) + gap(p.getHeightLingual(), p.getHeightLeft()) <=
               -(l.getLoc() + l.getWidth() / 2.0) + tolerance &&
           (l.getWidth() / 2.0 - l.getLoc()) + gap(p.getHeightFacial(), p.getHeightLeft()) <=
               p.getLocFacial() - p.getWidthFacial() / 2.0 + tolerance &&
           (p.getLocFacial() + p.getWidthFacial() / 2.0) + gap(p.getHeightFacial(), p.getHeightRight()) <=
               r.getLoc() - r.getWidth() / 2.0 + tolerance &&
           (r.getLoc() + r.getWidth() / 2.0) + gap(p.getHeightLingual(), p.getHeightRight()) <=
               1.0 - p.getWidthLingual() / 2.0 + tolerance;
}

// The required gap grows with the square root of the height difference up to a limit: a
// coefficient of 0.1 and a difference of 4 give 0.2, or 0.15 if that is the maximum. The
// difference must not be negative, which is why the caller passes an absolute value.
double landmarkGap(double coefficient, double maximum, double heightDifference)
{
    return std::min(coefficient * std::sqrt(heightDifference), maximum);
}

// Computes a downward direction perpendicular to the curve at each point, as marginNormal does,
// but takes the tangent from the chord between both neighbours, so the longer leg has more
// influence.
std::vector<Vector3> marginContourDirections(const std::vector<Point3>& points)
{
    std::vector<Vector3> out;
    const std::size_t n = points.size();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point3& prev = points[(i + n - 1) % n];
        const Point3& next = points[(i + 1) % n];
        Vector3 tangent(prev, next);
        const double length = tangent.length();
        Vector3 down(0.0, -1.0, 0.0);
        // If both neighbours coincide there is no tangent to remove, and the direction stays
        // straight down.
        if (length > 0.0)
        {
            tangent = Vector3(tangent.x / length, tangent.y / length, tangent.z / length);
            const double along = down.dot(tangent);
            down =
                Vector3(down.x - along * tangent.x, down.y - along * tangent.y, down.z - along * tangent.z);
        }
        const double size = down.length();
        // Nothing is left of the downward vector where the chord is vertical, so that point gets a
        // zero vector and the output still has one entry per point.
        out.push_back(size > 1e-12 ? Vector3(down.x / size, down.y / size, down.z / size)
                                   : Vector3(0.0, 0.0, 0.0));
    }
    return out;
}

} // namespace KTV
