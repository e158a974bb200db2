#pragma once
// Rational B-spline curve: degree, knot vector and weighted control points (positions stored
// Euclidean, weight apart). Every smooth design curve (margins, profiles, contours, fitted
// lines) is one of these or a subclass that only adds constructors. A value type: copies own
// their data and share one logger ("morvane.nurbs.nurbscurve"); evaluations take no locks.
// Parameters outside the domain never throw: each operation states what it does with them.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Point4.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <vector>

namespace KTV
{

class Logger;
class Plane4;
class PointVector;

class NurbsCurve
{
public:
    // Degree 0, no knots, no control points.
    NurbsCurve();
    // Copies the three values; nothing is validated (expected: knots = points + degree + 1).
    NurbsCurve(int degree, std::vector<double> knots, std::vector<Point4> controlPoints);
    // Chains curves end to end into one curve of the highest degree with C0 joints: a piece
    // meeting the chain with its end is reversed, a gap is bridged by a straight piece, pieces
    // of degree < 1 or without data are skipped. joinParameters (when given) receives the
    // parameter at which each piece of the chain ends.
    NurbsCurve(const std::vector<NurbsCurve>& curves, std::vector<double>* joinParameters);
    NurbsCurve(const NurbsCurve& other);
    // Takes the knots and points; other is left an empty curve of degree 0.
    NurbsCurve(NurbsCurve&& other) noexcept;
    // Copies degree, knots and points; the logger stays.
    NurbsCurve& operator=(const NurbsCurve& other);
    NurbsCurve& operator=(NurbsCurve&& other) noexcept;
    virtual ~NurbsCurve();

    int getDegree() const { return m_degree; }
    std::vector<Point4> getControlPoints() const { return m_controlPoints; }
    std::vector<double> getKnots() const { return m_knots; }
    int getNumberOfControlPoints() const { return static_cast<int>(m_controlPoints.size()); }
    int getNumberOfKnots() const { return static_cast<int>(m_knots.size()); }
    // Read-only views for the numeric code that must not copy.
    const std::vector<Point4>& controlPoints() const { return m_controlPoints; }
    const std::vector<double>& knots() const { return m_knots; }
    // U[p] and U[K - p - 1].
    double getStartParameter() const;
    double getEndParameter() const;

    // The curve point; out untouched when t lies outside [start, end] or the knots are too
    // few. A weight sum within 1e-10 of 0 leaves the unnormalised sum.
    void evaluate(double t, Point3& out) const;
    // As above starting from (0, 0, 0): outside the domain the origin.
    Point3 evaluate(double t) const;
    // evaluate(t, out) trying span (any value) first as the knot span of t; span receives the
    // span used when out is written. Callers stepping along the curve pass it back to skip
    // the span search; the point is the same either way.
    void evaluateNear(double t, Point3& out, int& span) const;
    // The point in homogeneous coordinates; above the end the last span is continued.
    Point3 evaluateDeBoor(double t) const;
    // Point and up to three derivatives (each output may be null; the highest given one sets
    // the order). t outside [U[0], U[K-1]] is moved to that end (result true) unless
    // extrapolation on that side is asked for. Weights below 1e-6 in magnitude count as 1e-6.
    // No heap use; degree at most 24.
    virtual bool evaluateWithDerivatives(double t, Point3& point, Vector3* d1, Vector3* d2, Vector3* d3,
                                         bool extrapolateBelow, bool extrapolateAbove) const;
    // out (resized to k + 1) = X(t), X'(t), ..., X^(k)(t). t within 1e-6 of an end snaps to it.
    void getDerivatives(int k, double t, std::vector<Vector3>& out) const;
    // First derivative; at the ends p / (knot span) (P1 - P0) and its mirror (positions only).
    void getTangent(double t, Vector3& out) const;
    Vector3 getTangent(double t) const;
    // (X' x X'') / |X'|^3, or zero when |X'|^3 <= 1e-6.
    Vector3 getCurvatureVector(double t) const;

    // Central difference of coordinate axis (0 x, 1 y, other z) with step h.
    double getCoordinateDerivative(double t, int axis, double h) const;
    // A parameter in [t0, t1] where coordinate axis equals value (safeguarded Newton). False
    // (t unwritten) when no sign change is found down to intervals of 0.001 or after 100 steps.
    bool findParameterForCoordinate(double value, int axis, double t0, double t1, double tolerance,
                                    double& t) const;
    // Nearest parameter and curve point to point (32 samples, then Newton steps). Always
    // writes both; true only when the 32 refinement steps were used up.
    bool findClosestParameter(const Point3& point, Point3& closest, double& t) const;
    // Length of the polyline of segments equal parameter steps over [U[0], U[K-1]].
    double getLength(int segments) const;
    // count points at equal steps over [a, b]; -1 or a value outside the open knot range
    // selects that end of the knots.
    void samplePoints(int count, PointVector& out, double a = -1.0, double b = -1.0) const;
    // Appends the parameters where 100 chords of the curve cross the plane; true when params
    // is not empty afterwards.
    bool intersectPlane(const Plane4& plane, std::vector<double>& params) const;
    // The same curve traversed backwards.
    NurbsCurve getReversed() const;

    // Inserts one knot (snapped to an existing one within 1e-6) keeping the shape; nothing
    // happens when that knot already has multiplicity p.
    void insertKnot(double u);
    void insertKnots(const std::vector<double>& values);
    // Raises the degree keeping the shape; nothing for newDegree <= degree. Old degree and
    // increase each at most 12.
    void elevateDegree(int newDegree);

protected:
    void setData(int degree, std::vector<double> knots, std::vector<Point4> controlPoints);

    std::shared_ptr<Logger> m_logger;
    int m_degree;
    std::vector<double> m_knots;
    std::vector<Point4> m_controlPoints;
};

} // namespace KTV
