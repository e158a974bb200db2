// Singular value decomposition (Golub-Reinsch: Householder bidiagonalisation, then
// implicit-shift QR sweeps) on 1-based work arrays.

#include "geometry/transforms/Matrix.h"
#include "services/ConsoleLine.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <vector>

namespace KTV
{

namespace
{

// Both lines go to the error stream before the throw, and the thrown text equals the second line.
[[noreturn]] void numericError(const char* text)
{
    KTV::writeConsoleLine("Numerical Recipes run-time error...", KTV::ConsoleStream::Error);
    KTV::writeConsoleLine(text, KTV::ConsoleStream::Error);
    throw std::runtime_error(text);
}

// Double vector addressable as v[low..high].
struct WorkVector
{
    WorkVector(int low, int high)
    {
        try
        {
            store.assign(static_cast<std::size_t>(high - low + 1), 0.0);
        }
        catch (const std::bad_alloc&)
        {
            numericError("allocation failure in dvector()");
        }
        // Shifting the base by low makes v[low] land on store[0]. base points into this object's
        // own store, so the struct is passed by reference, never copied.
        base = store.data() - low;
    }
    double& operator[](int i) { return base[i]; }
    std::vector<double> store;
    double* base;
};

// Double matrix addressable as a[rl..rh][cl..ch]: one element block plus a row table.
struct WorkMatrix
{
    WorkMatrix(int rl, int rh, int cl, int ch)
    {
        const std::size_t nrow = static_cast<std::size_t>(rh - rl + 1);
        const std::size_t ncol = static_cast<std::size_t>(ch - cl + 1);
        try
        {
            table.resize(nrow);
        }
        catch (const std::bad_alloc&)
        {
            numericError("allocation failure 1 in matrix()");
        }
        try
        {
            block.assign(nrow * ncol, 0.0);
        }
        catch (const std::bad_alloc&)
        {
            numericError("allocation failure 2 in matrix()");
        }
        // Each row pointer is shifted back by cl: with cl = 1 and ncol = 3 the second row starts
        // at block + 2, so its column 1 is block[3].
        for (std::size_t i = 0; i < nrow; ++i)
            table[i] = block.data() + i * ncol - cl;
        rows = table.data() - rl;
    }
    double* operator[](int i) { return rows[i]; }
    std::vector<double*> table;
    std::vector<double> block;
    double** rows;
};

// Square root of a * a + b * b without squaring the large value, so it cannot overflow early. For
// 3 and 4: 4 * sqrt(1 + 0.5625) = 5.
double hypotenuse(double a, double b)
{
    const double absa = std::fabs(a), absb = std::fabs(b);
    if (absa > absb)
        return absa * std::sqrt(1.0 + (absb / absa) * (absb / absa));
    return absb == 0.0 ? 0.0 : absb * std::sqrt(1.0 + (absa / absb) * (absa / absb));
}

// Magnitude of a with the sign of b; a zero b counts as positive.
double withSign(double a, double b)
{
    return b >= 0.0 ? std::fabs(a) : -std::fabs(a);
}

// a[1..m][1..n] becomes U, w[1..n] the singular values, v[1..n][1..n] V (not its transpose).
void svdcmp(WorkMatrix& a, int m, int n, WorkVector& w, WorkMatrix& v)
{
    // Holds the superdiagonal: rv1[i] couples columns i - 1 and i. rv1[1] is 0, which later stops
    // the split scan.
    WorkVector rv1(1, n);
    int l = 0;
    int nm = 0;
    double g = 0.0, scale = 0.0, anorm = 0.0;
    double c, f, h, s, x, y, z;

    // Each turn reflects column i from the left, then row i from the right, leaving only w[i] and
    // rv1[i + 1] of the bidiagonal form. The reflection vectors stay in a for the accumulation
    // loops below.
    for (int i = 1; i <= n; ++i)
    {
        l = i + 1;
        // g and scale still belong to the previous turn's row step. The value is stored only now
        // because that step used rv1[l..n] as scratch.
        rv1[i] = scale * g;
        g = s = scale = 0.0;
        if (i <= m)
        {
            // Dividing by the sum of magnitudes keeps the squares in s from overflowing or
            // vanishing; a zero sum means there is nothing to reflect.
            for (int k = i; k <= m; ++k)
                scale += std::fabs(a[k][i]);
            if (scale != 0.0)
            {
                for (int k = i; k <= m; ++k)
                {
                    a[k][i] /= scale;
                    s += a[k][i] * a[k][i];
                }
                f = a[i][i];
                // g takes the sign opposite to f, so f - g adds magnitudes and loses no digits. A
                // column (3, 4) has scale 7, f = 3/7, s = 25/49, g = -5/7, so w[i] becomes -5;
                // signs are settled only at convergence.
                g = -withSign(std::sqrt(s), f);
                h = f * g - s;
                a[i][i] = f - g;
                for (int j = l; j <= n; ++j)
                {
                    s = 0.0;
                    for (int k = i; k <= m; ++k)
                        s += a[k][i] * a[k][j];
                    f = s / h;
                    for (int k = i; k <= m; ++k)
                        a[k][j] += f * a[k][i];
                }
                for (int k = i; k <= m; ++k)
                    a[k][i] *= scale;
            }
        }
        w[i] = scale * g;
        g = s = scale = 0.0;
        if (i <= m && i != n)
        {
            for (int k = l; k <= n; ++k)
                scale += std::fabs(a[i][k]);
            if (scale != 0.0)
            {
                for (int k = l; k <= n; ++k)
                {
                    a[i][k] /= scale;
                    s += a[i][k] * a[i][k];
                }
                f = a[i][l];
                g = -withSign(std::sqrt(s), f);
                h = f * g - s;
                a[i][l] = f - g;
                for (int k = l; k <= n; ++k)
                    rv1[k] = a[i][k] / h;
                for (int j = l; j <= m; ++j)
                {
                    s = 0.0;
                    for (int k = l; k <= n; ++k)
                        s += a[j][k] * a[i][k];
                    for (int k = l; k <= n; ++k)
                        a[j][k] += s * rv1[k];
                }
                for (int k = l; k <= n; ++k)
                    a[i][k] *= scale;
            }
        }
        // anorm sets the scale for the later tests: a value counts as zero when adding it to anorm
        // changes nothing.
        const double t = std::fabs(w[i]) + std::fabs(rv1[i]);
        if (t > anorm)
            anorm = t;
    }

    // Right-hand transformations.
    for (int i = n; i >= 1; --i)
    {
        // V is built backwards from the row reflections. l and g come from the previous turn, so
        // here l = i + 1 and g = rv1[i + 1]; a zero g means row i had no reflection.
        if (i < n)
        {
            if (g != 0.0)
            {
                // Two divisions instead of one by the product, which could underflow.
                for (int j = l; j <= n; ++j)
                    v[j][i] = (a[i][j] / a[i][l]) / g;
                for (int j = l; j <= n; ++j)
                {
                    s = 0.0;
                    for (int k = l; k <= n; ++k)
                        s += a[i][k] * v[k][j];
                    for (int k = l; k <= n; ++k)
                        v[k][j] += s * v[k][i];
                }
            }
            for (int j = l; j <= n; ++j)
                v[i][j] = v[j][i] = 0.0;
        }
        v[i][i] = 1.0;
        g = rv1[i];
        l = i;
    }

    // Left-hand transformations.
    for (int i = (m < n ? m : n); i >= 1; --i)
    {
        // U replaces the column reflections in a itself, last column first, so each stored vector
        // is still intact when its turn comes.
        l = i + 1;
        g = w[i];
        for (int j = l; j <= n; ++j)
            a[i][j] = 0.0;
        if (g != 0.0)
        {
            g = 1.0 / g;
            for (int j = l; j <= n; ++j)
            {
                s = 0.0;
                for (int k = l; k <= m; ++k)
                    s += a[k][i] * a[k][j];
                f = (s / a[i][i]) * g;
                for (int k = i; k <= m; ++k)
                    a[k][j] += f * a[k][i];
            }
            for (int j = i; j <= m; ++j)
                a[j][i] *= g;
        }
        else
        {
            // A zero w[i] means no reflection to apply, so column i becomes a plain unit vector
            // once 1 is added below.
            for (int j = i; j <= m; ++j)
                a[j][i] = 0.0;
        }
        a[i][i] += 1.0;
    }

    // Diagonalisation of the bidiagonal form.
    for (int k = n; k >= 1; --k)
    {
        // Singular values are settled from the last to the first, each with its own count of
        // tries.
        for (int its = 1; its <= 30; ++its)
        {
            bool flag = true;
            // Looks upwards for a place where the bidiagonal splits. rv1[1] is 0, so the scan ends
            // at l = 1 before w[0] would be read.
            for (l = k; l >= 1; --l)
            {
                nm = l - 1;
                if (std::fabs(rv1[l]) + anorm == anorm)
                {
                    flag = false;
                    break;
                }
                if (std::fabs(w[nm]) + anorm == anorm)
                    break;
            }
            // w[l - 1] is negligible but rv1[l] is not: rotations push rv1[l] out of the block,
            // and the same rotations are applied to columns nm and i of U.
            if (flag)
            {
                c = 0.0;
                s = 1.0;
                for (int i = l; i <= k; ++i)
                {
                    f = s * rv1[i];
                    rv1[i] = c * rv1[i];
                    if (std::fabs(f) + anorm == anorm)
                        break;
                    g = w[i];
                    h = hypotenuse(f, g);
                    w[i] = h;
                    h = 1.0 / h;
                    c = g * h;
                    s = -f * h;
                    for (int j = 1; j <= m; ++j)
                    {
                        y = a[j][nm];
                        z = a[j][i];
                        a[j][nm] = y * c + z * s;
                        a[j][i] = z * c - y * s;
                    }
                }
            }
            z = w[k];
            if (l == k)
            {
                // Singular values must not be negative. Flipping column k of V along with w[k]
                // keeps the product U W V^T unchanged.
                if (z < 0.0)
                {
                    w[k] = -z;
                    for (int j = 1; j <= n; ++j)
                        v[j][k] = -v[j][k];
                }
                break;
            }
            // The convergence test comes first, so at most 29 QR sweeps run for one value; the
            // thirtieth try may only find it converged.
            if (its == 30)
                numericError("no convergence in 30 svdcmp iterations");
            x = w[l];
            nm = k - 1;
            y = w[nm];
            g = rv1[nm];
            h = rv1[k];
            // Shift taken from the bottom 2 x 2 minor of the block. The factored differences of
            // squares lose less precision than subtracting squares.
            f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
            g = hypotenuse(f, 1.0);
            f = ((x - z) * (x + z) + h * ((y / (f + withSign(g, f))) - h)) / x;
            c = s = 1.0;
            // Chases the bulge down the block. The first rotation of each turn acts on columns j
            // and i and goes into V; the second acts on rows and goes into U.
            for (int j = l; j <= nm; ++j)
            {
                const int i = j + 1;
                g = rv1[i];
                y = w[i];
                h = s * g;
                g = c * g;
                z = hypotenuse(f, h);
                rv1[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                for (int jj = 1; jj <= n; ++jj)
                {
                    x = v[jj][j];
                    z = v[jj][i];
                    v[jj][j] = x * c + z * s;
                    v[jj][i] = z * c - x * s;
                }
                z = hypotenuse(f, h);
                w[j] = z;
                // With z = 0 any rotation will do, so c and s keep the values of the first
                // rotation.
                if (z != 0.0)
                {
                    z = 1.0 / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                for (int jj = 1; jj <= m; ++jj)
                {
                    y = a[jj][j];
                    z = a[jj][i];
                    a[jj][j] = y * c + z * s;
                    a[jj][i] = z * c - y * s;
                }
            }
            // The sweep leaves the block's top uncoupled; rv1[k] holds what remains of the last
            // coupling and is tested again on the next try.
            rv1[l] = 0.0;
            rv1[k] = f;
            w[k] = x;
        }
    }
}

} // namespace

// The matrix is copied into 1-based work arrays, svdcmp turns that copy into U, and the results
// are shifted back to 0-based. The outputs are first touched after svdcmp returns, so they keep
// their old contents when it throws.
template <> int Matrix<double>::svd(Matrix<double>& U, Matrix<double>& W, Matrix<double>& V) const
{
    const int m = static_cast<int>(m_rows);
    const int n = static_cast<int>(m_cols);
    WorkMatrix a(1, m, 1, n);
    WorkMatrix v(1, n, 1, n);
    WorkVector w(1, n);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j)
            a[i][j] = at(i - 1, j - 1);
    svdcmp(a, m, n, w, v);

    U.resize(m_rows, m_cols);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j)
            U.at(i - 1, j - 1) = a[i][j];
    W.resize(m_cols, m_cols);
    // resize keeps the overlapping block, so old off-diagonal values would survive without this.
    W.zero();
    for (int j = 1; j <= n; ++j)
        W.at(j - 1, j - 1) = w[j];
    V.resize(m_cols, m_cols);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            V.at(i - 1, j - 1) = v[i][j];
    return 1;
}

} // namespace KTV
