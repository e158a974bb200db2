/*
 * Stores a band matrix row by row and solves linear systems in place without leaving the band.
 * Checked access goes through the band test, while the solver works on raw row pointers into the
 * same storage. It eliminates with row exchanges, applies each row operation to the right-hand
 * sides at once, then substitutes backwards. Pivot choice, threshold and order of operations
 * follow the dense solve, so a change to one has to be made in the other.
 */
#include "geometry/transforms/BandMatrix.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace KTV
{

// Both band widths are cut to n - 1, and the row width is computed from the cut values, which
// relies on the members' declaration order. For n = 10, lower = 2 and upper = 1 a row takes 2 * 2
// + 1 + 1 = 6 elements, 60 in all.
BandMatrix::BandMatrix(unsigned n, unsigned lower, unsigned upper)
    : m_n(n), m_lower(std::min(lower, n > 0 ? n - 1 : 0u)), m_upper(std::min(upper, n > 0 ? n - 1 : 0u)),
      m_width(2 * m_lower + m_upper + 1), m_data(std::size_t(n) * m_width, 0.0)
{
}

// Tests the band as declared, without the extra room for fill-in. The unsigned terms are added
// rather than subtracted, because i - lower would wrap around for the first rows.
bool BandMatrix::inBand(unsigned i, unsigned j) const
{
    return i < m_n && j < m_n && j + m_lower >= i && j <= i + m_upper;
}

double& BandMatrix::operator()(unsigned i, unsigned j)
{
    if (!inBand(i, j))
        throw matrix_error("BandMatrix::operator(): Index outside the band!");
    return m_data[offset(i, j)];
}

double BandMatrix::operator()(unsigned i, unsigned j) const
{
    if (!inBand(i, j))
        throw matrix_error("BandMatrix::operator(): Index outside the band!");
    return m_data[offset(i, j)];
}

// Writes just the elements inside the declared band; the others keep the value the dense matrix
// was constructed with.
Matrix<double> BandMatrix::toDense() const
{
    Matrix<double> a(m_n, m_n);
    for (unsigned i = 0; i < m_n; ++i)
    {
        const unsigned from = i > m_lower ? i - m_lower : 0u;
        const unsigned to = std::min(m_n - 1, i + m_upper);
        for (unsigned j = from; j <= to; ++j)
            a.at(i, j) = m_data[offset(i, j)];
    }
    return a;
}

namespace
{

// The elimination and back substitution of BandMatrix::solve on row pointers; K > 0 fixes the
// number of right-hand columns (kk == K) so their loops unroll, K == 0 reads kk.
template <unsigned K>
bool solveBand(unsigned n, unsigned lower, unsigned reach, double* a, std::size_t rowStep, unsigned kk,
               double* x, std::size_t xStride)
{
    const unsigned cols = K > 0 ? K : kk;
    const double eps = 1e-6;
    // Shifted so that row(i)[j] takes the matrix column j directly. This holds for j from i -
    // lower to i + reach; outside that range the pointer lands in a neighbouring row's elements.
    const auto row = [&](unsigned i) { return a + std::size_t(i) * rowStep + lower; };
    const auto rhs = [&](unsigned i) { return x + std::size_t(i) * xStride; };
    for (unsigned p = 0; p < n; ++p)
    {
        // Rows below last have nothing in column p, and row p has nothing beyond right. With n =
        // 10, lower = 2 and reach = 3, step p = 4 touches rows 5 and 6 and columns up to 7.
        const unsigned last = std::min(n - 1, p + lower);
        const unsigned right = std::min(n - 1, p + reach);
        unsigned piv = p;
        for (unsigned r = p + 1; r <= last; ++r)
        {
            const double mag = std::fabs(row(r)[p]);
            if (mag > eps && mag > std::fabs(row(piv)[p]))
                piv = r;
        }
        double* P = row(p);
        double* XP = rhs(p);
        if (piv != p)
        {
            double* Q = row(piv);
            for (unsigned c = p; c <= right; ++c)
                std::swap(P[c], Q[c]);
            double* XQ = rhs(piv);
#pragma GCC unroll 4
            for (unsigned c = 0; c < cols; ++c)
                std::swap(XP[c], XQ[c]);
        }
        const double pivot = P[p];
        // The negated comparison also stops on a NaN pivot, which a plain test for a small value
        // would let through.
        if (!(std::fabs(pivot) > eps))
            return false;
        for (unsigned r = p + 1; r <= last; ++r)
        {
            double* R = row(r);
            if (R[p] == 0.0)
                continue;
            const double f = R[p] / pivot;
            for (unsigned c = p + 1; c <= right; ++c)
                R[c] -= f * P[c];
            double* XR = rhs(r);
#pragma GCC unroll 4
            for (unsigned c = 0; c < cols; ++c)
                XR[c] -= f * XP[c];
            R[p] = 0.0;
        }
    }
    // Back substitution, the columns side by side; each column sees the dense order.
    constexpr unsigned kHeld = 4;
    // The index is unsigned, so the test comes before the decrement: r runs from n - 1 down to 0
    // and the loop ends without wrapping.
    for (unsigned r = n; r-- > 0;)
    {
        const double* R = row(r);
        const unsigned right = std::min(n - 1, r + reach);
        double* XR = rhs(r);
        if (cols <= kHeld)
        {
            // Sums held in registers: x and the band may alias as far as the compiler knows.
            double s[kHeld] = {0.0, 0.0, 0.0, 0.0};
#pragma GCC unroll 4
            for (unsigned j = 0; j < cols; ++j)
                s[j] = XR[j];
            for (unsigned l = r + 1; l <= right; ++l)
            {
                const double v = R[l];
                const double* XL = rhs(l);
#pragma GCC unroll 4
                for (unsigned j = 0; j < cols; ++j)
                    s[j] -= v * XL[j];
            }
#pragma GCC unroll 4
            for (unsigned j = 0; j < cols; ++j)
                XR[j] = s[j] / R[r];
            continue;
        }
        for (unsigned l = r + 1; l <= right; ++l)
            for (unsigned j = 0; j < cols; ++j)
                XR[j] -= R[l] * rhs(l)[j];
        for (unsigned j = 0; j < cols; ++j)
            XR[j] /= R[r];
    }
    return true;
}

} // namespace

bool BandMatrix::solve(int k, Matrix<double>& b)
{
    const unsigned n = m_n;
    const unsigned kk = k > 0 ? static_cast<unsigned>(k) : 0u;
    // Checked before the first change, so a throw leaves the matrix and b untouched.
    if ((n > 0 && b.rows() < n) || b.cols() < kk)
        throw matrix_error("BandMatrix::solve: Index out of range!");
    // Row i of U reaches at most lower + upper columns right of the diagonal after exchanges.
    // Row i's elements by column: element (i, j) at a[i * (width - 1) + lower + j].
    const unsigned reach = m_lower + m_upper;
    const std::size_t rowStep = m_width - 1;
    if (kk == 3)
        return solveBand<3>(n, m_lower, reach, m_data.data(), rowStep, kk, b.data(), b.stride());
    return solveBand<0>(n, m_lower, reach, m_data.data(), rowStep, kk, b.data(), b.stride());
}

} // namespace KTV
