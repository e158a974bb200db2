#pragma once
// Inline kernels under the basis functions of NurbsBasis.h and the curve evaluations: the
// snapped span search and the Cox-de Boor triangle, unrolled for degrees 1 to 3. Each gives the
// values of its NurbsBasis.h counterpart bit for bit (same operations in the same order), so
// hot loops may call them in place of the exported functions. U points at knots U[0..m].

#include <cmath>
#include <cstddef>
#include <vector>

namespace KTV
{
namespace detail
{

constexpr double kSnapTolerance = 1e-6;

// findSpanSnapped on raw knots.
inline int snappedSpan(int p, const double* U, int m, double u)
{
    if (std::fabs(u - U[m - p]) < kSnapTolerance)
        return m - p - 1;
    if (u >= 0.0 && std::fabs(u - U[0]) < kSnapTolerance)
        return p;
    if (m < 2 * p + 2 || std::isnan(u))
        return m / 2;
    // The last i in [p, m - p - 1] with U[i] <= u (p when none): a search without branches on
    // the knots over U[p + 1 .. m - p - 1].
    const double* base = U + p + 1;
    std::size_t count = static_cast<std::size_t>(m - 2 * p - 1);
    while (count > 1)
    {
        const std::size_t half = count / 2;
        base = base[half] <= u ? base + half : base;
        count -= half;
    }
    return static_cast<int>(base - U) - 1 + (*base <= u ? 1 : 0);
}

// As snappedSpan, starting from span `hint` (a span found for a nearby parameter): a few steps
// along non-decreasing knots from there, else the search. Any hint gives the same span.
inline int snappedSpanNear(int p, const double* U, int m, double u, int hint)
{
    if (std::fabs(u - U[m - p]) < kSnapTolerance)
        return m - p - 1;
    if (u >= 0.0 && std::fabs(u - U[0]) < kSnapTolerance)
        return p;
    if (m < 2 * p + 2 || std::isnan(u))
        return m / 2;
    if (hint < p || hint > m - p - 1)
        return snappedSpan(p, U, m, u);
    // A few steps from the hint towards the last i with U[i] <= u, then the search.
    int i = hint;
    for (int step = 0; step < 4; ++step)
    {
        if (i < m - p - 1 && U[i + 1] <= u)
            ++i;
        else if (i > p && !(U[i] <= u))
            --i;
        else
            return i;
    }
    return snappedSpan(p, U, m, u);
}

// Cox-de Boor triangle into N[0..p]; left and right hold p + 1 entries each. With p a constant
// the loops unroll into straight code.
inline void basisTriangle(int span, double u, int p, const double* U, double* N, double* left, double* right)
{
    N[0] = 1.0;
#pragma GCC unroll 4
    for (int j = 1; j <= p; ++j)
    {
        left[j] = u - U[span + 1 - j];
        right[j] = U[span + j] - u;
        double saved = 0.0;
#pragma GCC unroll 4
        for (int r = 0; r < j; ++r)
        {
            const double temp = N[r] / (right[r + 1] + left[j - r]);
            N[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        N[j] = saved;
    }
}

template <int P> inline void basisTriangleFixed(int span, double u, const double* U, double* N)
{
    double left[P + 1];
    double right[P + 1];
    basisTriangle(span, u, P, U, N, left, right);
}

// N[0..p] at span for any degree (heap buffers above degree 31).
inline void basisAtSpan(int span, double u, int p, const double* U, double* N)
{
    switch (p)
    {
    case 1:
        basisTriangleFixed<1>(span, u, U, N);
        return;
    case 2:
        basisTriangleFixed<2>(span, u, U, N);
        return;
    case 3:
        basisTriangleFixed<3>(span, u, U, N);
        return;
    default:
        break;
    }
    constexpr int kStack = 32;
    if (p + 1 <= kStack)
    {
        double left[kStack];
        double right[kStack];
        basisTriangle(span, u, p, U, N, left, right);
    }
    else
    {
        std::vector<double> left(static_cast<std::size_t>(p) + 1), right(static_cast<std::size_t>(p) + 1);
        basisTriangle(span, u, p, U, N, left.data(), right.data());
    }
}

} // namespace detail
} // namespace KTV
