#include "geometry/nurbs/NurbsBasis.h"

#include "geometry/nurbs/NurbsBasisKernels.h"

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/PointVector.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>

namespace KTV
{

namespace
{
constexpr double kKnotTolerance = 1e-6;
constexpr int kMaxBezierDegree = 24;

int lastIndex(const std::vector<double>& U)
{
    return static_cast<int>(U.size()) - 1;
}

// num / den, or 0 when |den| <= 1e-6.
double guardedQuotient(double num, double den)
{
    return std::fabs(den) <= kKnotTolerance ? 0.0 : num / den;
}

void basisAtSpanBuffered(int span, double u, int p, const double* U, double* N)
{
    detail::basisAtSpan(span, u, p, U, N);
}

// Derivatives of all non-zero basis functions at span; orders 0..min(d, p) into D.
void basisDerivativesAtSpan(int d, double u, int span, int p, const std::vector<double>& U, Matrix<double>& D,
                            bool guarded)
{
    const std::size_t w = static_cast<std::size_t>(p) + 1;
    // ndu (w x w), a (2 x w), left and right (w each), zeroed; on the stack up to degree 7.
    constexpr std::size_t kStackWidth = 8;
    double stack[kStackWidth * kStackWidth + 4 * kStackWidth];
    std::vector<double> heap;
    const std::size_t needed = w * w + 4 * w;
    double* buffer = stack;
    if (w > kStackWidth)
    {
        heap.assign(needed, 0.0);
        buffer = heap.data();
    }
    else
    {
        std::fill(buffer, buffer + needed, 0.0);
    }
    double* const ndu = buffer;
    double* const a = ndu + w * w;
    double* const left = a + 2 * w;
    double* const right = left + w;
    auto NDU = [&](int r, int c) -> double&
    { return ndu[static_cast<std::size_t>(r) * w + static_cast<std::size_t>(c)]; };
    auto A = [&](int r, int c) -> double&
    { return a[static_cast<std::size_t>(r) * w + static_cast<std::size_t>(c)]; };
    auto divide = [guarded](double num, double den)
    { return guarded ? guardedQuotient(num, den) : num / den; };

    NDU(0, 0) = 1.0;
    for (int j = 1; j <= p; ++j)
    {
        left[static_cast<std::size_t>(j)] = u - U[static_cast<std::size_t>(span + 1 - j)];
        right[static_cast<std::size_t>(j)] = U[static_cast<std::size_t>(span + j)] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r)
        {
            NDU(j, r) = right[static_cast<std::size_t>(r + 1)] + left[static_cast<std::size_t>(j - r)];
            const double temp = divide(NDU(r, j - 1), NDU(j, r));
            NDU(r, j) = saved + right[static_cast<std::size_t>(r + 1)] * temp;
            saved = left[static_cast<std::size_t>(j - r)] * temp;
        }
        NDU(j, j) = saved;
    }
    for (int j = 0; j <= p; ++j)
        D(0, static_cast<unsigned>(j)) = NDU(j, p);

    const int n = std::min(d, p);
    for (int r = 0; r <= p; ++r)
    {
        int s1 = 0, s2 = 1;
        A(0, 0) = 1.0;
        for (int k = 1; k <= n; ++k)
        {
            double acc = 0.0;
            const int rk = r - k, pk = p - k;
            if (r >= k)
            {
                A(s2, 0) = divide(A(s1, 0), NDU(pk + 1, rk));
                acc = A(s2, 0) * NDU(rk, pk);
            }
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
            for (int j = j1; j <= j2; ++j)
            {
                A(s2, j) = divide(A(s1, j) - A(s1, j - 1), NDU(pk + 1, rk + j));
                acc += A(s2, j) * NDU(rk + j, pk);
            }
            if (r <= pk)
            {
                A(s2, k) = divide(-A(s1, k - 1), NDU(pk + 1, r));
                acc += A(s2, k) * NDU(r, pk);
            }
            D(static_cast<unsigned>(k), static_cast<unsigned>(r)) = acc;
            std::swap(s1, s2);
        }
    }
    double factor = p;
    for (int k = 1; k <= n; ++k)
    {
        for (int j = 0; j <= p; ++j)
            D(static_cast<unsigned>(k), static_cast<unsigned>(j)) *= factor;
        factor *= (p - k);
    }
}

[[noreturn]] void throwIndexError()
{
    throw matrix_error("Matrix<T>::operator(): Index out of range!");
}

} // namespace

int findSpan(double u, int p, const std::vector<double>& U)
{
    const int m = lastIndex(U);
    const int n = m - p - 1;
    if (u >= U[static_cast<std::size_t>(n + 1)])
        return n;
    if (!(u >= U[static_cast<std::size_t>(p)]))
        return p;
    int lo = p, hi = n + 1;
    int mid = (lo + hi) / 2;
    while (u < U[static_cast<std::size_t>(mid)] || u >= U[static_cast<std::size_t>(mid) + 1])
    {
        if (u < U[static_cast<std::size_t>(mid)])
            hi = mid;
        else
            lo = mid;
        mid = (lo + hi) / 2;
    }
    return mid;
}

int findSpanSnapped(int p, const std::vector<double>& U, double u)
{
    return detail::snappedSpan(p, U.data(), lastIndex(U), u);
}

int computeBasisFunctions(int p, const std::vector<double>& U, double u, double* N, int& span)
{
    const int m = lastIndex(U);
    if (m < 0 || u < U[0] || u > U[static_cast<std::size_t>(m)])
        return 0;
    span = detail::snappedSpan(p, U.data(), m, u);
    detail::basisAtSpan(span, u, p, U.data(), N);
    return 1;
}

int computeBasisFunctions(int span, double u, int p, const std::vector<double>& U, std::vector<double>& N)
{
    if (span + p > lastIndex(U))
        return -1;
    if (N.size() < static_cast<std::size_t>(p) + 1)
        N.resize(static_cast<std::size_t>(p) + 1);
    basisAtSpanBuffered(span, u, p, U.data(), N.data());
    return 0;
}

void computeBasisDerivatives(int d, int p, const std::vector<double>& U, double u, Matrix<double>& D)
{
    if (p < 0)
        throwIndexError();
    const int m = lastIndex(U);
    if (m < 0 || u < U[0] || u > U[static_cast<std::size_t>(m)])
        return;
    const int span = findSpanSnapped(p, U, u);
    for (int k = p + 1; k <= d; ++k)
        for (int j = 0; j <= p; ++j)
            D(static_cast<unsigned>(k), static_cast<unsigned>(j)) = 0.0;
    basisDerivativesAtSpan(d, u, span, p, U, D, false);
}

void computeBasisDerivatives(int d, double u, int span, int p, const std::vector<double>& U,
                             Matrix<double>& D)
{
    if (p < 0)
        throwIndexError();
    for (int k = p + 1; k <= d; ++k)
        for (int j = 0; j <= p; ++j)
            D(static_cast<unsigned>(k), static_cast<unsigned>(j)) = 0.0;
    basisDerivativesAtSpan(d, u, span, p, U, D, true);
}

void computeOneBasisDerivatives(int i, int d, int p, const std::vector<double>& U, double u, int side,
                                double* out)
{
    for (int k = 0; k <= d; ++k)
        out[k] = 0.0;
    const int m = lastIndex(U);
    const int n = m - p - 1;
    if (m < 0 || p < 0 || u < U[0] || u > U[static_cast<std::size_t>(m)] || i < 0 || i > n)
        return;
    if (std::abs(findSpanSnapped(p, U, u) - i) > p)
        return;

    auto K = [&U](int k) { return U[static_cast<std::size_t>(k)]; };
    const std::size_t w = static_cast<std::size_t>(p) + 1;
    std::vector<double> table(w * w, 0.0);
    auto N = [&](int j, int k) -> double&
    { return table[static_cast<std::size_t>(j) * w + static_cast<std::size_t>(k)]; };

    if (side == -1)
    {
        if (std::fabs(u - K(m - p)) < kKnotTolerance && i >= n - p)
        {
            for (int j = 0; j <= p; ++j)
                N(j, 0) = (K(i + j) < u && u <= K(i + j + 1)) ? 1.0 : 0.0;
        }
        else
        {
            if (u < K(i) || u >= K(i + p + 1))
                return;
            for (int j = 0; j <= p; ++j)
                N(j, 0) = (K(i + j) <= u && u < K(i + j + 1)) ? 1.0 : 0.0;
        }
    }
    else if (side == 1)
    {
        if (std::fabs(u - K(p)) < kKnotTolerance && i <= p)
        {
            for (int j = 0; j <= p; ++j)
                N(j, 0) = (K(i + j) <= u && u < K(i + j + 1)) ? 1.0 : 0.0;
        }
        else
        {
            if (u <= K(i) || u > K(i + p + 1))
                return;
            for (int j = 0; j <= p; ++j)
                N(j, 0) = (K(i + j) < u && u <= K(i + j + 1)) ? 1.0 : 0.0;
        }
    }
    else
    {
        return;
    }

    for (int k = 1; k <= p; ++k)
    {
        double saved = N(0, k - 1) == 0.0 ? 0.0 : (u - K(i)) * N(0, k - 1) / (K(i + k) - K(i));
        for (int j = 0; j <= p - k; ++j)
        {
            const double Ul = K(i + j + 1), Ur = K(i + j + k + 1);
            if (N(j + 1, k - 1) == 0.0)
            {
                N(j, k) = saved;
                saved = 0.0;
            }
            else
            {
                const double temp = N(j + 1, k - 1) / (Ur - Ul);
                N(j, k) = saved + (Ur - u) * temp;
                saved = (u - Ul) * temp;
            }
        }
    }
    out[0] = N(0, p);

    std::vector<double> ND(w, 0.0);
    for (int k = 1; k <= std::min(d, p); ++k)
    {
        for (int j = 0; j <= k; ++j)
            ND[static_cast<std::size_t>(j)] = N(j, p - k);
        for (int jj = 1; jj <= k; ++jj)
        {
            double saved = ND[0] == 0.0 ? 0.0 : ND[0] / (K(i + p - k + jj) - K(i));
            for (int j = 0; j <= k - jj; ++j)
            {
                const double Ul = K(i + j + 1), Ur = K(i + j + p - k + jj + 1);
                const std::size_t sj = static_cast<std::size_t>(j);
                if (ND[sj + 1] == 0.0)
                {
                    ND[sj] = (p - k + jj) * saved;
                    saved = 0.0;
                }
                else
                {
                    const double temp = ND[sj + 1] / (Ur - Ul);
                    ND[sj] = (p - k + jj) * (saved - temp);
                    saved = temp;
                }
            }
        }
        out[k] = ND[0];
    }
}

void computeOneBasisDerivatives(int i, int d, int p, const std::vector<double>& U, double u, int side,
                                std::vector<double>& out)
{
    out.assign(static_cast<std::size_t>(std::max(d, 0)) + 1, 0.0);
    computeOneBasisDerivatives(i, d, p, U, u, side, out.data());
}

void computeBinomialCoefficients(Matrix<double>& B)
{
    B(0, 0) = 1.0;
    for (unsigned r = 1; r < B.rows(); ++r)
    {
        B(r, 0) = 1.0;
        for (unsigned k = 1; k <= r && k < B.cols(); ++k)
            B(r, k) = B(r - 1, k - 1) + (k < r ? B(r - 1, k) : 0.0);
    }
}

void makeClampedUniformKnots(int p, std::vector<double>& U)
{
    makeClampedUniformKnots(p, 1.0, U);
}

void makeClampedUniformKnots(int p, double x, std::vector<double>& U)
{
    const int m = lastIndex(U);
    if (m < 0)
        return;
    for (int i = 0; i <= p && i <= m; ++i)
        U[static_cast<std::size_t>(i)] = 0.0;
    for (int i = std::max(0, m - p); i <= m; ++i)
        U[static_cast<std::size_t>(i)] = x;
    const int spans = m - 2 * p;
    for (int i = p + 1; i <= m - p - 1; ++i)
        U[static_cast<std::size_t>(i)] = U[static_cast<std::size_t>(i) - 1] + x / spans;
}

void makeAveragedKnots(int p, const std::vector<double>& params, std::vector<double>& U)
{
    const int m = lastIndex(U);
    if (m < 0)
        return;
    for (int i = 0; i <= p && i <= m; ++i)
        U[static_cast<std::size_t>(i)] = 0.0;
    for (int i = std::max(0, m - p); i <= m; ++i)
        U[static_cast<std::size_t>(i)] = 1.0;
    const int L = static_cast<int>(params.size()) - 1;
    const int r = m - 2 * p - 1;
    for (int k = 0; k < r; ++k)
    {
        const int lo = k * L / (r + 1);
        const int hi = (k + 2) * L / (r + 1);
        double value;
        if (hi > lo)
        {
            double sum = 0.0;
            for (int j = lo + 1; j <= hi; ++j)
                sum += params[static_cast<std::size_t>(j)];
            value = sum / (hi - lo);
        }
        else
        {
            // Fewer parameters than interior knots: take the parameter the window sits on.
            value = L >= 0 ? params[static_cast<std::size_t>(std::min(std::max(lo, 0), L))] : 0.0;
        }
        U[static_cast<std::size_t>(p + 1 + k)] = value;
    }
}

std::vector<double>& mergeKnots(std::vector<double>& out, const std::vector<double>& A,
                                const std::vector<double>& B)
{
    const bool aLonger = A.size() > B.size();
    std::vector<double> L = aLonger ? A : B;
    const std::vector<double>& S = aLonger ? B : A;
    std::size_t cursor = 0;
    for (double s : S)
    {
        while (cursor < L.size())
        {
            const double e = L[cursor];
            if (s < e)
            {
                L.insert(L.begin() + static_cast<std::ptrdiff_t>(cursor), s);
                cursor += 1;
                break;
            }
            ++cursor;
            if (std::fabs(s - e) < kKnotTolerance)
                break;
        }
    }
    out = std::move(L);
    return out;
}

std::vector<double>& subtractKnots(std::vector<double>& out, const std::vector<double>& A,
                                   const std::vector<double>& B)
{
    if (B.size() >= A.size())
    {
        out.clear();
        return out;
    }
    std::vector<double> R = A;
    std::size_t cursor = 0;
    for (double b : B)
    {
        while (cursor < R.size())
        {
            if (std::fabs(R[cursor] - b) < kKnotTolerance)
            {
                R.erase(R.begin() + static_cast<std::ptrdiff_t>(cursor));
                break;
            }
            ++cursor;
        }
    }
    out = std::move(R);
    return out;
}

int countInteriorKnots(int p, const std::vector<double>& U)
{
    const int m = lastIndex(U);
    if (p + 1 >= m - p)
        return 0;
    int count = 0;
    for (int i = p + 1; i <= m - p - 1; ++i)
        if (std::fabs(U[static_cast<std::size_t>(i) + 1] - U[static_cast<std::size_t>(i)]) > kKnotTolerance)
            ++count;
    return count;
}

void reverseKnots(std::vector<double>& U)
{
    if (U.empty())
        return;
    std::vector<double> reversed;
    reversed.reserve(U.size());
    getReversedKnots(U, reversed);
    U = std::move(reversed);
}

void getReversedKnots(const std::vector<double>& U, std::vector<double>& out)
{
    if (U.empty())
        return;
    const std::size_t m = U.size() - 1;
    for (std::size_t k = 0; k <= m; ++k)
        out.push_back(U[0] + U[m] - U[m - k]);
}

void rescaleKnots(std::vector<double>& U, double a, double b)
{
    if (U.empty())
        return;
    const double first = U.front(), last = U.back();
    for (double& x : U)
        x = (x - first) * (b - a) / (last - first) + a;
}

void getArchLengthParameterization(const PointVector& points, std::vector<double>& params, double& total)
{
    const int count = points.size();
    if (count == 0)
        throw std::runtime_error("No Points in getArchLengthParameterization()");
    if (params.size() != static_cast<std::size_t>(count))
        params.resize(static_cast<std::size_t>(count));
    params[0] = 0.0;
    for (int k = 1; k < count; ++k)
        params[static_cast<std::size_t>(k)] =
            params[static_cast<std::size_t>(k) - 1] + points.getPoint(k).distance(points.getPoint(k - 1));
    total = params.back();
    if (total > kKnotTolerance)
        for (double& t : params)
            t /= total;
}

void getArchLengthParameterization(const PointVector& points, std::vector<double>& params)
{
    double total = 0.0;
    getArchLengthParameterization(points, params, total);
}

double integrateSecondDerivativeProduct(int i, int j, const std::vector<double>& U)
{
    if (j < i || j > i + 3)
        return 0.0;
    constexpr int p = 3;
    double f[5][2] = {};
    double g[5][2] = {};
    for (int k = i; k <= i + 4; ++k)
    {
        const double knot = U[static_cast<std::size_t>(k)];
        const bool interior = knot < 0.999999;
        const double x = interior ? knot : 1.0;
        const int side = interior ? 1 : -1;
        computeOneBasisDerivatives(i, 1, p, U, x, side, f[k - i]);
        if (k >= j)
            computeOneBasisDerivatives(j, 1, p, U, x, side, g[k - i]);
    }
    double sum = 0.0;
    for (int k = j; k <= i + 3; ++k)
    {
        const double h = U[static_cast<std::size_t>(k) + 1] - U[static_cast<std::size_t>(k)];
        if (!(h > kKnotTolerance))
            continue;
        const double* f0 = f[k - i];
        const double* f1 = f[k - i + 1];
        const double* g0 = g[k - i];
        const double* g1 = g[k - i + 1];
        const double b0 = f0[0], b1 = f0[0] + f0[1] * h / 3.0, b2 = f1[0] - f1[1] * h / 3.0, b3 = f1[0];
        const double second0 = 6.0 * (b0 - 2.0 * b1 + b2) / (h * h);
        const double second1 = 6.0 * (b1 - 2.0 * b2 + b3) / (h * h);
        const double third = 6.0 * (b3 - 3.0 * b2 + 3.0 * b1 - b0) / (h * h * h);
        sum += second1 * g1[1] - second0 * g0[1] - third * (g1[0] - g0[0]);
    }
    return sum;
}

void computeFairingMatrix(int p, const std::vector<double>& U, Matrix<double>& M)
{
    const int n = lastIndex(U) - p - 1;
    for (int r = 0; r <= n - 2; ++r)
        for (int col = 0; col <= n; ++col)
        {
            const unsigned ur = static_cast<unsigned>(r), uc = static_cast<unsigned>(col);
            if (col >= r + 1)
                M(ur, uc) = integrateSecondDerivativeProduct(r + 1, col, U);
            else if (col == 0)
                M(ur, uc) = integrateSecondDerivativeProduct(0, r + 1, U);
            else
                M(ur, uc) = M(uc - 1, ur + 1);
        }
}

namespace
{

// The Bezier routines are written once over a degree that is either a run-time int or a
// compile-time constant (std::integral_constant), so the common low degrees get unrolled
// loops on the same code.
template <typename Degree> void extractBezierInPlace(Degree degree, const double* U, double* Q)
{
    const int p = degree;
    double left[kMaxBezierDegree + 1];
    double right[kMaxBezierDegree + 1];
    auto safe = [](double den) { return std::fabs(den) < kKnotTolerance ? kKnotTolerance : den; };

    const double a = U[p], b = U[p + 1];
    for (int t = 0; t < p; ++t)
    {
        left[t] = a - U[t + 1];
        right[t] = U[p + 1 + t] - a;
    }
    for (int s = 0; s <= p - 2; ++s)
        for (int j = 0; j <= p - 2 - s; ++j)
        {
            const double den = safe(right[j] + left[j + s]);
            const double f0 = right[j] / den, f1 = left[j + s] / den;
            for (int c = 0; c < 4; ++c)
                Q[j * 4 + c] = f0 * Q[j * 4 + c] + f1 * Q[(j + 1) * 4 + c];
        }
    for (int t = 0; t < p; ++t)
        right[t] = U[p + 1 + t] - b;
    for (int s = 1; s <= p - 1; ++s)
        for (int j = p; j >= s + 1; --j)
        {
            const double den = safe(right[j - s] + (b - a));
            const double f0 = right[j - s] / den, f1 = (b - a) / den;
            for (int c = 0; c < 4; ++c)
                Q[j * 4 + c] = f0 * Q[(j - 1) * 4 + c] + f1 * Q[j * 4 + c];
        }
}

template <typename Degree>
void bezierDerivatives(Degree degree, const double* ab, const double* Q, double x, int d, double* out)
{
    const int p = degree;
    if (d > p)
    {
        for (int k = (p + 1) * 4; k < (d + 1) * 4; ++k)
            out[k] = 0.0;
        d = p;
    }
    const double a = ab[0], b = ab[1];
    double span = b - a;
    if (std::fabs(span) < kKnotTolerance)
        span = kKnotTolerance;
    const double t = (x - a) / span;
    double W[(kMaxBezierDegree + 1) * 4];

    if (b - x > x - a)
    {
        for (int k = 0; k < (p + 1) * 4; ++k)
            W[k] = Q[k];
        for (int r = 1; r <= p; ++r)
            for (int k = 0; k <= p - r; ++k)
                for (int c = 0; c < 4; ++c)
                    W[k * 4 + c] += t * (W[(k + 1) * 4 + c] - W[k * 4 + c]);
        double h = b - x;
        if (std::fabs(h) < kKnotTolerance)
            h = kKnotTolerance;
        for (int i = 0; i < d; ++i)
        {
            const double f = (p - i) / h;
            for (int k = d; k >= i + 1; --k)
                for (int c = 0; c < 4; ++c)
                    W[k * 4 + c] = f * (W[k * 4 + c] - W[(k - 1) * 4 + c]);
            for (int c = 0; c < 4; ++c)
                out[(i + 1) * 4 + c] = W[(i + 1) * 4 + c];
        }
    }
    else
    {
        for (int k = 0; k <= p; ++k)
            for (int c = 0; c < 4; ++c)
                W[k * 4 + c] = Q[(p - k) * 4 + c];
        const double s = 1.0 - t;
        for (int r = 1; r <= p; ++r)
            for (int k = 0; k <= p - r; ++k)
                for (int c = 0; c < 4; ++c)
                    W[k * 4 + c] = t * W[k * 4 + c] + s * W[(k + 1) * 4 + c];
        double h = x - a;
        if (std::fabs(h) < kKnotTolerance)
            h = kKnotTolerance;
        for (int i = 0; i < d; ++i)
        {
            const double f = (p - i) / h;
            for (int k = d; k >= i + 1; --k)
                for (int c = 0; c < 4; ++c)
                    W[k * 4 + c] = f * (W[(k - 1) * 4 + c] - W[k * 4 + c]);
            for (int c = 0; c < 4; ++c)
                out[(i + 1) * 4 + c] = W[(i + 1) * 4 + c];
        }
    }
    for (int c = 0; c < 4; ++c)
        out[c] = W[c];
}

template <int P> using FixedDegree = std::integral_constant<int, P>;

} // namespace

void extractBezierSegment(int p, const double* U, const double* in, double* out)
{
    if (in != out)
        for (int k = 0; k < (p + 1) * 4; ++k)
            out[k] = in[k];
    switch (p)
    {
    case 1:
        return; // a linear span is its own Bezier segment
    case 2:
        return extractBezierInPlace(FixedDegree<2>(), U, out);
    case 3:
        return extractBezierInPlace(FixedDegree<3>(), U, out);
    case 4:
        return extractBezierInPlace(FixedDegree<4>(), U, out);
    case 5:
        return extractBezierInPlace(FixedDegree<5>(), U, out);
    default:
        return extractBezierInPlace(p, U, out);
    }
}

void evaluateBezierDerivatives(int p, const double* ab, const double* Q, double x, int d, double* out)
{
    switch (p)
    {
    case 1:
        return bezierDerivatives(FixedDegree<1>(), ab, Q, x, d, out);
    case 2:
        return bezierDerivatives(FixedDegree<2>(), ab, Q, x, d, out);
    case 3:
        return bezierDerivatives(FixedDegree<3>(), ab, Q, x, d, out);
    case 4:
        return bezierDerivatives(FixedDegree<4>(), ab, Q, x, d, out);
    case 5:
        return bezierDerivatives(FixedDegree<5>(), ab, Q, x, d, out);
    default:
        return bezierDerivatives(p, ab, Q, x, d, out);
    }
}

int makeChordLengthKnots(std::vector<double>& knots, const std::vector<Point3>& points)
{
    const std::size_t n = points.size();
    if (n < 3)
        return -1;
    std::vector<double> lengths(n, 0.0); // polygon length from the first point to point i
    for (std::size_t i = 1; i < n; ++i)
        lengths[i] = lengths[i - 1] + points[i - 1].distance(points[i]);
    const double total = lengths[n - 1];
    if (total < 1e-6)
        return -1;
    knots.insert(knots.end(), 3, 0.0);
    for (std::size_t i = 1; i + 2 < n; ++i)
        knots.push_back((lengths[i] + 0.5 * (lengths[i + 1] - lengths[i])) / total);
    knots.insert(knots.end(), 3, 1.0);
    return 0;
}

} // namespace KTV
