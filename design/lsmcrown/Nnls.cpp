/*
 * Solves the problem by an active-set method: the main loop moves one column at a time from the
 * zero-held set into the passive set, and the secondary loop takes columns out again when the
 * trial solution turns non-positive. h12 reduces each entering column to triangular form, and g1
 * repairs the triangle after a removal. Both sets share index: positions 1 to nsetp are passive,
 * iz1 to iz2 are held at zero. Every transformation applied to a is also applied to b, so back
 * substitution on the passive columns yields the trial solution in zz.
 */
#include "design/lsmcrown/Nnls.h"

#include "services/ConsoleLine.h"

#include <cmath>

namespace KTV
{

namespace
{

// Householder transformation: mode 1 constructs it from u (pivot lpivot, elements l1..m) and
// applies it to the ncv vectors of c, mode 2 only applies it. u and c are 1-based with strides
// iue and ice; consecutive vectors of c lie icv apart.
void h12(int mode, int lpivot, int l1, int m, double* u, int iue, double& up, double* c, int ice, int icv,
         int ncv)
{
    // Also the exit when the pivot is the last row: nothing lies below it to eliminate, so the
    // column and up stay as they are.
    if (lpivot <= 0 || lpivot >= l1 || l1 > m)
        return;
    auto U = [&](int j) -> double& { return u[(j - 1) * iue]; };
    double cl = std::fabs(U(lpivot));
    if (mode != 2)
    {
        // Dividing by the largest magnitude keeps the squares from overflowing or underflowing.
        // For u = (3, 4) the scale is 4, the scaled sum 1.5625 and the norm 4 * 1.25 = 5.
        for (int j = l1; j <= m; ++j)
            cl = std::fmax(std::fabs(U(j)), cl);
        if (cl <= 0.0)
            return;
        const double clinv = 1.0 / cl;
        double sm = (U(lpivot) * clinv) * (U(lpivot) * clinv);
        for (int j = l1; j <= m; ++j)
            sm += (U(j) * clinv) * (U(j) * clinv);
        cl *= std::sqrt(sm);
        // Taking the sign opposite to the pivot makes the subtraction for up add magnitudes, so
        // nothing cancels. With u = (3, 4), cl becomes -5 and up becomes 8; the pivot slot then
        // holds -5 while up keeps the reflector's own pivot element.
        if (U(lpivot) > 0.0)
            cl = -cl;
        up = U(lpivot) - cl;
        U(lpivot) = cl;
    }
    else if (cl <= 0.0)
        return;
    if (ncv <= 0)
        return;
    // up and the stored pivot have opposite signs, so the product is negative for a usable
    // reflector; zero means there is nothing to apply.
    double b = up * U(lpivot);
    if (b >= 0.0)
        return;
    b = 1.0 / b;
    // Starts one vector early because the loop adds icv before use.
    int i2 = 1 - icv + ice * (lpivot - 1);
    const int incr = ice * (l1 - lpivot);
    for (int j = 1; j <= ncv; ++j)
    {
        i2 += icv;
        int i3 = i2 + incr;
        int i4 = i3;
        double sm = c[i2 - 1] * up;
        for (int i = l1; i <= m; ++i)
        {
            sm += c[i3 - 1] * U(i);
            i3 += ice;
        }
        if (sm == 0.0)
            continue;
        sm *= b;
        c[i2 - 1] += sm * up;
        for (int i = l1; i <= m; ++i)
        {
            c[i4 - 1] += sm * U(i);
            i4 += ice;
        }
    }
}

// Givens rotation (c, s) with (c s; -s c) (a, b) = (sig, 0); the larger component divides the
// smaller.
void g1(double a, double b, double& cterm, double& sterm, double& sig)
{
    if (std::fabs(a) > std::fabs(b))
    {
        const double xr = b / a;
        const double yr = std::sqrt(1.0 + xr * xr);
        cterm = std::copysign(1.0 / yr, a);
        sterm = cterm * xr;
        sig = std::fabs(a) * yr;
        return;
    }
    if (b != 0.0)
    {
        // For (3, 4) the ratio is 0.75 and the root 1.25, giving s = 0.8, c = 0.6 and sig = 5.
        const double xr = a / b;
        const double yr = std::sqrt(1.0 + xr * xr);
        sterm = std::copysign(1.0 / yr, b);
        cterm = sterm * xr;
        sig = std::fabs(b) * yr;
        return;
    }
    sig = 0.0;
    cterm = 0.0;
    sterm = 1.0;
}

} // namespace

void nnls(double* a, int* mda, int* m, int* n, double* b, double* x, double* rnorm, double* w, double* zz,
          int* index, int* mode)
{
    const int M = *m;
    const int N = *n;
    const int MDA = *mda;
    const double factor = 0.01;
    *mode = 1;
    if (M <= 0 || N <= 0)
    {
        *mode = 2;
        return;
    }
    // Column-major and 1-based: with MDA = 10, A(2, 3) is a[21].
    auto A = [&](int i, int j) -> double& { return a[(i - 1) + static_cast<long>(j - 1) * MDA]; };
    auto col = [&](int j) { return a + static_cast<long>(j - 1) * MDA; };
    auto B = [&](int i) -> double& { return b[i - 1]; };
    auto X = [&](int i) -> double& { return x[i - 1]; };
    auto W = [&](int i) -> double& { return w[i - 1]; };
    auto Z = [&](int i) -> double& { return zz[i - 1]; };
    auto INDEX = [&](int i) -> int& { return index[i - 1]; };

    int iter = 0;
    // Counts passes of the secondary loop over the whole solve, not per entering column.
    const int itmax = 3 * N;
    for (int i = 1; i <= N; ++i)
    {
        X(i) = 0.0;
        INDEX(i) = i;
    }
    int iz2 = N;
    int iz1 = 1;
    int nsetp = 0;
    int npp1 = 1;
    double up = 0.0;
    int jj = 0;

    // Solves the triangular system of the passive set into zz.
    auto solveTriangular = [&]()
    {
        for (int l = 1; l <= nsetp; ++l)
        {
            // Back substitution from the last passive row upwards. On each later pass jj still
            // names the column solved just before, whose contribution is subtracted first. The
            // lambda overwrites the outer jj, so callers must not rely on its value afterwards.
            const int ip = nsetp + 1 - l;
            if (l != 1)
                for (int ii = 1; ii <= ip; ++ii)
                    Z(ii) -= A(ii, jj) * Z(ip + 1);
            jj = INDEX(ip);
            Z(ip) /= A(ip, jj);
        }
    };

    // Main loop.
    while (iz1 <= iz2 && nsetp < M)
    {
        // Dual vector.
        for (int iz = iz1; iz <= iz2; ++iz)
        {
            // Only rows from npp1 down count: the passive columns already fit the rows above
            // exactly, so the residual there is zero.
            const int j = INDEX(iz);
            double sm = 0.0;
            for (int l = npp1; l <= M; ++l)
                sm += A(l, j) * B(l);
            W(j) = sm;
        }
        // Choose the column with the largest positive dual value that is independent enough and
        // gives a positive trial value.
        int iz = 0;
        int j = 0;
        bool accepted = false;
        while (true)
        {
            double wmax = 0.0;
            int izmax = 0;
            for (int k = iz1; k <= iz2; ++k)
            {
                const int jk = INDEX(k);
                if (W(jk) > wmax)
                {
                    wmax = W(jk);
                    izmax = k;
                }
            }
            // No zero-held column can lower the residual any more, so the solution is optimal and
            // the main loop ends.
            if (wmax <= 0.0)
                break;
            iz = izmax;
            j = INDEX(iz);
            // With no vectors to apply to, h12 changes only the pivot element of column j, so this
            // one value is enough to undo a rejected candidate.
            const double asave = A(npp1, j);
            h12(1, npp1, npp1 + 1, M, col(j), 1, up, nullptr, 1, 1, 0);
            double unorm = 0.0;
            for (int l = 1; l <= nsetp; ++l)
                unorm += A(l, j) * A(l, j);
            unorm = std::sqrt(unorm);
            // The sum is compared in floating point: if a hundredth of the new diagonal vanishes
            // when added to the norm of the part above, the column is treated as dependent on the
            // passive ones.
            if ((unorm + std::fabs(A(npp1, j)) * factor) - unorm > 0.0)
            {
                for (int l = 1; l <= M; ++l)
                    Z(l) = B(l);
                h12(2, npp1, npp1 + 1, M, col(j), 1, up, zz, 1, 1, 1);
                // The value x(j) would take on entering. Rounding can make it non-positive despite
                // a positive dual, and such a column is refused.
                const double ztest = Z(npp1) / A(npp1, j);
                if (ztest > 0.0)
                {
                    accepted = true;
                    break;
                }
            }
            A(npp1, j) = asave;
            // Zeroing the dual keeps the next search from picking the same column again.
            W(j) = 0.0;
        }
        if (!accepted)
            break;

        // Move j from the active to the passive set.
        for (int l = 1; l <= M; ++l)
            B(l) = Z(l);
        // The first zero-held column fills the gap left by j, and j takes its place at the
        // boundary, which then moves past it.
        INDEX(iz) = INDEX(iz1);
        INDEX(iz1) = j;
        ++iz1;
        nsetp = npp1;
        ++npp1;
        // The remaining zero-held columns must receive the same reflection, and it has to happen
        // before the reflector stored below the pivot of column j is cleared.
        for (int jz = iz1; jz <= iz2; ++jz)
        {
            const int jc = INDEX(jz);
            h12(2, nsetp, npp1, M, col(j), 1, up, col(jc), 1, MDA, 1);
        }
        if (nsetp != M)
            for (int l = npp1; l <= M; ++l)
                A(l, j) = 0.0;
        W(j) = 0.0;
        solveTriangular();

        // Secondary loop.
        bool quit = false;
        while (true)
        {
            ++iter;
            if (iter > itmax)
            {
                *mode = 3;
                writeConsoleLine("\n NNLS quitting on iteration count.");
                quit = true;
                break;
            }
            double alpha = 2.0;
            for (int ip = 1; ip <= nsetp; ++ip)
            {
                const int l = INDEX(ip);
                if (Z(ip) <= 0.0)
                {
                    // The fraction of the way from x to zz at which this coefficient reaches zero:
                    // x = 3 and zz = -1 give 3 / 4. The smallest fraction wins, and jj remembers
                    // its position.
                    const double t = -X(l) / (Z(ip) - X(l));
                    if (alpha > t)
                    {
                        alpha = t;
                        jj = ip;
                    }
                }
            }
            // The fractions found never exceed 1, so an untouched 2 means every trial value is
            // positive and zz can be accepted.
            if (alpha == 2.0)
                break;
            for (int ip = 1; ip <= nsetp; ++ip)
            {
                const int l = INDEX(ip);
                X(l) += alpha * (Z(ip) - X(l));
            }
            // Move coefficient i from the passive to the active set, then any passive one that
            // round-off left non-positive.
            int i = INDEX(jj);
            while (true)
            {
                // Set exactly, since the interpolation may leave a tiny remainder.
                X(i) = 0.0;
                if (jj != nsetp)
                {
                    ++jj;
                    // Closing the gap shifts each later column one position left, which leaves one
                    // element below its diagonal. A rotation of rows k - 1 and k clears it, and
                    // goes to all other columns and to b so that the system stays equivalent.
                    for (int k = jj; k <= nsetp; ++k)
                    {
                        const int ii = INDEX(k);
                        INDEX(k - 1) = ii;
                        double cc = 0.0;
                        double ss = 0.0;
                        double sig = 0.0;
                        g1(A(k - 1, ii), A(k, ii), cc, ss, sig);
                        A(k - 1, ii) = sig;
                        A(k, ii) = 0.0;
                        for (int l = 1; l <= N; ++l)
                            if (l != ii)
                            {
                                const double temp = A(k - 1, l);
                                A(k - 1, l) = cc * temp + ss * A(k, l);
                                A(k, l) = -ss * temp + cc * A(k, l);
                            }
                        const double temp = B(k - 1);
                        B(k - 1) = cc * temp + ss * B(k);
                        B(k) = -ss * temp + cc * B(k);
                    }
                }
                // The triangle loses one row, and the removed column becomes the first zero-held
                // one.
                npp1 = nsetp;
                --nsetp;
                --iz1;
                INDEX(iz1) = i;
                bool again = false;
                for (jj = 1; jj <= nsetp; ++jj)
                {
                    i = INDEX(jj);
                    if (X(i) <= 0.0)
                    {
                        again = true;
                        break;
                    }
                }
                if (!again)
                    break;
            }
            // b already carries every reflection and rotation, so it is the right-hand side for
            // the smaller triangle.
            for (int l = 1; l <= M; ++l)
                Z(l) = B(l);
            solveTriangular();
        }
        // Leaves x at its last feasible values, because zz may still hold non-positive entries.
        if (quit)
            break;
        for (int ip = 1; ip <= nsetp; ++ip)
            X(INDEX(ip)) = Z(ip);
    }

    // Termination: the residual norm.
    double sm = 0.0;
    // The rows below the triangle hold what no passive column can fit. When the triangle fills all
    // rows, the residual is zero and the duals are cleared.
    if (npp1 <= M)
        for (int i = npp1; i <= M; ++i)
            sm += B(i) * B(i);
    else
        for (int j = 1; j <= N; ++j)
            W(j) = 0.0;
    *rnorm = std::sqrt(sm);
}

void nnls_(double* a, int* mda, int* m, int* n, double* b, double* x, double* rnorm, double* w, double* zz,
           int* index, int* mode)
{
    nnls(a, mda, m, n, b, x, rnorm, w, zz, index, mode);
}

} // namespace KTV
