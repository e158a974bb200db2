#include "geometry/transforms/BandMatrix.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace KTV
{

BandMatrix::BandMatrix(unsigned n, unsigned lower, unsigned upper)
    : m_n(n), m_lower(std::min(lower, n > 0 ? n - 1 : 0u)), m_upper(std::min(upper, n > 0 ? n - 1 : 0u)),
      m_width(2 * m_lower + m_upper + 1), m_data(std::size_t(n) * m_width, 0.0)
{
}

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

bool BandMatrix::solve(int k, Matrix<double>& b)
{
    const unsigned n = m_n;
    const unsigned kk = k > 0 ? static_cast<unsigned>(k) : 0u;
    if ((n > 0 && b.rows() < n) || b.cols() < kk)
        throw matrix_error("BandMatrix::solve: Index out of range!");
    const double eps = 1e-6;
    // Row i of U reaches at most lower + upper columns right of the diagonal after exchanges.
    const unsigned reach = m_lower + m_upper;
    std::vector<double>& a = m_data;
    Matrix<double>& x = b;
    // Row i's elements by column: element (i, j) at a[i * (width - 1) + lower + j].
    const auto row = [&](unsigned i) { return a.data() + std::size_t(i) * (m_width - 1) + m_lower; };
    for (unsigned p = 0; p < n; ++p)
    {
        const unsigned last = std::min(n - 1, p + m_lower);
        const unsigned right = std::min(n - 1, p + reach);
        unsigned piv = p;
        for (unsigned r = p + 1; r <= last; ++r)
        {
            const double mag = std::fabs(row(r)[p]);
            if (mag > eps && mag > std::fabs(row(piv)[p]))
                piv = r;
        }
        double* P = row(p);
        if (piv != p)
        {
            double* Q = row(piv);
            for (unsigned c = p; c <= right; ++c)
                std::swap(P[c], Q[c]);
            for (unsigned c = 0; c < kk; ++c)
                std::swap(x.at(p, c), x.at(piv, c));
        }
        const double pivot = P[p];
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
            for (unsigned c = 0; c < kk; ++c)
                x.at(r, c) -= f * x.at(p, c);
            R[p] = 0.0;
        }
    }
    // Back substitution, the columns of b side by side; each column sees the dense order.
    constexpr unsigned kHeld = 4;
    for (unsigned r = n; r-- > 0;)
    {
        const double* R = row(r);
        const unsigned right = std::min(n - 1, r + reach);
        if (kk <= kHeld)
        {
            // Sums held in registers: x and the band may alias as far as the compiler knows.
            double s[kHeld];
            for (unsigned j = 0; j < kk; ++j)
                s[j] = x.at(r, j);
            for (unsigned l = r + 1; l <= right; ++l)
            {
                const double a = R[l];
                for (unsigned j = 0; j < kk; ++j)
                    s[j] -= a * x.at(l, j);
            }
            for (unsigned j = 0; j < kk; ++j)
                x.at(r, j) = s[j] / R[r];
            continue;
        }
        for (unsigned l = r + 1; l <= right; ++l)
            for (unsigned j = 0; j < kk; ++j)
                x.at(r, j) -= R[l] * x.at(l, j);
        for (unsigned j = 0; j < kk; ++j)
            x.at(r, j) /= R[r];
    }
    return true;
}

} // namespace KTV
