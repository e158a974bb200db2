/*
 * Evaluates tensor-product rational surfaces and derives curves, normals, samples and triangles
 * from them. The net holds Euclidean points with weights, rows running along U and columns along
 * V, so sums multiply by the weight first and divide by the summed weight last. Derivatives for
 * normals and line intersection come from tangents of iso curves, while the closest-point search
 * uses homogeneous derivatives and the quotient rule. Sampling turns optional limits into a
 * parameter grid and evaluates it point by point; triangulation indexes that grid. Lofting brings
 * curves to one degree and knot vector, then lays their control points side by side as net
 * columns.
 */
#include "geometry/nurbs/NurbsSurf.h"

#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Triangle.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace KTV
{

namespace
{
// Parameter distance below which a value snaps to a domain end or a range counts as empty;
// intersectLine also uses it as a distance in space.
constexpr double kTolerance = 1e-6;
// Can be tighter than kTolerance because evaluate tests it after snapping, when a parameter near
// an end already equals that end.
constexpr double kCornerTolerance = 1e-10;
// Rows and columns of the basis tables: row k is the derivative order, column r one of the degree
// + 1 basis functions, so this size holds orders and degrees up to 5.
constexpr unsigned kBasisTable = 6;
const char* const kLoggerName = "morvane.nurbs.nurbssurf";

// One facade for every surface: a logger per object cost a log4cxx look-up per copy. Never
// destroyed, so objects outliving static destruction still hold a valid one.
const std::shared_ptr<Logger>& sharedLogger()
{
    static const auto* logger = new std::shared_ptr<Logger>(std::make_shared<Logger>(kLoggerName));
    return *logger;
}

double knot(const std::vector<double>& U, int i)
{
    return U[static_cast<std::size_t>(i)];
}

// The knot vector is not empty and t lies between its first and last knot.
bool inKnotRange(const std::vector<double>& U, double t)
{
    return !U.empty() && t >= U.front() && t <= U.back();
}

[[noreturn]] void throwIndexError()
{
    throw matrix_error("Matrix<T>::operator(): Index out of range!");
}

} // namespace

NurbsSurf::NurbsSurf() : m_logger(sharedLogger()), m_degreeU(0), m_degreeV(0) {}

// Takes the data unchecked. net[i][j] belongs to basis function i in U and j in V, so knotsU needs
// rows + degreeU + 1 values and knotsV columns + degreeV + 1.
NurbsSurf::NurbsSurf(int degreeU, int degreeV, ControlNet controlNet, std::vector<double> knotsU,
                     std::vector<double> knotsV)
    : m_logger(sharedLogger()), m_degreeU(degreeU), m_degreeV(degreeV), m_knotsU(std::move(knotsU)),
      m_knotsV(std::move(knotsV)), m_net(std::move(controlNet))
{
}

NurbsSurf::NurbsSurf(const NurbsSurf& other)
    : m_logger(sharedLogger()), m_degreeU(other.m_degreeU), m_degreeV(other.m_degreeV),
      m_knotsU(other.m_knotsU), m_knotsV(other.m_knotsV), m_net(other.m_net)
{
}

// setData receives its arguments by value, so the copies are complete before a member changes; if
// one of them throws, this surface keeps its old data.
NurbsSurf NurbsSurf::operator=(const NurbsSurf& other)
{
    if (this != &other)
        setData(other.m_degreeU, other.m_degreeV, other.m_net, other.m_knotsU, other.m_knotsV);
    return *this;
}

NurbsSurf::~NurbsSurf() = default;

void NurbsSurf::setData(int degreeU, int degreeV, ControlNet net, std::vector<double> knotsU,
                        std::vector<double> knotsV)
{
    m_degreeU = degreeU;
    m_degreeV = degreeV;
    m_net = std::move(net);
    m_knotsU = std::move(knotsU);
    m_knotsV = std::move(knotsV);
}

Point4 NurbsSurf::getControlPoint(int row, int col) const
{
    return m_net[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// The domain runs from knot p to knot m - p, m being the last knot index. Degree 2 with knots [0,
// 0, 0, 1, 1, 1] has m = 5, so uMin = U[2] = 0 and uMax = U[3] = 1. Both knot vectors must be
// filled, since the accesses are unchecked.
void NurbsSurf::getParameterRange(double& uMin, double& uMax, double& vMin, double& vMax) const
{
    const int p = m_degreeU, q = m_degreeV;
    const int mU = static_cast<int>(m_knotsU.size()) - 1, mV = static_cast<int>(m_knotsV.size()) - 1;
    uMin = knot(m_knotsU, p);
    uMax = knot(m_knotsU, mU - p);
    vMin = knot(m_knotsV, q);
    vMax = knot(m_knotsV, mV - q);
}

// Half-open test: the upper ends do not count as inside, although evaluate accepts them.
bool NurbsSurf::containsParameter(double u, double v) const
{
    double uMin, uMax, vMin, vMax;
    getParameterRange(uMin, uMax, vMin, vMax);
    return uMin <= u && u < uMax && vMin <= v && v < vMax;
}

// Replaces unusable limits by the domain ends and returns -1 if the remaining range is reversed or
// narrower than 1e-6 in either direction. The outputs are written in that case too. In a U domain
// [0, 1], uStart = 0.25 and uEnd = -1 give [0.25, 1]; 0.8 and 0.2 are both kept and give -1.
int NurbsSurf::limitParameterRange(double uMin, double uMax, double vMin, double vMax, double uStart,
                                   double uEnd, double vStart, double vEnd, double& uStartOut,
                                   double& uEndOut, double& vStartOut, double& vEndOut)
{
    // A value of -1 means "not given", so it cannot serve as a limit even in a domain that
    // contains it. Values on or beyond an end also take the fallback.
    const auto limit = [](double value, double lo, double hi, double fallback)
    { return (std::fabs(value + 1.0) > kTolerance && lo < value && value < hi) ? value : fallback; };
    uStartOut = limit(uStart, uMin, uMax, uMin);
    uEndOut = limit(uEnd, uMin, uMax, uMax);
    vStartOut = limit(vStart, vMin, vMax, vMin);
    vEndOut = limit(vEnd, vMin, vMax, vMax);
    if (uStartOut > uEndOut || std::fabs(uEndOut - uStartOut) < kTolerance || vStartOut > vEndOut ||
        std::fabs(vEndOut - vStartOut) < kTolerance)
        return -1;
    return 0;
}

Point3 NurbsSurf::evaluate(double u, double v) const
{
    Point3 out(0.0, 0.0, 0.0);
    evaluate(u, v, out);
    return out;
}

// Leaves out untouched when there is no data, when a parameter is outside the domain or when the
// basis cannot be computed, so callers preset it if they need a defined result.
void NurbsSurf::evaluate(double u, double v, Point3& out) const
{
    if (m_knotsU.empty() || m_knotsV.empty() || m_net.empty())
        return;
    const int p = m_degreeU, q = m_degreeV;
    double uMin, uMax, vMin, vMax;
    getParameterRange(uMin, uMax, vMin, vMax);
    // Grid steps such as u0 + i * du can overshoot the end by a rounding error; without the snap
    // the last sample would be rejected as out of range.
    if (std::fabs(u - uMin) < kTolerance)
        u = uMin;
    else if (std::fabs(u - uMax) < kTolerance)
        u = uMax;
    if (std::fabs(v - vMin) < kTolerance)
        v = vMin;
    else if (std::fabs(v - vMax) < kTolerance)
        v = vMax;

    const int nU = controlRows(), nV = controlColumns();
    if (u < uMin || u > uMax || v < vMin || v > vMax)
    {
        std::ostringstream message;
        message << "The input parameter is out of range. \n"
                << "U: " << u << ";  V: " << v << "\n"
                << "degree U: " << p << ";  degree V: " << q << "\n"
                << "U ctrl size: " << nU << ";  V ctrl size: " << nV << "\n";
        for (double k : m_knotsU)
            message << k << ", ";
        message << "\n\n";
        for (double k : m_knotsV)
            message << k << ", ";
        message << "\n";
        m_logger->info(message.str());
        return;
    }

    const bool atUMin = std::fabs(u - uMin) < kCornerTolerance,
               atUMax = std::fabs(u - uMax) < kCornerTolerance;
    const bool atVMin = std::fabs(v - vMin) < kCornerTolerance,
               atVMax = std::fabs(v - vMax) < kCornerTolerance;
    // With clamped knots the surface meets its corner control points, so the stored position is
    // the exact answer and needs neither basis functions nor a division by the weight.
    if ((atUMin || atUMax) && (atVMin || atVMax))
    {
        const Point4& corner = m_net[static_cast<std::size_t>(atUMin ? 0 : nU - 1)]
                                    [static_cast<std::size_t>(atVMin ? 0 : nV - 1)];
        out = corner.toPoint3();
        return;
    }

    // Fixed arrays keep this frequently called path free of heap use for the basis values; a
    // degree above 31 leaves out unwritten.
    constexpr int kStack = 32;
    if (p + 1 > kStack || q + 1 > kStack)
        return;
    double Nu[kStack], Nv[kStack];
    int su = 0, sv = 0;
    if (!computeBasisFunctions(p, m_knotsU, u, Nu, su) || !computeBasisFunctions(q, m_knotsV, v, Nv, sv))
        return;
    double x = 0.0, y = 0.0, z = 0.0, W = 0.0;
    // Just the (p + 1)(q + 1) control points ending at the spans su and sv influence this point.
    // The inner loop sums along U, the outer one blends those sums along V.
    for (int j = sv - q; j <= sv; ++j)
    {
        const double bv = Nv[j - sv + q];
        // Written as a negated comparison so that a NaN is skipped together with zero.
        if (!(bv > 0.0))
            continue;
        double ix = 0.0, iy = 0.0, iz = 0.0, iw = 0.0;
        for (int i = su - p; i <= su; ++i)
        {
            const double bu = Nu[i - su + p];
            if (!(bu > 0.0))
                continue;
            const Point4& P = m_net[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            // Positions are stored Euclidean, so the weight has to be multiplied in here and
            // divided out at the end. Two points with basis values 0.5 and weights 1 and 3 give W
            // = 2 and shares of 0.25 and 0.75.
            const double s = bu * P.w();
            ix += s * P.x();
            iy += s * P.y();
            iz += s * P.z();
            iw += s;
        }
        x += bv * ix;
        y += bv * iy;
        z += bv * iz;
        W += bv * iw;
    }
    out.x = x / W;
    out.y = y / W;
    out.z = z / W;
}

// Fixes v and collapses each net row into one control point, which leaves a curve in u with the
// surface's own U degree and knots. Evaluating it at u gives the surface point (u, v). A v outside
// the domain or missing data gives an empty curve.
NurbsCurve NurbsSurf::getIsoCurveU(double v) const
{
    const int q = m_degreeV;
    const int nU = controlRows(), nV = controlColumns();
    if (m_knotsV.empty() || nV == 0)
        return NurbsCurve();
    const int mV = static_cast<int>(m_knotsV.size()) - 1;
    const double vMin = knot(m_knotsV, q), vMax = knot(m_knotsV, mV - q);
    std::vector<Point4> points(static_cast<std::size_t>(nU));
    // On a border of a clamped surface the iso curve is the first or last net column, copied
    // without rounding.
    if (std::fabs(v - vMin) < kTolerance || std::fabs(v - vMax) < kTolerance)
    {
        const std::size_t col = std::fabs(v - vMin) < kTolerance ? 0 : static_cast<std::size_t>(nV - 1);
        for (int i = 0; i < nU; ++i)
            points[static_cast<std::size_t>(i)] = m_net[static_cast<std::size_t>(i)][col];
    }
    else if (v < vMin || v > vMax)
        return NurbsCurve();
    else
    {
        std::vector<double> N(static_cast<std::size_t>(q) + 1);
        int sv = 0;
        computeBasisFunctions(q, m_knotsV, v, N.data(), sv);
        // The q + 1 non-zero basis functions belong to columns sv - q to sv.
        const int s = sv - q;
        for (int i = 0; i < nU; ++i)
        {
            double W = 0.0, x = 0.0, y = 0.0, z = 0.0;
            for (int j = 0; j <= q; ++j)
            {
                const Point4& P = m_net[static_cast<std::size_t>(i)][static_cast<std::size_t>(s + j)];
                const double b = N[static_cast<std::size_t>(j)] * P.w();
                W += b;
                x += b * P.x();
                y += b * P.y();
                z += b * P.z();
            }
            // The sum is divided by W but W is kept as the weight, because the curve multiplies it
            // in again during evaluation. Dropping it would change the shape of curves with
            // unequal weights.
            points[static_cast<std::size_t>(i)] = Point4(x / W, y / W, z / W, W);
        }
    }
    return NurbsCurve(m_degreeU, m_knotsU, std::move(points));
}

// Counterpart of getIsoCurveU: fixes u, collapses each net column and returns a curve in v with
// the surface's V degree and knots.
NurbsCurve NurbsSurf::getIsoCurveV(double u) const
{
    const int p = m_degreeU;
    const int nU = controlRows(), nV = controlColumns();
    if (m_knotsU.empty() || nU == 0)
        return NurbsCurve();
    const int mU = static_cast<int>(m_knotsU.size()) - 1;
    const double uMin = knot(m_knotsU, p), uMax = knot(m_knotsU, mU - p);
    std::vector<Point4> points(static_cast<std::size_t>(nV));
    if (std::fabs(u - uMin) < kTolerance || std::fabs(u - uMax) < kTolerance)
    {
        // Rows run along U, so the border curve at uMin or uMax is a complete row and can be
        // copied whole.
        points = m_net[std::fabs(u - uMin) < kTolerance ? 0 : static_cast<std::size_t>(nU - 1)];
    }
    else if (u < uMin || u > uMax)
        return NurbsCurve();
    else
    {
        std::vector<double> N(static_cast<std::size_t>(p) + 1);
        int su = 0;
        computeBasisFunctions(p, m_knotsU, u, N.data(), su);
        const int s = su - p;
        for (int j = 0; j < nV; ++j)
        {
            double W = 0.0, x = 0.0, y = 0.0, z = 0.0;
            for (int i = 0; i <= p; ++i)
            {
                const Point4& P = m_net[static_cast<std::size_t>(s + i)][static_cast<std::size_t>(j)];
                const double b = N[static_cast<std::size_t>(i)] * P.w();
                W += b;
                x += b * P.x();
                y += b * P.y();
                z += b * P.z();
            }
            points[static_cast<std::size_t>(j)] = Point4(x / W, y / W, z / W, W);
        }
    }
    return NurbsCurve(m_degreeV, m_knotsV, std::move(points));
}

// Su is the tangent of the curve at constant v, Sv that of the curve at constant u, so one call
// builds two iso curves. Outside the domain both outputs keep their values.
void NurbsSurf::getPartialDerivatives(double u, double v, Vector3& Su, Vector3& Sv) const
{
    if (m_knotsU.empty() || m_knotsV.empty())
        return;
    double uMin, uMax, vMin, vMax;
    getParameterRange(uMin, uMax, vMin, vMax);
    if (u < uMin || u > uMax || v < vMin || v > vMax)
        return;
    Su = getIsoCurveU(v).getTangent(u);
    Sv = getIsoCurveV(u).getTangent(v);
}

// Tests u and v against the first and last knot, which are the domain ends when the knots are
// clamped; out stays untouched outside them.
void NurbsSurf::getDerivativeU(double u, double v, Vector3& out) const
{
    if (inKnotRange(m_knotsU, u) && inKnotRange(m_knotsV, v))
        out = getIsoCurveU(v).getTangent(u);
}

void NurbsSurf::getDerivativeV(double u, double v, Vector3& out) const
{
    if (inKnotRange(m_knotsU, u) && inKnotRange(m_knotsV, v))
        out = getIsoCurveV(u).getTangent(v);
}

// The unit normal points along Su x Sv, so swapping or reversing one parameter direction flips it.
void NurbsSurf::getNormal(double u, double v, Vector3& out) const
{
    // Preset to zero because getPartialDerivatives may write nothing; the cross product is then
    // zero and selects the zero vector below.
    Vector3 Su(0.0, 0.0, 0.0), Sv(0.0, 0.0, 0.0);
    getPartialDerivatives(u, v, Su, Sv);
    const Vector3 n = Su.cross(Sv);
    const double len = n.length();
    // A vanishing product (a pole, or nothing written outside the domain) gives the zero
    // vector instead of dividing by zero.
    if (len > 0.0)
        out = Vector3(n.x / len, n.y / len, n.z / len);
    else
        out = Vector3(0.0, 0.0, 0.0);
}

// Fills out[k][l], for k + l <= d, with the derivative of order k in u and l in v of the weighted
// sums (wx, wy, wz, w). These are not yet derivatives of the surface point; getRationalDerivatives
// converts them. Entries with k + l > d are not computed. The parameters must lie in the domain,
// as no test is made here.
void NurbsSurf::getHomogeneousDerivatives(double u, double v, int d, HomogeneousGrid& out) const
{
    const int p = m_degreeU, q = m_degreeV;
    const std::size_t size = static_cast<std::size_t>(std::max(d, 0)) + 1;
    out.resize(size);
    for (auto& row : out)
        row.resize(size, Point4());
    const int du = std::min(d, p), dv = std::min(d, q);
    // A polynomial of degree p has zero derivatives above order p, and the main loop stops at du
    // and dv. With p = 1 and d = 2 this sets out[2][0]; the next loop does the same for V.
    for (int k = p + 1; k <= d; ++k)
        for (int l = 0; l <= d - k; ++l)
            out[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)] = Point4(0.0, 0.0, 0.0, 0.0);
    for (int l = q + 1; l <= d; ++l)
        for (int k = 0; k <= d - l; ++k)
            out[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)] = Point4(0.0, 0.0, 0.0, 0.0);

    const int su = findSpan(u, p, m_knotsU);
    const int sv = findSpan(v, q, m_knotsV);
    Matrix<double> Nu(kBasisTable, kBasisTable), Nv(kBasisTable, kBasisTable);
    computeBasisDerivatives(du, u, su, p, m_knotsU, Nu);
    computeBasisDerivatives(dv, v, sv, q, m_knotsV, Nv);

    // Holds, for the current order k, the sum along U for each of the q + 1 columns. It does not
    // depend on l, so the orders in v reuse it.
    std::vector<Point4> temp(static_cast<std::size_t>(q) + 1);
    for (int k = 0; k <= du; ++k)
    {
        for (int s = 0; s <= q; ++s)
        {
            double h[4] = {0.0, 0.0, 0.0, 0.0};
            for (int r = 0; r <= p; ++r)
            {
                const Point4& P =
                    m_net[static_cast<std::size_t>(su - p + r)][static_cast<std::size_t>(sv - q + s)];
                const double b = Nu(static_cast<unsigned>(k), static_cast<unsigned>(r));
                h[0] += b * P.w() * P.x();
                h[1] += b * P.w() * P.y();
                h[2] += b * P.w() * P.z();
                h[3] += b * P.w();
            }
            // The Point4 carries weighted coordinates here, unlike the Euclidean ones in the net,
            // so no further weight is applied in the V sum.
            temp[static_cast<std::size_t>(s)] = Point4(h[0], h[1], h[2], h[3]);
        }
        // Stays within the total order d and the V degree. With d = 2 and q = 1, k = 0 and k = 1
        // run l up to 1, and k = 2 handles l = 0 alone.
        for (int l = 0; l <= std::min(d - k, dv); ++l)
        {
            double h[4] = {0.0, 0.0, 0.0, 0.0};
            for (int s = 0; s <= q; ++s)
            {
                const double b = Nv(static_cast<unsigned>(l), static_cast<unsigned>(s));
                for (int c = 0; c < 4; ++c)
                    h[c] += b * temp[static_cast<std::size_t>(s)][c];
            }
            out[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)] = Point4(h[0], h[1], h[2], h[3]);
        }
    }
}

// Applies the quotient rule to the homogeneous derivatives: terms made of weight derivatives and
// lower surface derivatives are subtracted, then the rest is divided by the weight. The caller
// must supply at least (d + 1) x (d + 1) entries; a smaller grid throws, a larger one is accepted.
void NurbsSurf::getRationalDerivatives(double u, double v, int d, PointGrid& out) const
{
    const std::size_t size = static_cast<std::size_t>(std::max(d, 0)) + 1;
    if (out.size() < size)
        throwIndexError();
    for (std::size_t k = 0; k < size; ++k)
        if (out[k].size() < size)
            throwIndexError();
    HomogeneousGrid Aders(kBasisTable, std::vector<Point4>(kBasisTable));
    getHomogeneousDerivatives(u, v, d, Aders);
    Matrix<double> Bin(static_cast<unsigned>(size), static_cast<unsigned>(size));
    computeBinomialCoefficients(Bin);
    const auto w = [&Aders](int k, int l)
    { return Aders[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)].w(); };
    const auto B = [&Bin](int r, int k)
    { return Bin.at(static_cast<unsigned>(r), static_cast<unsigned>(k)); };
    const auto S = [&out](int k, int l) -> Point3&
    { return out[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)]; };
    // S(k, l) uses entries with a smaller k, or the same k and a smaller l, so this ascending
    // order must be kept.
    for (int k = 0; k <= d; ++k)
        for (int l = 0; l <= d - k; ++l)
        {
            Triplet value = Aders[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)].toPoint3();
            // Terms in which the weight is differentiated along v alone.
            for (int j = 1; j <= l; ++j)
                value -= B(l, j) * w(0, j) * S(k, l - j);
            for (int i = 1; i <= k; ++i)
            {
                // Term for the weight differentiated along u alone. For S(1, 0) it is the sole
                // correction: a weighted derivative of 5, w(1, 0) = 1, S(0, 0) = 2 and w(0, 0) =
                // 1.5 give (5 - 2) / 1.5 = 2.
                value -= B(k, i) * w(i, 0) * S(k - i, l);
                Triplet inner(0.0, 0.0, 0.0);
                // Mixed terms, with the weight differentiated in both directions; they first
                // appear for S(1, 1).
                for (int j = 1; j <= l; ++j)
                    inner += B(l, j) * w(i, j) * S(k - i, l - j);
                value -= B(k, i) * inner;
            }
            S(k, l) = value / w(0, 0);
        }
}

// Spreads the derivative grid over one matrix per coordinate: X(k, l) is the x part of order k in
// u and l in v. The matrices are resized to d + 1, but entries with k + l > d are not assigned
// here.
void NurbsSurf::getDerivatives(double u, double v, int d, Matrix<double>& X, Matrix<double>& Y,
                               Matrix<double>& Z) const
{
    const std::size_t size = static_cast<std::size_t>(std::max(d, 0)) + 1;
    PointGrid grid(size, std::vector<Point3>(size));
    getRationalDerivatives(u, v, d, grid);
    const unsigned us = static_cast<unsigned>(size);
    X.resize(us, us);
    Y.resize(us, us);
    Z.resize(us, us);
    for (int k = 0; k <= d; ++k)
        for (int l = 0; l <= d - k; ++l)
        {
            const Point3& P = grid[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)];
            X(static_cast<unsigned>(k), static_cast<unsigned>(l)) = P.x;
            Y(static_cast<unsigned>(k), static_cast<unsigned>(l)) = P.y;
            Z(static_cast<unsigned>(k), static_cast<unsigned>(l)) = P.z;
        }
}

// Refines the start values in u and v by Gauss-Newton steps towards the surface point nearest to
// point. The result depends on the start, since the iteration follows the local shape. True means
// that the last step was below 1e-6 in both parameters. After maxIterations the unclamped result
// of the last step is written, which can lie outside the knot range; without knots u and v stay as
// they were.
bool NurbsSurf::findClosestParameters(const Point3& point, double& u, double& v, int maxIterations) const
{
    if (m_knotsU.empty() || m_knotsV.empty())
        return false;
    Matrix<double> X(kBasisTable, kBasisTable), Y(kBasisTable, kBasisTable), Z(kBasisTable, kBasisTable);
    const double uLo = m_knotsU.front(), uHi = m_knotsU.back();
    const double vLo = m_knotsV.front(), vHi = m_knotsV.back();
    double cu = u, cv = v;
    for (int step = 0; step < maxIterations; ++step)
    {
        // The step may have left the surface, and the basis functions need a parameter inside the
        // knots, so the clamped pair is evaluated and also becomes the base of the next step.
        const double uc = std::min(uHi, std::max(uLo, cu));
        const double vc = std::min(vHi, std::max(vLo, cv));
        getDerivatives(uc, vc, 1, X, Y, Z);
        const Vector3 S(X(0, 0), Y(0, 0), Z(0, 0));
        const Vector3 Su(X(1, 0), Y(1, 0), Z(1, 0));
        const Vector3 Sv(X(0, 1), Y(0, 1), Z(0, 1));
        // Points from the surface to the target, so the solved step is added, not subtracted.
        const Vector3 r(S, point);
        // Gauss-Newton step: the per-coordinate rows (Su_a^2, Su_a Sv_a | Su_a r_a) and
        // (Sv_a Su_a, Sv_a^2 | Sv_a r_a) summed over the three coordinates.
        Matrix<double> A(2, 2), b(2, 1);
        A(0, 0) = Su.dot(Su);
        A(0, 1) = Su.dot(Sv);
        A(1, 0) = Sv.dot(Su);
        A(1, 1) = Sv.dot(Sv);
        b(0, 0) = Su.dot(r);
        b(1, 0) = Sv.dot(r);
        // Overwrites b with the solution, which is read as the step in u and v.
        A.solve(1, b);
        const double du = b(0, 0), dv = b(1, 0);
        if (std::fabs(du) < kTolerance && std::fabs(dv) < kTolerance)
        {
            // Returns the clamped pair that was evaluated, without the negligible last step, so a
            // successful result lies within the knots.
            u = uc;
            v = vc;
            return true;
        }
        cu = uc + du;
        cv = vc + dv;
    }
    u = cu;
    v = cv;
    return false;
}

// Solves S(u, v) = A + t (B - A) by Newton steps from the given start and returns (u, v, t) packed
// as a point; t = 0 is A and t = 1 is B. There is no success flag: the result is the last accepted
// iterate, or (0, 0, 0) when none was accepted, for example with a start outside the domain.
Point3 NurbsSurf::intersectLine(double u, double v, double t, const Point3& A, const Point3& B) const
{
    // The first distance must be below this bound to be accepted at all.
    double best = 1000000.0;
    Point3 result(0.0, 0.0, 0.0);
    if (m_knotsU.empty() || m_knotsV.empty())
        return result;
    double uMin, uMax, vMin, vMax;
    getParameterRange(uMin, uMax, vMin, vMax);
    const Vector3 AB(B, A); // A - B
    for (int steps = 0; steps < 50;)
    {
        // A step that leaves the domain ends the search, and the previous iterate in result
        // stands.
        if (u < uMin || u > uMax || v < vMin || v > vMax)
            break;
        Point3 S(0.0, 0.0, 0.0);
        evaluate(u, v, S);
        // The gap between the surface point and the line point at t; the search drives it to zero.
        const Vector3 F(S + t * AB - A);
        const double r = F.length();
        if (r < kTolerance)
        {
            result = Point3(u, v, t);
            break;
        }
        // Stops as soon as the gap no longer shrinks. The negated form also stops on NaN, for
        // instance after an unusable solution of the linear system.
        if (!(r < best))
            break;
        best = r;
        result = Point3(u, v, t);
        Vector3 Su(0.0, 0.0, 0.0), Sv(0.0, 0.0, 0.0);
        getPartialDerivatives(u, v, Su, Sv);
        Matrix<double> J(3, 3), rhs(3, 1);
        for (unsigned i = 0; i < 3; ++i)
        {
            // The columns are the derivatives of F: Su for u, Sv for v and A - B for t. Solving J
            // * step = -F gives the Newton step.
            J(i, 0) = Su[static_cast<int>(i)];
            J(i, 1) = Sv[static_cast<int>(i)];
            J(i, 2) = AB[static_cast<int>(i)];
            rhs(i, 0) = -F[static_cast<int>(i)];
        }
        J.solve(1, rhs);
        u += rhs(0, 0);
        v += rhs(1, 0);
        t += rhs(2, 0);
        ++steps;
    }
    return result;
}

// Samples count values of u times n values of v, stored row by row at i * n + j, with (u, v, 0) at
// the same index in params. For count = 3 and n = 2 over the unit square, index 3 is i = 1, j = 1,
// hence u = 0.5 and v = 1.
void NurbsSurf::samplePoints(int count, int n, PointVector& points, PointVector& params, double uStart,
                             double uEnd, double vStart, double vEnd) const
{
    if (m_knotsU.empty() || m_knotsV.empty() || count < 1 || n < 1)
        return;
    double u0, u1, v0, v1;
    // The return code is not used: a reversed range is still sampled, with negative steps.
    limitParameterRange(m_knotsU.front(), m_knotsU.back(), m_knotsV.front(), m_knotsV.back(), uStart, uEnd,
                        vStart, vEnd, u0, u1, v0, v1);
    const int total = count * n;
    if (points.size() != total)
        points.resize(total);
    if (params.size() != total)
        params.resize(total);
    // The ends are included, so count samples span count - 1 intervals; a single sample sits at
    // the start and avoids the division by zero.
    const double du = count > 1 ? (u1 - u0) / (count - 1) : 0.0;
    const double dv = n > 1 ? (v1 - v0) / (n - 1) : 0.0;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < n; ++j)
        {
            const double u = u0 + i * du, v = v0 + j * dv;
            evaluate(u, v, points.getPoint(i * n + j));
            params.getPoint(i * n + j) = Point3(u, v, 0.0);
        }
}

// Splits each grid cell into two triangles and replaces the contents of both lists. Entry i of
// paramTriangles is the parameter image of entry i of triangles, because both are built from the
// same indices.
void NurbsSurf::triangulate(int count, int n, std::vector<Triangle>& triangles,
                            std::vector<Triangle>& paramTriangles, double uStart, double uEnd, double vStart,
                            double vEnd) const
{
    PointVector points(count * n), params(count * n);
    samplePoints(count, n, points, params, uStart, uEnd, vStart, vEnd);
    triangles.clear();
    paramTriangles.clear();
    for (int r = 0; r + 1 < count; ++r)
        for (int s = 0; s + 1 < n; ++s)
        {
            // Index of the cell corner; k + 1 is the neighbour in v and k + n the one in u. With n
            // = 3, r = 0 and s = 1 the triangles are (1, 2, 4) and (2, 5, 4). They share the
            // diagonal and the winding, which for ascending ranges runs opposite to the direction
            // of getNormal.
            const int k = r * n + s;
            const auto add = [&](const PointVector& from, std::vector<Triangle>& to)
            {
                to.emplace_back(from.getPoint(k), from.getPoint(k + 1), from.getPoint(k + n));
                to.emplace_back(from.getPoint(k + 1), from.getPoint(k + n + 1), from.getPoint(k + n));
            };
            add(points, triangles);
            add(params, paramTriangles);
        }
}

// Samples like samplePoints, but into matrices with u along the rows and v along the columns, and
// with the unit normal at the matching position. Where Su x Sv vanishes the stored normal is zero,
// so users must not assume length 1. Without knots, or with a count below 1, both matrices stay
// unchanged.
void NurbsSurf::sampleGridWithNormals(int count, int n, PointMatrix& points, PointMatrix& normals,
                                      double uStart, double uEnd, double vStart, double vEnd) const
{
    if (m_knotsU.empty() || m_knotsV.empty() || count < 1 || n < 1)
        return;
    double uMin, uMax, vMin, vMax, u0, u1, v0, v1;
    getParameterRange(uMin, uMax, vMin, vMax);
    limitParameterRange(uMin, uMax, vMin, vMax, uStart, uEnd, vStart, vEnd, u0, u1, v0, v1);
    points.resize(static_cast<unsigned>(count), static_cast<unsigned>(n));
    normals.resize(static_cast<unsigned>(count), static_cast<unsigned>(n));
    const double du = count > 1 ? (u1 - u0) / (count - 1) : 0.0;
    const double dv = n > 1 ? (v1 - v0) / (n - 1) : 0.0;
    Vector3 normal;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < n; ++j)
        {
            const double u = u0 + i * du, v = v0 + j * dv;
            evaluate(u, v, points.getPoint(static_cast<unsigned>(i), static_cast<unsigned>(j)));
            getNormal(u, v, normal);
            normals.getPoint(static_cast<unsigned>(i), static_cast<unsigned>(j)) = normal;
        }
}

// The same grid as sampleGridWithNormals without the normals, which saves building two iso curves
// per sample.
void NurbsSurf::sampleGrid(int count, int n, PointMatrix& points, double uStart, double uEnd, double vStart,
                           double vEnd) const
{
    if (m_knotsU.empty() || m_knotsV.empty() || count < 1 || n < 1)
        return;
    double uMin, uMax, vMin, vMax, u0, u1, v0, v1;
    getParameterRange(uMin, uMax, vMin, vMax);
    limitParameterRange(uMin, uMax, vMin, vMax, uStart, uEnd, vStart, vEnd, u0, u1, v0, v1);
    points.resize(static_cast<unsigned>(count), static_cast<unsigned>(n));
    const double du = count > 1 ? (u1 - u0) / (count - 1) : 0.0;
    const double dv = n > 1 ? (v1 - v0) / (n - 1) : 0.0;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < n; ++j)
            evaluate(u0 + i * du, v0 + j * dv,
                     points.getPoint(static_cast<unsigned>(i), static_cast<unsigned>(j)));
}

// Multiplies the matrix, given row by row, with the column (x, y, z, w) of each control point. For
// weight 1, m03 = 5 moves x by 5, and a last row of 0, 0, 0, 1 keeps the weight. Degrees and knots
// stay as they are.
void NurbsSurf::transform(double m00, double m01, double m02, double m03, double m10, double m11, double m12,
                          double m13, double m20, double m21, double m22, double m23, double m30, double m31,
                          double m32, double m33)
{
    for (auto& row : m_net)
        for (Point4& P : row)
        {
            const double x = P.x(), y = P.y(), z = P.z(), w = P.w();
            P = Point4(m00 * x + m01 * y + m02 * z + m03 * w, m10 * x + m11 * y + m12 * z + m13 * w,
                       m20 * x + m21 * y + m22 * z + m23 * w, m30 * x + m31 * y + m32 * z + m33 * w);
        }
}

// Builds a surface with U along the curves and V across them. The control points of the curves are
// used directly as the net, so with clamped V knots the surface meets the first and last curve,
// while for degreeV above 1 the inner ones generally just attract it. There must be more curves
// than degreeV. The caller's curves may come back with a raised degree; failure gives an empty
// surface, not null.
std::unique_ptr<NurbsSurf> loftCurves(std::vector<NurbsCurve>& curves, int degreeV)
{
    if (curves.empty())
        return std::unique_ptr<NurbsSurf>(new NurbsSurf());
    int pmax = 0;
    for (const NurbsCurve& c : curves)
        pmax = std::max(pmax, c.getDegree());
    // Must come before the knots are collected, because raising the degree also raises the
    // multiplicity of the knots.
    for (NurbsCurve& c : curves)
        if (c.getDegree() < pmax)
            c.elevateDegree(pmax);
    // K grows into the union of the knot vectors, so that a curve needs insertions but no
    // removals, and insertion keeps its shape.
    std::vector<double> K = curves.front().getKnots();
    for (std::size_t i = 1; i < curves.size(); ++i)
        mergeKnots(K, K, curves[i].knots());

    // The knots are inserted into copies, so the caller's curves do not receive the merged knots.
    std::vector<NurbsCurve> work;
    work.reserve(curves.size());
    for (const NurbsCurve& c : curves)
    {
        std::vector<double> missing;
        subtractKnots(missing, K, c.knots());
        work.push_back(c);
        if (!missing.empty())
            work.back().insertKnots(missing);
    }
    const int degreeU = work.front().getDegree();
    const int nU = work.front().getNumberOfControlPoints();
    // Curves over different parameter ranges cannot share one knot vector: no surface.
    for (const NurbsCurve& c : work)
        if (c.getNumberOfControlPoints() != nU)
            return std::unique_ptr<NurbsSurf>(new NurbsSurf());
    const int nc = static_cast<int>(work.size());
    // Points + degree + 1 knots, here with one control point per curve. Five curves and degreeV =
    // 3 give 9 knots and 5 - 3 = 2 spans.
    std::vector<double> knotsV(static_cast<std::size_t>(degreeV + nc + 1));
    makeClampedUniformKnots(degreeV, nc - degreeV, knotsV);
    NurbsSurf::ControlNet net(static_cast<std::size_t>(nU));
    // Row r collects control point r of the curves in their given order, so column c is the curve
    // c.
    for (int r = 0; r < nU; ++r)
        for (const NurbsCurve& c : work)
            net[static_cast<std::size_t>(r)].push_back(c.controlPoints()[static_cast<std::size_t>(r)]);
    return std::unique_ptr<NurbsSurf>(
        new NurbsSurf(degreeU, degreeV, std::move(net), work.front().getKnots(), knotsV));
}

// Appends one grid per surface, even for a surface without knots, whose grid stays as constructed;
// grid i therefore belongs to surface i.
int sampleSurfaceGrids(const std::vector<NurbsSurf>& surfaces, std::vector<PointMatrix>& grids, int count,
                       int n)
{
    grids.clear();
    for (const NurbsSurf& surface : surfaces)
    {
        PointMatrix grid;
        // Four times -1 selects the full parameter domain.
        surface.sampleGrid(count, n, grid, -1.0, -1.0, -1.0, -1.0);
        grids.push_back(grid);
    }
    return 0;
}

// Samples the surfaces over their full domains with the same count x n grid, then returns the
// result code of the mesh conversion.
int surfacesToTriangleMesh(const std::vector<NurbsSurf>& surfaces, TriangleMesh& mesh, int count, int n)
{
    std::vector<PointMatrix> grids;
    const int sampled = sampleSurfaceGrids(surfaces, grids, count, n);
    if (sampled != 0)
        return sampled;
    return gridsToTriangleMesh(grids, mesh);
}

} // namespace KTV
