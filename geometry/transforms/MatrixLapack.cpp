// Eigen decomposition and least squares through LAPACK (column-major Fortran routines).

#include "geometry/transforms/Matrix.h"

#include "services/Logger.h"

#include <string>
#include <vector>

// Runs both solvers on column-major scratch copies, because the matrix class stores rows and
// LAPACK overwrites its inputs. Each method checks sizes, copies its operands, calls the routine
// once with lwork = -1 to learn the workspace size and again to compute, then copies the result
// back through unchecked access. Scalars go by pointer, as Fortran expects.
extern "C"
{
    void dgeev_(const char* jobvl, const char* jobvr, const int* n, double* a, const int* lda, double* wr,
                double* wi, double* vl, const int* ldvl, double* vr, const int* ldvr, double* work,
                const int* lwork, int* info);
    void dgels_(const char* trans, const int* m, const int* n, const int* nrhs, double* a, const int* lda,
                double* b, const int* ldb, double* work, const int* lwork, int* info);
}

namespace KTV
{

namespace
{
const Logger& matrixLogger()
{
    static const Logger logger("morvane.math.matrix");
    return logger;
}
} // namespace

template <> int Matrix<double>::eigen(Matrix<double>& values, Matrix<double>& vectors, int* info) const
{
    if (m_rows != m_cols || m_rows == 0)
        return 0;
    const int n = static_cast<int>(m_rows);
    // Column-major copy: element (i, j) at a[i + j * n].
    std::vector<double> a(static_cast<std::size_t>(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[i + j * n] = at(i, j);
    std::vector<double> wr(n), wi(n), vr(static_cast<std::size_t>(n) * n);
    // With jobvl "N" no left eigenvectors are computed, but LAPACK still wants a valid leading
    // dimension of at least 1, hence the dummy and one.
    double vlDummy = 0.0;
    const int one = 1;
    int status = 0;
    int lwork = -1;
    double query = 0.0;
    dgeev_("N", "V", &n, a.data(), &n, wr.data(), wi.data(), &vlDummy, &one, vr.data(), &n, &query, &lwork,
           &status);
    // DGEEV needs at least 4 * n doubles when eigenvectors are wanted, so this is the floor
    // whatever the query answered.
    lwork = status == 0 ? static_cast<int>(query) : 4 * n;
    if (lwork < 4 * n)
        lwork = 4 * n;
    std::vector<double> work(lwork);
    dgeev_("N", "V", &n, a.data(), &n, wr.data(), wi.data(), &vlDummy, &one, vr.data(), &n, work.data(),
           &lwork, &status);
    if (info)
        *info = status;
    if (status != 0)
        matrixLogger().error("Matrix::eigen: LAPACK dgeev failed with status " + std::to_string(status));

    values.resize(m_rows, 1);
    vectors.resize(m_rows, m_rows);
    for (int k = 0; k < n; ++k)
    {
        values.at(k, 0) = wr[k];
        for (int i = 0; i < n; ++i)
            vectors.at(i, k) = vr[i + k * n];
    }
    return 1;
}

template <> int Matrix<double>::solveLeastSquares(const Matrix<double>& B, Matrix<double>& X, int* info) const
{
    if (m_rows < m_cols || B.m_rows != m_rows || X.m_rows != m_cols)
        return -1;
    // X is never resized here and at() does not check, so too few columns must throw before
    // anything is written. Extra columns of X stay as they are.
    if (X.m_cols < B.m_cols)
        throwIndexError();
    const int m = static_cast<int>(m_rows);
    const int n = static_cast<int>(m_cols);
    const int nrhs = static_cast<int>(B.m_cols);
    if (m == 0 || n == 0 || nrhs == 0)
    {
        if (info)
            *info = 0;
        return 0;
    }
    std::vector<double> a(static_cast<std::size_t>(m) * n);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            a[i + j * m] = at(i, j);
    const int ldb = m; // m >= n
    std::vector<double> b(static_cast<std::size_t>(ldb) * nrhs);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < nrhs; ++j)
            b[i + j * ldb] = B.at(i, j);
    int status = 0;
    int lwork = -1;
    double query = 0.0;
    dgels_("N", &m, &n, &nrhs, a.data(), &m, b.data(), &ldb, &query, &lwork, &status);
    lwork = status == 0 ? static_cast<int>(query) : 0;
    // Fallback when the query gave no usable size: m = 10, n = 3, nrhs = 1 gives 3 + 10 * 64 =
    // 643.
    if (lwork < 1)
        lwork = n + (m > nrhs ? m : nrhs) * 64;
    std::vector<double> work(lwork);
    dgels_("N", &m, &n, &nrhs, a.data(), &m, b.data(), &ldb, work.data(), &lwork, &status);
    if (info)
        *info = status;
    // DGELS leaves the solution in the first n rows of b; the remaining m - n rows carry residual
    // information and are dropped.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < nrhs; ++j)
            X.at(i, j) = b[i + j * ldb];
    return 0;
}

} // namespace KTV
