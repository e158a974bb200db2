/*
 * Evaluates, measures, samples, intersects, refines and joins NURBS curves held as a degree, a
 * knot vector and control points that keep Cartesian coordinates beside their weight. Points
 * mostly come from evaluateNear, which finds the knot span, sums weighted basis functions and
 * divides by the weight sum; the span it hands back shortens the next search nearby. Derivatives
 * apply the quotient rule to those weighted sums. Knot insertion and degree raising work on
 * weight-multiplied coordinates and divide at the end. The joining constructor builds on all this,
 * reversing, bridging and raising pieces before it merges their knots.
 */
#include "geometry/nurbs/NurbsCurve.h"

#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsBasisKernels.h"
#include "geometry/nurbs/NurbsLine.h"
#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{
// Serves both as a parameter distance (snapping to knots and ends, the last Newton step) and as
// the smallest weight evaluateWithDerivatives divides by.
constexpr double kTolerance = 1e-6;
constexpr double kWeightSumTolerance = 1e-10;
// Sizes the stack buffer in evaluateWithDerivatives and matches the degree limit of
// extractBezierSegment; raising it alone would break that limit.
constexpr int kMaxFastDegree = 24;
const char* const kLoggerName = "morvane.nurbs.nurbscurve";

// One facade for every curve: a logger per object cost a log4cxx look-up per copy. Never
// destroyed, so objects outliving static destruction still hold a valid one.
const std::shared_ptr<Logger>& sharedLogger()
{
    static const auto* logger = new std::shared_ptr<Logger>(std::make_shared<Logger>(kLoggerName));
    return *logger;
}

// Exact binomial coefficient for small arguments (falling factorial over factorial).
double binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0.0;
    // The products are kept whole and divided once, so the integer division leaves no remainder:
    // binomial(5, 2) gives 20 / 2 = 10. Both products must fit a long long.
    long long num = 1, den = 1;
    for (int i = 0; i < k; ++i)
    {
        num *= (n - i);
        den *= (i + 1);
    }
    return static_cast<double>(num / den);
}

// Parameter i of count equal steps from a to b; the last is b itself, so rounding can never
// step past the end (where evaluate gives the origin).
double stepParameter(double a, double b, int i, int steps)
{
    return i == steps ? b : a + i * ((b - a) / steps);
}

struct Homogeneous
{
    double v[4];
};

// Multiplies the coordinates by the weight, so that blending four numbers linearly gives the right
// rational point. Point4 itself holds the undivided-out Cartesian position.
Homogeneous toHomogeneous(const Point4& p)
{
    const double w = p.w();
    return Homogeneous{{p.x() * w, p.y() * w, p.z() * w, w}};
}

// Inverse of toHomogeneous; the weight must not be zero, as nothing here guards the division.
Point4 fromHomogeneous(const Homogeneous& h)
{
    return Point4(h.v[0] / h.v[3], h.v[1] / h.v[3], h.v[2] / h.v[3], h.v[3]);
}

// The result is built in its own variable, so callers may store it over one of the operands, as
// elevateDegree does.
Homogeneous blend(double a, const Homogeneous& p, double b, const Homogeneous& q)
{
    Homogeneous r;
    for (int c = 0; c < 4; ++c)
        r.v[c] = a * p.v[c] + b * q.v[c];
    return r;
}

// The curve point at t in span s of degree P from its P + 1 control points C (the general
// evaluation's operations in its order).
template <int P> void pointAtSpan(int s, double t, const double* U, const Point4* C, Point3& out)
{
    double N[P + 1];
    detail::basisTriangleFixed<P>(s, t, U, N);
    double x = 0.0, y = 0.0, z = 0.0, W = 0.0;
#pragma GCC unroll 4
    for (int j = 0; j <= P; ++j)
    {
        // The weight goes into the factor once, so the coordinates can be used as stored and W
        // collects the denominator on the way.
        const double b = N[j] * C[j].w();
        x += b * C[j].x();
        y += b * C[j].y();
        z += b * C[j].z();
        W += b;
    }
    // When the weights cancel, the undivided sums are returned instead of infinities or NaN.
    if (std::fabs(W) > kWeightSumTolerance)
    {
        x /= W;
        y /= W;
        z /= W;
    }
    out.x = x;
    out.y = y;
    out.z = z;
}

// The first derivative at t in span s for degree P from the control points C[s - P .. s]:
// getDerivatives(1, t)[1] with the operations of its basis derivatives and sums in their order,
// without its tables.
template <int P> Vector3 firstDerivativeAtSpan(int s, double t, const double* U, const Point4* C)
{
    // ndu as the basis derivatives hold it: ndu[r][j] the degree-j basis value r (r <= j), ndu[j][r]
    // the knot difference of level j (r < j).
    double ndu[P + 1][P + 1];
    double left[P + 1];
    double right[P + 1];
    ndu[0][0] = 1.0;
    for (int j = 1; j <= P; ++j)
    {
        left[j] = t - U[s + 1 - j];
        right[j] = U[s + j] - t;
        double saved = 0.0;
        for (int r = 0; r < j; ++r)
        {
            // This is the width U[s + r + 1] - U[s + 1 - j + r], a knot interval that contains
            // span s. It is positive as long as the span itself is not empty, which the division
            // below relies on.
            ndu[j][r] = right[r + 1] + left[j - r];
            const double temp = ndu[r][j - 1] / ndu[j][r];
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    double D0[P + 1];
    double D1[P + 1];
    for (int r = 0; r <= P; ++r)
    {
        D0[r] = ndu[r][P];
        // A basis derivative is P times the difference of two neighbouring functions of degree P -
        // 1, each over its knot width; the first and last function have only one neighbour. For P
        // = 1 and a span of width 0.5 this gives -2 and 2.
        double acc = 0.0;
        if (r >= 1)
            acc = (1.0 / ndu[P][r - 1]) * ndu[r - 1][P - 1];
        if (r <= P - 1)
            acc += (-1.0 / ndu[P][r]) * ndu[r][P - 1];
        D1[r] = acc;
    }
    // The degree is multiplied in after the sums, not inside them, to keep the rounding equal to
    // that of getDerivatives.
    const double factor = P;
    for (int r = 0; r <= P; ++r)
        D1[r] *= factor;

    Vector3 A0(0.0, 0.0, 0.0), A1(0.0, 0.0, 0.0);
    double W0 = 0.0, W1 = 0.0;
    for (int r = 0; r <= P; ++r)
    {
        const Point4& Q = C[r];
        const double b = D0[r] * Q.w();
        A0.x += b * Q.x();
        A0.y += b * Q.y();
        A0.z += b * Q.z();
        W0 += b;
    }
    for (int r = 0; r <= P; ++r)
    {
        const Point4& Q = C[r];
        const double b = D1[r] * Q.w();
        A1.x += b * Q.x();
        A1.y += b * Q.y();
        A1.z += b * Q.z();
        W1 += b;
    }
    // Quotient rule: with A the weighted point sum and W the weight sum, the derivative is (A1 -
    // W1 times the point) / W0. The factor binomial(1, 1) is 1 and mirrors the general recurrence.
    Vector3 v0 = A0;
    const Vector3 out0 = v0 / W0;
    Vector3 v1 = A1;
    v1 -= binomial(1, 1) * W1 * out0;
    return v1 / W0;
}

} // namespace

// The empty curve: degree 0 without knots or points. Evaluating it gives the origin, and its
// length is 0.
NurbsCurve::NurbsCurve() : m_logger(sharedLogger()), m_degree(0) {}

// Takes the data as it is. The knot count is expected to be the point count plus degree plus 1,
// for example 4 points of degree 3 with 8 knots.
NurbsCurve::NurbsCurve(int degree, std::vector<double> knots, std::vector<Point4> controlPoints)
    : m_logger(sharedLogger()), m_degree(degree), m_knots(std::move(knots)),
      m_controlPoints(std::move(controlPoints))
{
}

NurbsCurve::NurbsCurve(const NurbsCurve& other)
    : m_logger(sharedLogger()), m_degree(other.m_degree), m_knots(other.m_knots),
      m_controlPoints(other.m_controlPoints)
{
}

// The logger is fetched anew rather than moved, so the source keeps a valid one.
NurbsCurve::NurbsCurve(NurbsCurve&& other) noexcept
    : m_logger(sharedLogger()), m_degree(other.m_degree), m_knots(std::move(other.m_knots)),
      m_controlPoints(std::move(other.m_controlPoints))
{
    // A moved-from vector has unspecified content, so the source is reset to a consistent empty
    // curve which the checks for missing knots recognise.
    other.m_degree = 0;
    other.m_knots.clear();
    other.m_controlPoints.clear();
}

NurbsCurve& NurbsCurve::operator=(NurbsCurve&& other) noexcept
{
    // Without this test a self-move would end with the clear calls below emptying the curve. The
    // logger needs no assignment, since the constructors give each curve the shared one.
    if (this != &other)
    {
        m_degree = other.m_degree;
        m_knots = std::move(other.m_knots);
        m_controlPoints = std::move(other.m_controlPoints);
        other.m_degree = 0;
        other.m_knots.clear();
        other.m_controlPoints.clear();
    }
    return *this;
}

NurbsCurve& NurbsCurve::operator=(const NurbsCurve& other)
{
    if (this != &other)
    {
        m_degree = other.m_degree;
        m_knots = other.m_knots;
        m_controlPoints = other.m_controlPoints;
    }
    return *this;
}

NurbsCurve::~NurbsCurve() = default;

// Replaces degree, knots and points together without checking that they fit. evaluateNear and
// evaluateWithDerivatives compare the counts before indexing; evaluateDeBoor and getDerivatives
// rely on them.
void NurbsCurve::setData(int degree, std::vector<double> knots, std::vector<Point4> controlPoints)
{
    m_degree = degree;
    m_knots = std::move(knots);
    m_controlPoints = std::move(controlPoints);
}

// The domain starts at knot number p, which equals the first knot only when the curve is clamped.
// The knot vector must not be empty.
double NurbsCurve::getStartParameter() const
{
    return m_knots[static_cast<std::size_t>(m_degree)];
}

double NurbsCurve::getEndParameter() const
{
    return m_knots[m_knots.size() - static_cast<std::size_t>(m_degree) - 1];
}

void NurbsCurve::evaluate(double t, Point3& out) const
{
    // A hint of -1 lies below the smallest possible span, so evaluateNear makes a full search.
    int span = -1;
    evaluateNear(t, out, span);
}

// Point at t with span as a hint going in and the span found coming out. When the data does not
// fit together or t lies outside the domain, out and span both keep their old values, so callers
// set out beforehand.
void NurbsCurve::evaluateNear(double t, Point3& out, int& span) const
{
    const int p = m_degree;
    const int K = getNumberOfKnots();
    // Fewer control points than the knots call for would be read past the end.
    if (K - p < 1 || K <= p || getNumberOfControlPoints() < K - p - 1)
        return;
    const double* U = m_knots.data();
    // The test is exact, without tolerance: a parameter that rounding pushes just past the end is
    // refused, which is why sampling loops use stepParameter.
    if (t < U[p] || t > U[K - p - 1] || t < U[0] || t > U[K - 1])
        return;
    // The last argument is only a starting place; a stale or foreign hint costs time but gives the
    // same span.
    const int s = detail::snappedSpanNear(p, U, K - 1, t, span);
    span = s;
    switch (p)
    {
    case 1:
        // Span s depends on control points s - p to s. The pointer is moved to the first of them
        // because pointAtSpan counts its points from 0.
        pointAtSpan<1>(s, t, U, m_controlPoints.data() + (s - 1), out);
        return;
    case 2:
        pointAtSpan<2>(s, t, U, m_controlPoints.data() + (s - 2), out);
        return;
    case 3:
        pointAtSpan<3>(s, t, U, m_controlPoints.data() + (s - 3), out);
        return;
    default:
        break;
    }
    // Degrees up to 31 stay on the stack; heapN allocates only above that.
    constexpr int kStack = 32;
    double stackN[kStack];
    std::vector<double> heapN;
    double* N = stackN;
    if (p + 1 > kStack)
    {
        heapN.resize(static_cast<std::size_t>(p) + 1);
        N = heapN.data();
    }
    detail::basisAtSpan(s, t, p, U, N);
    double x = 0.0, y = 0.0, z = 0.0, W = 0.0;
    for (int i = s - p; i <= s; ++i)
    {
        const Point4& P = m_controlPoints[static_cast<std::size_t>(i)];
        const double b = N[i - s + p] * P.w();
        x += b * P.x();
        y += b * P.y();
        z += b * P.z();
        W += b;
    }
    if (std::fabs(W) > kWeightSumTolerance)
    {
        x /= W;
        y /= W;
        z /= W;
    }
    out.x = x;
    out.y = y;
    out.z = z;
}

// Outside the domain the result is the origin, because evaluateNear then leaves the preset value
// alone. Code that calls this near the ends must keep its parameters inside.
Point3 NurbsCurve::evaluate(double t) const
{
    Point3 out(0.0, 0.0, 0.0);
    int span = -1;
    evaluateNear(t, out, span);
    return out;
}

// Sums the basis functions over one span, like evaluate, but without a domain test: t before or
// after the domain uses the first or last span. The span search does not snap to the end knots,
// and the weight sum must not be zero.
Point3 NurbsCurve::evaluateDeBoor(double t) const
{
    const int p = m_degree;
    const int s = findSpan(t, p, m_knots);
    std::vector<double> N;
    computeBasisFunctions(s, t, p, m_knots, N);
    double H[4] = {0.0, 0.0, 0.0, 0.0};
    for (int j = 0; j <= p; ++j)
    {
        const Point4& P = m_controlPoints[static_cast<std::size_t>(s - p + j)];
        const double b = N[static_cast<std::size_t>(j)] * P.w();
        H[0] += b * P.x();
        H[1] += b * P.y();
        H[2] += b * P.z();
        H[3] += b;
    }
    return Point3(H[0] / H[3], H[1] / H[3], H[2] / H[3]);
}

// Point and up to three derivatives at t; null pointers skip a derivative. Returns true only when
// t was moved to an end of the knot range. False is also the answer for knots and points that do
// not fit together, and then nothing is written.
bool NurbsCurve::evaluateWithDerivatives(double t, Point3& point, Vector3* d1, Vector3* d2, Vector3* d3,
                                         bool extrapolateBelow, bool extrapolateAbove) const
{
    const int p = m_degree;
    const int K = getNumberOfKnots();
    if (K == 0 || K <= 2 * p || getNumberOfControlPoints() < K - p - 1)
        return false;
    bool moved = false;
    // With extrapolation allowed on a side, t stays as given there and the polynomial of the first
    // or last span is continued beyond its end.
    if (!extrapolateBelow && t < m_knots.front())
    {
        t = m_knots.front();
        moved = true;
    }
    else if (!extrapolateAbove && t > m_knots.back())
    {
        t = m_knots.back();
        moved = true;
    }
    // The highest derivative asked for sets the order. Lower ones are computed even if their
    // pointers are null, since the quotient rule for a higher order needs them.
    const int order = d3 ? 3 : (d2 ? 2 : (d1 ? 1 : 0));

    // Above degree 24 the Bezier helpers and the fixed buffer do not apply, so the basis tables of
    // getDerivatives do the work.
    if (p > kMaxFastDegree)
    {
        std::vector<Vector3> ders;
        getDerivatives(order, t, ders);
        point = ders[0];
        Vector3* outs[3] = {d1, d2, d3};
        for (int k = 1; k <= order; ++k)
            if (outs[k - 1])
                *outs[k - 1] = ders[static_cast<std::size_t>(k)];
        return moved;
    }

    const int s = findSpan(t, p, m_knots);
    double Q[(kMaxFastDegree + 1) * 4];
    for (int j = 0; j <= p; ++j)
    {
        const Point4& P = m_controlPoints[static_cast<std::size_t>(s - p + j)];
        double w = P.w();
        // A weight too close to zero is replaced by 1e-6 before the multiplication, so the control
        // point keeps its position and merely gets a tiny influence.
        if (std::fabs(w) < kTolerance)
            w = kTolerance;
        Q[j * 4 + 0] = P.x() * w;
        Q[j * 4 + 1] = P.y() * w;
        Q[j * 4 + 2] = P.z() * w;
        Q[j * 4 + 3] = w;
    }
    // The knot pointer starts at U[s - p], as the helper expects, and the Bezier points replace
    // the control points in the same buffer.
    extractBezierSegment(p, m_knots.data() + (s - p), Q, Q);
    const double ab[2] = {m_knots[static_cast<std::size_t>(s)], m_knots[static_cast<std::size_t>(s) + 1]};
    // One row of four per order: entry 4k + c is the k-th derivative of coordinate c, so D[3],
    // D[7], D[11] and D[15] are the weight and its first three derivatives.
    double D[4 * 4];
    evaluateBezierDerivatives(p, ab, Q, t, order, D);

    double w = D[3];
    if (std::fabs(w) < kTolerance)
        w = kTolerance;
    const double inv = 1.0 / w;
    double X[4][3];
    // Each order subtracts the weight's share of the lower ones and divides by the weight, so the
    // rows must be filled in rising order. With constant weights D[7], D[11] and D[15] are zero
    // and only the division remains.
    for (int c = 0; c < 3; ++c)
    {
        X[0][c] = D[c] * inv;
        if (order >= 1)
            X[1][c] = (D[4 + c] - D[7] * X[0][c]) * inv;
        if (order >= 2)
            X[2][c] = (D[8 + c] - 2.0 * D[7] * X[1][c] - D[11] * X[0][c]) * inv;
        if (order >= 3)
            X[3][c] = (D[12 + c] - 3.0 * (D[11] * X[1][c] + D[7] * X[2][c]) - D[15] * X[0][c]) * inv;
    }
    point.x = X[0][0];
    point.y = X[0][1];
    point.z = X[0][2];
    Vector3* outs[3] = {d1, d2, d3};
    for (int k = 1; k <= order; ++k)
        if (outs[k - 1])
        {
            outs[k - 1]->x = X[k][0];
            outs[k - 1]->y = X[k][1];
            outs[k - 1]->z = X[k][2];
        }
    return moved;
}

// Fills out with k + 1 vectors, the point first and then the derivatives up to order k. Without
// knots they are all zero. Orders above the degree need not vanish, because the curve is a
// quotient of polynomials.
void NurbsCurve::getDerivatives(int k, double t, std::vector<Vector3>& out) const
{
    const int p = m_degree;
    out.assign(static_cast<std::size_t>(std::max(k, 0)) + 1, Vector3(0.0, 0.0, 0.0));
    if (m_knots.empty())
        return;
    const double start = getStartParameter(), end = getEndParameter();
    // Parameters a rounding error outside the ends are pulled onto them; computeBasisDerivatives
    // would leave its table unfilled for a parameter beyond the knots.
    if (std::fabs(t - start) < kTolerance)
        t = start;
    else if (std::fabs(end - t) < kTolerance)
        t = end;
    // This must be the same search computeBasisDerivatives makes inside, so that column r of ND
    // belongs to control point s - p + r.
    const int s = findSpanSnapped(p, m_knots, t);
    Matrix<double> ND(static_cast<unsigned>(k) + 1, static_cast<unsigned>(p) + 1);
    computeBasisDerivatives(k, p, m_knots, t, ND);

    // A and W on the stack up to the third derivative.
    constexpr std::size_t kStackOrders = 4;
    const std::size_t orders = static_cast<std::size_t>(k) + 1;
    Vector3 stackA[kStackOrders];
    double stackW[kStackOrders] = {0.0, 0.0, 0.0, 0.0};
    std::vector<Vector3> heapA;
    std::vector<double> heapW;
    Vector3* A = stackA;
    double* W = stackW;
    if (orders > kStackOrders)
    {
        heapA.resize(orders);
        heapW.assign(orders, 0.0);
        A = heapA.data();
        W = heapW.data();
    }
    // A[j] and W[j] become the j-th derivatives of the weighted point sum and of the weight sum.
    for (int j = 0; j <= k; ++j)
    {
        Vector3 a(0.0, 0.0, 0.0);
        double wsum = 0.0;
        for (int r = 0; r <= p; ++r)
        {
            const Point4& P = m_controlPoints[static_cast<std::size_t>(s - p + r)];
            const double b = ND.at(static_cast<unsigned>(j), static_cast<unsigned>(r)) * P.w();
            a.x += b * P.x();
            a.y += b * P.y();
            a.z += b * P.z();
            wsum += b;
        }
        A[static_cast<std::size_t>(j)] = a;
        W[static_cast<std::size_t>(j)] = wsum;
    }
    // Solves A = W times C, differentiated j times, for the newest derivative of C. For j = 2 it
    // is (A2 - 2 W1 C1 - W2 C0) / W0, so out must be filled from order 0 upwards. W[0] must not be
    // zero.
    for (int j = 0; j <= k; ++j)
    {
        Vector3 v = A[static_cast<std::size_t>(j)];
        for (int i = 1; i <= j; ++i)
            v -= binomial(j, i) * W[static_cast<std::size_t>(i)] * out[static_cast<std::size_t>(j - i)];
        out[static_cast<std::size_t>(j)] = v / W[0];
    }
}

// First derivative at t, not scaled to unit length. Without knots or with fewer than two points
// out keeps its value.
void NurbsCurve::getTangent(double t, Vector3& out) const
{
    const int p = m_degree;
    const int K = getNumberOfKnots();
    const int n = getNumberOfControlPoints();
    if (K == 0 || n < 2)
        return;
    const auto U = [this](int i) { return m_knots[static_cast<std::size_t>(i)]; };
    const auto P = [this](int i) { return m_controlPoints[static_cast<std::size_t>(i)].toPoint3(); };
    // At the ends the tangent follows the first or last leg of the control polygon, scaled by the
    // degree over a knot width. For degree 2 with U(3) - U(0) = 0.5 the leg is multiplied by 4.
    if (std::fabs(t - getStartParameter()) < kTolerance)
        out = Vector3(P(1) - P(0)) * (p / (U(p + 1) - U(0)));
    else if (std::fabs(t - getEndParameter()) < kTolerance)
        out = Vector3(P(n - 1) - P(n - 2)) * (p / (U(K - 1) - U(K - p - 2)));
    else
    {
        // Degrees 1 to 3 inside the knots: the same value without the general tables.
        const double* knots = m_knots.data();
        if (p >= 1 && p <= 3 && t >= knots[0] && t <= knots[K - 1] && n >= K - p - 1)
        {
            const int s = detail::snappedSpan(p, knots, K - 1, t);
            // firstDerivativeAtSpan reads knots s + 1 - p to s + p; a span that does not leave
            // room for them goes to the general path below.
            if (s >= p && s + p <= K - 1)
            {
                const Point4* C = m_controlPoints.data() + (s - p);
                out = p == 1   ? firstDerivativeAtSpan<1>(s, t, knots, C)
                      : p == 2 ? firstDerivativeAtSpan<2>(s, t, knots, C)
                               : firstDerivativeAtSpan<3>(s, t, knots, C);
                return;
            }
        }
        std::vector<Vector3> ders;
        getDerivatives(1, t, ders);
        out = ders[1];
    }
}

Vector3 NurbsCurve::getTangent(double t) const
{
    Vector3 out(0.0, 0.0, 0.0);
    getTangent(t, out);
    return out;
}

// Returns the cross product of first and second derivative over the cubed speed. Its length is the
// curvature, 0.5 on a circle of radius 2, but it stands perpendicular to the plane of bending
// instead of pointing at the centre.
Vector3 NurbsCurve::getCurvatureVector(double t) const
{
    std::vector<Vector3> ders;
    getDerivatives(2, t, ders);
    const double len = ders[1].length();
    const double q = len * len * len;
    // The limit applies to the cubed length, so a speed of 0.01 or less counts as standing still
    // and gives the zero vector.
    if (q > kTolerance)
    {
        Vector3 c = ders[1].cross(ders[2]);
        c /= q;
        return c;
    }
    return Vector3(0.0, 0.0, 0.0);
}

// Central difference over the points at t - h and t + h. Both must lie in the domain, since
// evaluate gives the origin outside it.
double NurbsCurve::getCoordinateDerivative(double t, int axis, double h) const
{
    return (evaluate(t + h)[axis] - evaluate(t - h)[axis]) / (2.0 * h);
}

// Finds t in [t0, t1] where one coordinate equals value, by Newton steps held inside a bracket
// with a change of sign. t is written only on success, and tolerance measures the parameter step,
// not the distance in the coordinate.
bool NurbsCurve::findParameterForCoordinate(double value, int axis, double t0, double t1, double tolerance,
                                            double& t) const
{
    const auto f = [&](double x) { return evaluate(x)[axis] - value; };
    const auto df = [&](double x) { return getCoordinateDerivative(x, axis, 1e-4); };
    const double f0 = f(t0), f1 = f(t1);
    // Equal signs at both ends give no bracket, so the halves are searched, the one at t0 first. A
    // range of length 1 is split up to ten times, as 1/1024 is the first length under 0.001. If
    // neither end pair ever differs in sign, the whole tree is visited.
    if (f0 * f1 > 0.0)
    {
        if (std::fabs(t0 - t1) < 0.001)
            return false;
        const double mid = 0.5 * (t0 + t1);
        if (findParameterForCoordinate(value, axis, t0, mid, tolerance, t))
            return true;
        return findParameterForCoordinate(value, axis, mid, t1, tolerance, t);
    }
    if (f0 == 0.0)
    {
        t = t0;
        return true;
    }
    if (f1 == 0.0)
    {
        t = t1;
        return true;
    }
    // From here on the difference is negative at tl and positive at th. tl may therefore be the
    // larger parameter.
    double tl = t0, th = t1;
    if (f0 >= 0.0)
    {
        tl = t1;
        th = t0;
    }
    double r = 0.5 * (t0 + t1);
    double dxOld = std::fabs(t1 - t0), dx = dxOld;
    double fr = f(r), dr = df(r);
    for (int step = 0; step < 100; ++step)
    {
        // Bisects when the Newton target falls outside the bracket (both factors have the same
        // sign) or when the step would not be at most half of dxOld. A zero slope with fr not zero
        // also lands here, the product then being fr squared.
        if (((r - th) * dr - fr) * ((r - tl) * dr - fr) > 0.0 || std::fabs(2.0 * fr) > std::fabs(dxOld * dr))
        {
            dxOld = dx;
            dx = 0.5 * (th - tl);
            r = tl + dx;
            // The half step no longer changes r in double precision, so the bracket cannot be
            // narrowed further.
            if (r == tl)
            {
                t = r;
                return true;
            }
        }
        else
        {
            dxOld = dx;
            dx = fr / dr;
            const double before = r;
            r -= dx;
            if (r == before)
            {
                t = r;
                return true;
            }
        }
        if (std::fabs(dx) < tolerance)
        {
            t = r;
            return true;
        }
        fr = f(r);
        dr = df(r);
        // r replaces the end with its own sign, which keeps the root between tl and th.
        if (fr < 0.0)
            tl = r;
        else
            th = r;
    }
    return false;
}

// Nearest curve point by 32 even samples followed by Newton refinement. closest and t are filled
// in either case; the return value is true when the refinement used up its 32 passes rather than
// settling earlier.
bool NurbsCurve::findClosestParameter(const Point3& point, Point3& closest, double& t) const
{
    const double start = getStartParameter(), end = getEndParameter();
    t = start;
    closest = evaluate(start);
    double best = closest.distanceSquared(point);
    for (int i = 0; i <= 31; ++i)
    {
        const double x = stepParameter(start, end, i, 31);
        const Point3 y = evaluate(x);
        const double d = y.distanceSquared(point);
        if (d < best)
        {
            best = d;
            t = x;
            closest = y;
        }
    }
    // Newton steps on f(t) = (point - X(t)) . X'(t), f'(t) = X'.X' - (point - X).X''. The
    // curvature term keeps points farther away than the radius of curvature from stepping
    // past the foot; where it would make the step uphill the plain projection step is taken.
    const Point3 coarse = closest;
    const double coarseT = t;
    double d = 0.0;
    int steps = 0;
    std::vector<Vector3> ders;
    for (;;)
    {
        // On the first pass d is 0, so this evaluates the best sample. Clamping keeps evaluate
        // from returning the origin when a step leaves the domain.
        t = std::max(start, std::min(end, t + d));
        closest = evaluate(t);
        const Vector3 T = getTangent(t);
        getDerivatives(2, t, ders);
        const Vector3 r(closest, point);
        double denominator = T.dot(T) - r.dot(ders[2]);
        // Written as a negation so that a NaN denominator takes the fallback as well.
        if (!(denominator > 0.0))
            denominator = T.dot(T);
        d = r.dot(T) / denominator;
        ++steps;
        // The step just computed is not applied on leaving, so closest and t still belong
        // together. When the foot lies past an end, t stays clamped while d stays large, and the
        // pass limit ends the loop.
        if (steps == 32 || !(std::fabs(d) > kTolerance))
            break;
    }
    // Newton may have run to a worse spot; the result is never farther from the point than the
    // best sample.
    if (coarse.distanceSquared(point) < closest.distanceSquared(point))
    {
        closest = coarse;
        t = coarseT;
    }
    return steps >= 32;
}

// Adds up straight chords between evenly spaced parameters, so more segments bring the sum closer
// to the arc length. It runs from the first to the last knot, which are the domain's ends on a
// clamped curve.
double NurbsCurve::getLength(int segments) const
{
    if (m_knots.empty() || segments < 1)
        return 0.0;
    const double first = m_knots.front(), last = m_knots.back();
    int span = -1;
    Point3 prev(0.0, 0.0, 0.0);
    evaluateNear(first, prev, span);
    double total = 0.0;
    for (int i = 1; i <= segments; ++i)
    {
        const double x = stepParameter(first, last, i, segments);
        Point3 cur(0.0, 0.0, 0.0);
        // The parameters rise steadily, so the previous span is a good hint and the search usually
        // ends after a step or two.
        evaluateNear(x, cur, span);
        total += cur.distance(prev);
        prev = cur;
    }
    return total;
}

// Fills out with count points at equal parameter steps from a to b, both included. With a greater
// than b the points run backwards.
void NurbsCurve::samplePoints(int count, PointVector& out, double a, double b) const
{
    if (m_knots.empty() || count < 1)
        return;
    const double lo = m_knots.front(), hi = m_knots.back();
    // A value of -1 stands for not given, and a limit not strictly inside the knot range is
    // replaced by the matching end too.
    if (!(std::fabs(a + 1.0) > kTolerance && lo < a && a < hi))
        a = lo;
    if (!(std::fabs(b + 1.0) > kTolerance && lo < b && b < hi))
        b = hi;
    out.resize(count);
    Point3 work(0.0, 0.0, 0.0);
    int span = -1;
    for (int i = 0; i < count; ++i)
    {
        // For a single point stepParameter would see i equal to steps and give b; the test makes
        // it the point at a.
        evaluateNear(count > 1 ? stepParameter(a, b, i, count - 1) : a, work, span);
        out.getPoint(i) = work;
    }
}

// Crosses 100 chords of the curve with the plane and appends a parameter for each hit. params is
// not cleared, and the result tells whether it holds anything at all, earlier entries included.
bool NurbsCurve::intersectPlane(const Plane4& plane, std::vector<double>& params) const
{
    if (m_knots.empty())
        return !params.empty();
    const double start = getStartParameter(), end = getEndParameter();
    int span = -1;
    Point3 prev(0.0, 0.0, 0.0);
    evaluateNear(start, prev, span);
    double before = start;
    for (int i = 1; i <= 100; ++i)
    {
        const double x = stepParameter(start, end, i, 100);
        Point3 cur(0.0, 0.0, 0.0);
        evaluateNear(x, cur, span);
        double s = 0.0;
        // The parameter is interpolated along the chord and not refined on the curve: a hit
        // halfway between 0.20 and 0.21 is reported as 0.205.
        if (plane.intersect(LineSegment(prev, cur), s) == 0)
            params.push_back(before * (1.0 - s) + x * s);
        before = x;
        prev = cur;
    }
    return !params.empty();
}

// Same shape run the other way over the same knot range. Knots 0, 0, 0, 0.3, 1, 1, 1 become 0, 0,
// 0, 0.7, 1, 1, 1, and the points swap order to match.
NurbsCurve NurbsCurve::getReversed() const
{
    std::vector<double> knots = m_knots;
    reverseKnots(knots);
    std::vector<Point4> points(m_controlPoints.rbegin(), m_controlPoints.rend());
    return NurbsCurve(m_degree, std::move(knots), std::move(points));
}

// Adds one knot and one control point without changing the shape. Values outside the domain, or
// too close to its far end to split anything, leave the curve as it is.
void NurbsCurve::insertKnot(double u)
{
    const int p = m_degree;
    const int n = getNumberOfControlPoints();
    const int K = getNumberOfKnots();
    if (p < 1 || n == 0 || K < n + p + 1)
        return;
    const auto U = [this](int i) { return m_knots[static_cast<std::size_t>(i)]; };
    double x = u;
    int s = 0;
    int k = -1;
    // Looks for k, the index after which the new knot goes, and s, how often the value is already
    // present. For degree 3 and knots 0, 0, 0, 0, 0.5, 1, 1, 1, 1, inserting 0.5 snaps in span 3
    // and gives s = 1, k = 4.
    for (int j = p; j <= n && j + 1 < K; ++j)
    {
        if (!(U(j) <= x && x <= U(j + 1)))
            continue;
        if (U(j + 1) - U(j) > kTolerance)
        {
            // x was already matched to a knot; the following span also touches it and would reset
            // the count and position.
            if (s > 0)
                continue;
            if (x - U(j) < kTolerance)
            {
                x = U(j);
                s = 1;
                k = j;
            }
            else if (U(j + 1) - x < kTolerance)
            {
                x = U(j + 1);
                s = 1;
                k = j + 1;
            }
            else
            {
                k = j;
                break;
            }
        }
        else
        {
            // An empty span at x means one more copy of the knot. With p copies the curve already
            // passes through a control point there, so no further one is added.
            s += 1;
            if (s >= p)
                return;
            k = j + 1;
        }
    }
    // A knot at or past the end of the last span has no control point to split: nothing to insert.
    if (k < 0 || k >= n)
        return;

    std::vector<double> knots;
    knots.reserve(static_cast<std::size_t>(K) + 1);
    knots.insert(knots.end(), m_knots.begin(), m_knots.begin() + k + 1);
    knots.push_back(x);
    knots.insert(knots.end(), m_knots.begin() + k + 1, m_knots.end());

    std::vector<Point4> points(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
    {
        // Only the points from k - p + 1 to k change; those before keep their index and those
        // after move up by one.
        if (i <= k - p)
            points[static_cast<std::size_t>(i)] = m_controlPoints[static_cast<std::size_t>(i)];
        else if (i > k)
            points[static_cast<std::size_t>(i)] = m_controlPoints[static_cast<std::size_t>(i) - 1];
        else
        {
            // Share of the new knot within U(i) to U(i + p). In the example with 0.5 inserted, i =
            // 2 and 3 give 0.5 each, while i = 4 gives 0 and so repeats the old point 3.
            const double alpha = (x - U(i)) / (U(i + p) - U(i));
            const Homogeneous a = toHomogeneous(m_controlPoints[static_cast<std::size_t>(i) - 1]);
            const Homogeneous b = toHomogeneous(m_controlPoints[static_cast<std::size_t>(i)]);
            points[static_cast<std::size_t>(i)] = fromHomogeneous(blend(1.0 - alpha, a, alpha, b));
        }
    }
    // The members change last, because U and the blends above read the old knots and points.
    m_knots = std::move(knots);
    m_controlPoints = std::move(points);
}

// Each value is inserted into the result of the previous one, so repeating a value raises its
// multiplicity. The values need not be sorted.
void NurbsCurve::insertKnots(const std::vector<double>& values)
{
    for (double v : values)
        insertKnot(v);
}

// Raises the degree without changing the shape, span by span: cut out the Bezier piece, raise it
// with a fixed matrix, then remove the knots that the cutting added. A degree not above the
// present one does nothing. The ends must be clamped.
void NurbsCurve::elevateDegree(int newDegree)
{
    const int p = m_degree;
    const int t = newDegree - p;
    if (t <= 0 || m_knots.empty() || m_controlPoints.empty())
        return;
    const int ph = newDegree;
    const int m = getNumberOfKnots() - 1;
    const int ph2 = ph / 2;
    const auto U = [this](int i) { return m_knots[static_cast<std::size_t>(i)]; };

    // Row i of E expresses raised Bezier point i through the old ones, with weights that sum to 1.
    // From degree 1 to 2 the middle row is 0.5, 0.5, the midpoint of the line.
    std::vector<std::vector<double>> E(static_cast<std::size_t>(ph) + 1,
                                       std::vector<double>(static_cast<std::size_t>(p) + 1, 0.0));
    E[0][0] = 1.0;
    E[static_cast<std::size_t>(ph)][static_cast<std::size_t>(p)] = 1.0;
    for (int i = 1; i <= ph2; ++i)
    {
        const double inv = 1.0 / binomial(ph, i);
        for (int j = std::max(0, i - t); j <= std::min(p, i); ++j)
            E[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                inv * binomial(p, j) * binomial(t, i - j);
    }
    // The matrix is symmetric under turning the curve round, so the upper rows are copied from the
    // lower ones.
    for (int i = ph2 + 1; i <= ph - 1; ++i)
        for (int j = std::max(0, i - t); j <= std::min(p, i); ++j)
            E[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                E[static_cast<std::size_t>(ph - i)][static_cast<std::size_t>(p - j)];

    std::vector<Homogeneous> Pw(m_controlPoints.size());
    for (std::size_t i = 0; i < m_controlPoints.size(); ++i)
        Pw[i] = toHomogeneous(m_controlPoints[i]);

    // Leaves room for each knot to gain t copies; the unused tail is cut off at the end.
    const std::size_t capacity = static_cast<std::size_t>(m + 1) * static_cast<std::size_t>(t + 2) + 8;
    std::vector<double> Uh(capacity, 0.0);
    std::vector<Homogeneous> Qw(capacity);
    std::vector<Homogeneous> bpts(static_cast<std::size_t>(p) + 1), ebpts(static_cast<std::size_t>(ph) + 1),
        nextbpts(static_cast<std::size_t>(p) + 1);
    std::vector<double> alfs(static_cast<std::size_t>(p) + 1, 0.0);

    // kind and cind are the next free places for knots and points in the output, a and b the knots
    // bounding the current span. r counts the insertions needed at its far end; starting at -1 it
    // says that the curve's start needs no knot removal.
    int kind = ph + 1;
    int r = -1;
    int a = p;
    int b = p + 1;
    int cind = 1;
    double ua = U(0);
    Qw[0] = Pw[0];
    for (int i = 0; i <= ph; ++i)
        Uh[static_cast<std::size_t>(i)] = ua;
    for (int i = 0; i <= p; ++i)
        bpts[static_cast<std::size_t>(i)] = Pw[static_cast<std::size_t>(i)];

    while (b < m)
    {
        const int i0 = b;
        // Moves b to the last copy of the knot, so mul is its multiplicity. At the clamped end it
        // is p + 1, which makes r = -1 and skips the insertion.
        while (b < m && std::fabs(U(b + 1) - U(b)) < kTolerance)
            ++b;
        const int mul = b - i0 + 1;
        const double ub = U(b);
        const int oldr = r;
        r = p - mul;
        // Raised points near a joint depend on both neighbours, so each span writes only lbz to
        // rbz. From degree 3 to 4 with one simple inner knot, the first span gives points 1 to 3
        // and the second 2 to 4; with the start point that makes 7, matching 12 knots.
        const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
        const int rbz = r > 0 ? ph - (r + 1) / 2 : ph;
        if (r > 0)
        {
            const double numer = ub - ua;
            for (int k = p; k > mul; --k)
                alfs[static_cast<std::size_t>(k - mul - 1)] = numer / (U(a + k) - ua);
            for (int j = 1; j <= r; ++j)
            {
                const int save = r - j;
                const int s = mul + j;
                // Runs downwards because each point is blended with its left neighbour, which must
                // still hold the value of the previous round.
                for (int k = p; k >= s; --k)
                {
                    const double al = alfs[static_cast<std::size_t>(k - s)];
                    bpts[static_cast<std::size_t>(k)] = blend(al, bpts[static_cast<std::size_t>(k)], 1.0 - al,
                                                              bpts[static_cast<std::size_t>(k) - 1]);
                }
                // The last point after each round already belongs to the next span and is kept for
                // it, filling nextbpts from r - 1 down to 0.
                nextbpts[static_cast<std::size_t>(save)] = bpts[static_cast<std::size_t>(p)];
            }
        }
        // Points below lbz are left out, as they would not be used in the output or in the knot
        // removal.
        for (int i = lbz; i <= ph; ++i)
        {
            Homogeneous e{{0.0, 0.0, 0.0, 0.0}};
            for (int j = std::max(0, i - t); j <= std::min(p, i); ++j)
                e = blend(1.0, e, E[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)],
                          bpts[static_cast<std::size_t>(j)]);
            ebpts[static_cast<std::size_t>(i)] = e;
        }
        // The cutting inserted ua oldr times, and all but one of these are taken out again here.
        // The removal works from both sides: leftwards in Qw on points already written, rightwards
        // in ebpts on the current piece.
        if (oldr > 1)
        {
            int first = kind - 2;
            int last = kind;
            const double den = ub - ua;
            const double bet = (ub - Uh[static_cast<std::size_t>(kind) - 1]) / den;
            for (int tr = 1; tr < oldr; ++tr)
            {
                int i = first;
                int j = last;
                int kj = j - kind + 1;
                while (j - i > tr)
                {
                    // Indices at or past cind have not been written yet, so there is nothing to
                    // correct on the left.
                    if (i < cind)
                    {
                        const double alf =
                            (ub - Uh[static_cast<std::size_t>(i)]) / (ua - Uh[static_cast<std::size_t>(i)]);
                        Qw[static_cast<std::size_t>(i)] =
                            blend(alf, Qw[static_cast<std::size_t>(i)], 1.0 - alf,
                                  Qw[static_cast<std::size_t>(i) - 1]);
                    }
                    if (j >= lbz)
                    {
                        const double gam = (j - tr <= kind - ph + oldr)
                                               ? (ub - Uh[static_cast<std::size_t>(j - tr)]) / den
                                               : bet;
                        ebpts[static_cast<std::size_t>(kj)] =
                            blend(gam, ebpts[static_cast<std::size_t>(kj)], 1.0 - gam,
                                  ebpts[static_cast<std::size_t>(kj) + 1]);
                    }
                    ++i;
                    --j;
                    --kj;
                }
                --first;
                ++last;
            }
        }
        // An inner knot ends up with its old multiplicity plus t, which is ph - oldr: 2 copies for
        // a simple knot going from degree 3 to 4. The start knot is skipped, having been written
        // ph + 1 times before the loop.
        if (a != p)
            for (int i = 0; i < ph - oldr; ++i)
                Uh[static_cast<std::size_t>(kind++)] = ua;
        for (int j = lbz; j <= rbz; ++j)
            Qw[static_cast<std::size_t>(cind++)] = ebpts[static_cast<std::size_t>(j)];
        if (b < m)
        {
            // The next piece begins with the r points gained by insertion and takes the others
            // from the original curve.
            for (int j = 0; j < r; ++j)
                bpts[static_cast<std::size_t>(j)] = nextbpts[static_cast<std::size_t>(j)];
            for (int j = r; j <= p; ++j)
                bpts[static_cast<std::size_t>(j)] = Pw[static_cast<std::size_t>(b - p + j)];
            a = b;
            b = b + 1;
            ua = ub;
        }
        else
        {
            // The closing knot gets ph + 1 copies to clamp the end; b has reached m, so the loop
            // stops after this.
            for (int i = 0; i <= ph; ++i)
                Uh[static_cast<std::size_t>(kind + i)] = ub;
        }
    }

    Uh.resize(static_cast<std::size_t>(kind + ph + 1));
    std::vector<Point4> points(static_cast<std::size_t>(cind));
    for (int i = 0; i < cind; ++i)
        points[static_cast<std::size_t>(i)] = fromHomogeneous(Qw[static_cast<std::size_t>(i)]);
    m_degree = ph;
    m_knots = std::move(Uh);
    m_controlPoints = std::move(points);
}

// Joins the curves, in the given order, into one of the highest degree among them over the range 0
// to 1. The first curve fixes the direction. With no curves, or a first one of degree 0, the
// result is the empty curve and joinParameters stays untouched.
NurbsCurve::NurbsCurve(const std::vector<NurbsCurve>& curves, std::vector<double>* joinParameters)
    : m_logger(sharedLogger()), m_degree(0)
{
    if (curves.empty())
        return;
    int pmax = 0;
    for (const NurbsCurve& c : curves)
        pmax = std::max(pmax, c.m_degree);
    if (curves.front().m_degree < 1)
        return;

    // The chain's pieces: the given curves where they fit as they are, else the reversed,
    // bridging or degree-raised curves made here (held in `made`, whose room never grows).
    std::vector<const NurbsCurve*> pieces;
    std::vector<NurbsCurve> made;
    pieces.reserve(2 * curves.size());
    // A given curve can cause at most three entries here: a bridge, the raised bridge and its own
    // raised copy. The room matters because pieces holds pointers into this vector, which a
    // reallocation would leave dangling.
    made.reserve(3 * curves.size());
    const auto own = [&made](NurbsCurve curve)
    {
        made.push_back(std::move(curve));
        return &made.back();
    };
    pieces.push_back(&curves.front());
    for (std::size_t i = 1; i < curves.size(); ++i)
    {
        const NurbsCurve& g = curves[i];
        if (g.m_degree < 1 || g.m_controlPoints.empty() || g.m_knots.empty())
            continue;
        const Point4 e = pieces.back()->m_controlPoints.back();
        const Point4& s = g.m_controlPoints.front();
        const Point4& f = g.m_controlPoints.back();
        // Forward is tried first, so a closed curve whose two ends both match is not turned.
        if (e == s)
            pieces.push_back(&g);
        else if (e == f)
            pieces.push_back(own(g.getReversed()));
        else
        {
            // A gap is closed with a straight piece to the first point of g; g keeps its direction
            // even if its other end is nearer.
            PointVector ends;
            ends.append(e.toPoint3());
            ends.append(s.toPoint3());
            pieces.push_back(own(NurbsLine(pmax, ends)));
            pieces.push_back(&g);
        }
    }
    for (const NurbsCurve*& piece : pieces)
        if (piece->m_degree < pmax)
        {
            // Works on a copy, so the caller's curves stay as they are. All pieces need the same
            // degree because the knot merging below assumes it.
            NurbsCurve raised = *piece;
            raised.elevateDegree(pmax);
            piece = own(std::move(raised));
        }

    const std::size_t count = pieces.size();
    std::vector<double> lengths(count);
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Ten chords are enough here, as the length only decides how much of the parameter range a
        // piece receives.
        lengths[i] = pieces[i]->getLength(10);
        total += lengths[i];
    }
    // D[i] is the parameter where piece i ends. Lengths 1 and 3 give 0.25 and 1.
    std::vector<double> D(count);
    double running = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        running += lengths[i];
        // Pieces without length share the range equally.
        D[i] = total > 0.0 ? running / total : static_cast<double>(i + 1) / static_cast<double>(count);
    }

    std::vector<Point4> points;
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::vector<Point4>& cp = pieces[i]->m_controlPoints;
        // The last point of a piece is the first of the next, so it is left out except at the end
        // of the chain.
        const std::size_t keep = i + 1 < count ? cp.size() - 1 : cp.size();
        points.insert(points.end(), cp.begin(), cp.begin() + static_cast<std::ptrdiff_t>(keep));
    }

    std::vector<double> knots(static_cast<std::size_t>(pmax) + 1, 0.0);
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::vector<double>& V = pieces[i]->m_knots;
        const int Ki = static_cast<int>(V.size());
        const double before = i == 0 ? 0.0 : D[i - 1];
        const double range = V.back() - V.front();
        // Inner knots are mapped linearly from the piece's own range into its share between before
        // and D[i].
        for (int j = pmax + 1; j <= Ki - pmax - 2; ++j)
            knots.push_back(before + (V[static_cast<std::size_t>(j)] - V.front()) / range * (D[i] - before));
        // With pmax copies the curve passes through the joint, and the pieces stay independent on
        // both sides. Two cubic pieces of 4 points give 7 points and 4 + 3 + 3 + 1 = 11 knots, as
        // degree 3 requires.
        for (int k = 0; k < pmax; ++k)
            knots.push_back(D[i]);
    }
    knots.push_back(1.0);
    // Sets the closing pmax + 1 knots to exactly 1, so the domain ends there whatever rounding the
    // last D may carry.
    for (std::size_t k = knots.size() - static_cast<std::size_t>(pmax) - 1; k < knots.size(); ++k)
        knots[k] = 1.0;

    // One entry for each piece, bridges included, so the list can be longer than curves and its
    // indices need not match.
    if (joinParameters)
        *joinParameters = D;
    setData(pmax, std::move(knots), std::move(points));
}

} // namespace KTV
