/*
 * Implements a small dense matrix stored by rows, with an inline buffer for some matrices and a
 * separate block for others. The logical size can be smaller than the allocated one, so element
 * access has to step by the stride and not by the column count. Inverse and determinant share one
 * pivot search, while the two solvers share row helpers that carry the right-hand sides along. The
 * general solver falls back on the square one when it runs out of pivots. Templates are defined
 * here and instantiated at the end for double and float.
 */
#include "geometry/transforms/Matrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace KTV
{

namespace
{
const char* const kIndexError = "Matrix<T>::operator(): Index out of range!";
} // namespace

// Also called by solveSquare and solve when their arguments don't fit, so this message can come
// from a solver as well as from element access.
template <typename T> void Matrix<T>::throwIndexError()
{
    throw matrix_error(kIndexError);
}

template <typename T>
Matrix<T>::Matrix(Matrix&& other) noexcept
    : m_rows(other.m_rows), m_cols(other.m_cols), m_allocRows(other.m_allocRows), m_stride(other.m_stride)
{
    // Inline elements live inside the object and cannot change owner by pointer. The whole buffer
    // is copied, and the source keeps its size and values.
    if (other.m_data == other.m_inline)
    {
        m_data = m_inline;
        std::copy(other.m_inline, other.m_inline + kInline, m_inline);
    }
    else
    {
        // The block changes owner. The source is pointed back at its own buffer with size zero, so
        // the two matrices do not hold the same block.
        m_data = other.m_data;
        other.m_data = other.m_inline;
        other.m_rows = other.m_cols = other.m_allocRows = other.m_stride = 0;
    }
}

template <typename T> Matrix<T>& Matrix<T>::operator=(const Matrix& other)
{
    if (this == &other)
        return *this;
    const std::size_t need = static_cast<std::size_t>(other.m_rows) * other.m_cols;
    // Storage is kept when the element counts agree, whatever the shape: a 2 x 6 block takes a 3 x
    // 4 matrix, and the lines below set the new shape.
    if (static_cast<std::size_t>(m_allocRows) * m_stride != need)
    {
        release();
        allocate(other.m_rows, other.m_cols);
    }
    m_rows = m_allocRows = other.m_rows;
    m_cols = m_stride = other.m_cols;
    // Copied row by row because the source may have a stride wider than its columns. The copy is
    // packed: 3 columns on a stride of 4 become 3 on a stride of 3.
    for (unsigned i = 0; i < m_rows; ++i)
        std::copy(other.m_data + i * other.m_stride, other.m_data + i * other.m_stride + m_cols,
                  m_data + i * m_stride);
    return *this;
}

// Takes over a separate block, or copies the inline buffer, after giving up its own storage.
// Unlike copy assignment it keeps the source's allocated rows and stride, so the result need not
// be packed. Self-assignment has to leave early, since release would drop the very elements to be
// moved.
template <typename T> Matrix<T>& Matrix<T>::operator=(Matrix&& other) noexcept
{
    if (this == &other)
        return *this;
    if (other.m_data == other.m_inline)
    {
        release();
        std::copy(other.m_inline, other.m_inline + kInline, m_inline);
        m_data = m_inline;
        m_rows = other.m_rows;
        m_cols = other.m_cols;
        m_allocRows = other.m_allocRows;
        m_stride = other.m_stride;
    }
    else
    {
        release();
        m_data = other.m_data;
        m_rows = other.m_rows;
        m_cols = other.m_cols;
        m_allocRows = other.m_allocRows;
        m_stride = other.m_stride;
        other.m_data = other.m_inline;
        other.m_rows = other.m_cols = other.m_allocRows = other.m_stride = 0;
    }
    return *this;
}

template <typename T> void Matrix<T>::setIdentity()
{
    // A non-square matrix shrinks to its leading square, while the allocated rows and the stride
    // stay: 3 x 4 becomes 3 x 3 on a stride of 4.
    const unsigned n = std::min(m_rows, m_cols);
    m_rows = m_cols = n;
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = 0; j < n; ++j)
            at(i, j) = i == j ? T(1) : T(0);
}

// Keeps the elements that old and new size have in common.
template <typename T> void Matrix<T>::resize(unsigned rows, unsigned cols)
{
    // The requested size matches the allocation, so the elements stay where they are. Those
    // outside the present logical size may hold old values and are cleared. A 4 x 3 matrix cut to
    // 3 x 3 by setIdentity gets its fourth row back as zeros.
    if (m_allocRows == rows && m_stride == cols)
    {
        for (unsigned i = 0; i < rows; ++i)
            for (unsigned j = 0; j < cols; ++j)
                if (i >= m_rows || j >= m_cols)
                    at(i, j) = T(0);
        m_rows = rows;
        m_cols = cols;
        return;
    }
    Matrix<T> fresh(rows, cols);
    const unsigned r = std::min(rows, m_rows), c = std::min(cols, m_cols);
    for (unsigned i = 0; i < r; ++i)
        for (unsigned j = 0; j < c; ++j)
            fresh.at(i, j) = at(i, j);
    *this = std::move(fresh);
}

// Reads rows times columns values, row after row without gaps, whatever the stride. getValues
// writes the same order, so the two round-trip.
template <typename T> void Matrix<T>::setValues(const T* src)
{
    for (unsigned i = 0; i < m_rows; ++i)
        for (unsigned j = 0; j < m_cols; ++j)
            at(i, j) = *src++;
}

template <typename T> void Matrix<T>::getValues(T* dst) const
{
    for (unsigned i = 0; i < m_rows; ++i)
        for (unsigned j = 0; j < m_cols; ++j)
            *dst++ = at(i, j);
}

// Compares exactly, without a tolerance. Negative zero counts as zero, a NaN does not, and an
// empty matrix is zero.
template <typename T> bool Matrix<T>::isZero() const
{
    for (unsigned i = 0; i < m_rows; ++i)
        for (unsigned j = 0; j < m_cols; ++j)
            if (at(i, j) != T(0))
                return false;
    return true;
}

template <typename T> void Matrix<T>::zero()
{
    std::fill(m_data, m_data + static_cast<std::size_t>(m_rows) * m_cols, T(0));
}

// The factor is taken by value, so scaling a matrix by one of its own elements uses the old value
// throughout.
template <typename T> Matrix<T>& Matrix<T>::operator*=(T s)
{
    for (unsigned i = 0; i < m_rows; ++i)
        for (unsigned j = 0; j < m_cols; ++j)
            at(i, j) *= s;
    return *this;
}

template <typename T> Matrix<T>& Matrix<T>::operator+=(const Matrix& other)
{
    // Sizes are compared before the first element changes, so a throw leaves this matrix as it
    // was.
    if (m_rows != other.m_rows || m_cols != other.m_cols)
        throw matrix_error("Matrix<T>::operator+= : Inconsistent matrix size in addition!");
    for (unsigned i = 0; i < m_rows; ++i)
        for (unsigned j = 0; j < m_cols; ++j)
            at(i, j) += other.at(i, j);
    return *this;
}

template <typename T> Matrix<T>& Matrix<T>::operator-=(const Matrix& other)
{
    if (m_rows != other.m_rows || m_cols != other.m_cols)
        throw matrix_error("Matrix<T>::operator-= : Inconsistent matrix size in subtraction!");
    for (unsigned i = 0; i < m_rows; ++i)
        for (unsigned j = 0; j < m_cols; ++j)
            at(i, j) -= other.at(i, j);
    return *this;
}

template <typename T> Matrix<T> Matrix<T>::operator-() const
{
    Matrix<T> r(m_rows, m_cols);
    // Subtracting from zero turns 0 into +0, where a unary minus would give -0.
    for (unsigned i = 0; i < m_rows; ++i)
        for (unsigned j = 0; j < m_cols; ++j)
            r.at(i, j) = T(0) - at(i, j);
    return r;
}

// Looks in column i, from row i down, for the element of largest magnitude and swaps its whole row
// into row i. Returns -1 when there is no non-zero element, 0 when row i already holds the pivot
// and 1 after a swap. Callers need the difference: the determinant changes sign on a swap, and the
// inverse must repeat it on its second matrix.
template <typename T> int Matrix<T>::findPivot(Matrix& w, unsigned i)
{
    unsigned best = i;
    T bestMagnitude = T(-1);
    for (unsigned r = i; r < w.m_rows; ++r)
    {
        const T m = std::fabs(w.at(r, i));
        if (m > bestMagnitude && m != T(0))
        {
            best = r;
            bestMagnitude = m;
        }
    }
    if (w.at(best, i) == T(0))
        return -1;
    if (best == i)
        return 0;
    for (unsigned c = 0; c < w.m_cols; ++c)
        std::swap(w.at(i, c), w.at(best, c));
    return 1;
}

// Gauss-Jordan elimination: the row operations that turn the copy w into the identity turn r from
// the identity into the inverse. For rows (0, 2) and (4, 0) the rows are swapped, then divided by
// 4 and 2, which leaves (0, 0.25) and (0.5, 0) in r. A column counts as singular only when its
// candidates are exactly zero.
template <typename T> Matrix<T> Matrix<T>::operator!() const
{
    if (m_rows != m_cols)
        throw matrix_error("Matrix<T>::operator!: Inversion of a non-square matrix");
    const unsigned n = m_rows;
    Matrix<T> r(n, n);
    r.setIdentity();
    Matrix<T> w(*this);
    for (unsigned i = 0; i < n; ++i)
    {
        const unsigned before = i;
        // Remember which row the pivot search brings up so the same exchange hits R.
        unsigned best = i;
        T bestMagnitude = T(-1);
        for (unsigned k = i; k < n; ++k)
        {
            const T m = std::fabs(w.at(k, i));
            if (m > bestMagnitude && m != T(0))
            {
                best = k;
                bestMagnitude = m;
            }
        }
        // Has to follow the search above, since it swaps the rows of w and the position of the
        // pivot is then lost. Both searches use the same comparison and so pick the same row.
        const int pivot = findPivot(w, i);
        if (pivot < 0)
            throw matrix_error("Matrix<T>::operator!: Inversion of a singular matrix");
        if (pivot > 0)
            for (unsigned c = 0; c < n; ++c)
                std::swap(r.at(before, c), r.at(best, c));
        // Copied first, because the loop overwrites w(i, i) with 1 while later columns and r still
        // need the old pivot.
        const T f = w.at(i, i);
        for (unsigned c = 0; c < n; ++c)
        {
            w.at(i, c) /= f;
            r.at(i, c) /= f;
        }
        for (unsigned k = 0; k < n; ++k)
        {
            if (k == i)
                continue;
            // Held in a copy for the same reason: the element becomes zero within the loop that
            // uses it as a factor.
            const T g = w.at(k, i);
            for (unsigned c = 0; c < n; ++c)
            {
                w.at(k, c) -= g * w.at(i, c);
                r.at(k, c) -= g * r.at(i, c);
            }
        }
    }
    return r;
}

// Reduces a copy to triangular form and multiplies the pivots, changing the sign for each row
// swap. Rows (0, 2) and (3, 4) swap once, giving -1 * 3 * 2 = -6. A column without a pivot gives
// 0, and an empty matrix gives 1.
template <typename T> T Matrix<T>::Det() const
{
    if (m_rows != m_cols)
        throw matrix_error("Matrix<T>::Det(): Determinant a non-square matrix!");
    const unsigned n = m_rows;
    Matrix<T> w(*this);
    T d = T(1);
    for (unsigned i = 0; i < n; ++i)
    {
        const int pivot = findPivot(w, i);
        if (pivot < 0)
            return T(0);
        for (unsigned j = i + 1; j < n; ++j)
        {
            const T f = w.at(j, i) / w.at(i, i);
            // Starts right of column i: the elements below the pivot are not read again, so they
            // are left uncleared.
            for (unsigned k = i + 1; k < n; ++k)
                w.at(j, k) -= f * w.at(i, k);
        }
        if (pivot > 0)
            d = -d;
        d *= w.at(i, i);
    }
    return d;
}

// Row i of the result is the old row order[i]. The list need not be a permutation: {2, 0, 0} gives
// the old row 2 followed by row 0 twice. Both checks come before any change.
template <typename T> void Matrix<T>::ReshapeRowVectors(const std::vector<int>& order)
{
    if (order.size() != m_rows)
        throw matrix_error("Matrix<T>::ReshapeRowVectors: Number of rows mismatches!");
    for (int k : order)
        if (k < 0 || static_cast<unsigned>(k) >= m_rows)
            throw matrix_error("Matrix<T>::ReshapeRowVectors: Row index out of range!");
    // Built in a second matrix, because a row written in place could still be needed as the source
    // of a later one.
    Matrix<T> r(m_rows, m_cols);
    for (unsigned i = 0; i < m_rows; ++i)
        for (unsigned j = 0; j < m_cols; ++j)
            r.at(i, j) = at(static_cast<unsigned>(order[i]), j);
    *this = std::move(r);
}

template <typename T> void Matrix<T>::ReshapeColumnVectors(const std::vector<int>& order)
{
    if (order.size() != m_cols)
        throw matrix_error("Matrix<T>::ReshapeColumnVectors: Number of columns mismatches!");
    for (int k : order)
        if (k < 0 || static_cast<unsigned>(k) >= m_cols)
            throw matrix_error("Matrix<T>::ReshapeColumnVectors: Column index out of range!");
    // Columns are reordered as the rows of the transpose. The list was checked above, so an error
    // speaks of columns and not of rows.
    Matrix<T> t = transpose(*this);
    t.ReshapeRowVectors(order);
    *this = transpose(t);
}

namespace
{
// Swaps rows i and j of a from column `from` on, and of b in its first kk columns.
template <typename T>
void swapRows(Matrix<T>& a, Matrix<T>& b, unsigned i, unsigned j, unsigned from, unsigned kk)
{
    if (i == j)
        return;
    for (unsigned c = from; c < a.cols(); ++c)
        std::swap(a.at(i, c), a.at(j, c));
    for (unsigned c = 0; c < kk; ++c)
        std::swap(b.at(i, c), b.at(j, c));
}

// Clears column `col` of a below row p (the pivot a(p, col)), doing the same row operations on
// the first kk columns of b.
template <typename T> void eliminateBelow(Matrix<T>& a, Matrix<T>& b, unsigned p, unsigned col, unsigned kk)
{
    for (unsigned r = p + 1; r < a.rows(); ++r)
    {
        // Rows that already have a zero here need no work, and skipping them leaves their elements
        // bit for bit unchanged.
        if (a.at(r, col) == T(0))
            continue;
        const T f = a.at(r, col) / a.at(p, col);
        for (unsigned c = col + 1; c < a.cols(); ++c)
            a.at(r, c) -= f * a.at(p, c);
        for (unsigned c = 0; c < kk; ++c)
            b.at(r, c) -= f * b.at(p, c);
        // The column loop starts at col + 1, so the eliminated element is set here, to an exact
        // zero rather than a rounding remainder.
        a.at(r, col) = T(0);
    }
}
} // namespace

// Gaussian elimination with partial pivoting on a copy of the matrix; the first k columns of b are
// replaced by the solution. Rows (0, 2) and (4, 0) with the right-hand side (6, 8) are swapped
// first and give (2, 3). If there are more columns than rows, just the leading square part
// determines the answer.
template <typename T> bool Matrix<T>::solveSquare(int k, Matrix& b) const
{
    const unsigned n = m_rows;
    const unsigned m = m_cols;
    const unsigned kk = k > 0 ? static_cast<unsigned>(k) : 0u;
    if ((n > 0 && b.m_rows < n) || b.m_cols < kk || m < n)
        throwIndexError();
    Matrix<T> a(*this);
    for (unsigned i = 0; i < n; ++i)
    {
        unsigned piv = i;
        for (unsigned r = i + 1; r < n; ++r)
            if (std::fabs(a.at(r, i)) > std::fabs(a.at(piv, i)))
                piv = r;
        swapRows(a, b, i, piv, i, kk);
        // The test is for exact zero, unlike the threshold in solve. On false, b has already been
        // through the earlier row operations and is not the caller's original any more.
        if (a.at(i, i) == T(0))
            return false;
        eliminateBelow(a, b, i, i, kk);
    }
    for (unsigned j = 0; j < kk; ++j)
        for (unsigned r = n; r-- > 0;)
        {
            T s = b.at(r, j);
            for (unsigned l = r + 1; l < n; ++l)
                s -= a.at(r, l) * b.at(l, j);
            b.at(r, j) = s / a.at(r, r);
        }
    return true;
}

// Solves in place for the first k columns of b and, for a square matrix of lower rank, gives the
// solution of smallest norm. Rows (1, 1) and (1, 1) with the right-hand side (2, 2) reduce to the
// single row (1, 1) with 2, so g is 2, z is 1 and the answer is (1, 1). Both ways out return 1;
// solved, if given, turns false only when the reduced system g has no pivot.
template <typename T> int Matrix<T>::solve(int k, Matrix& b, bool* solved) const
{
    const unsigned n = m_rows;
    const unsigned m = m_cols;
    const unsigned kk = k > 0 ? static_cast<unsigned>(k) : 0u;
    if ((n > 0 && b.m_rows < n) || b.m_cols < kk || m < n)
        throwIndexError();
    if (solved)
        *solved = true;
    // BandMatrix::solve uses the same threshold and must go on doing so, as its results are meant
    // to equal these exactly.
    const T eps = T(1e-6);
    Matrix<T> a(*this);
    for (unsigned p = 0; p < n; ++p)
    {
        // Looks for a pivot in column l and moves one column to the right when no candidate
        // exceeds eps. Row p stays the same meanwhile.
        for (unsigned l = p;; ++l)
        {
            unsigned piv = p;
            for (unsigned r = p + 1; r < n; ++r)
            {
                const T mag = std::fabs(a.at(r, l));
                if (mag > eps && mag > std::fabs(a.at(piv, l)))
                    piv = r;
            }
            swapRows(a, b, p, piv, l, kk);
            if (std::fabs(a.at(p, l)) > eps)
            {
                eliminateBelow(a, b, p, l, kk);
                break;
            }
            if (p == n - 1 || l == m - 1)
            {
                // Minimum-norm solution of the p independent rows reduced so far.
                Matrix<T> g(p, p);
                // g holds the dot products of the p reduced rows with each other, that is A times
                // its transpose.
                for (unsigned i = 0; i < p; ++i)
                    for (unsigned j = 0; j < p; ++j)
                    {
                        T s = T(0);
                        for (unsigned q = 0; q < n; ++q)
                            s += a.at(i, q) * a.at(j, q);
                        g.at(i, j) = s;
                    }
                Matrix<T> z(p, kk);
                for (unsigned i = 0; i < p; ++i)
                    for (unsigned j = 0; j < kk; ++j)
                        z.at(i, j) = b.at(i, j);
                // Finds the weights z that combine the reduced rows into the answer. The
                // right-hand sides of the remaining rows are not used.
                const bool ok = g.solveSquare(static_cast<int>(kk), z);
                if (solved)
                    *solved = ok;
                // The answer is the transpose of A times z, a combination of the independent rows,
                // which is what makes its norm the smallest. It overwrites b, so z had to be
                // copied out before.
                for (unsigned q = 0; q < n; ++q)
                    for (unsigned j = 0; j < kk; ++j)
                    {
                        T s = T(0);
                        for (unsigned gi = 0; gi < p; ++gi)
                            s += a.at(gi, q) * z.at(gi, j);
                        b.at(q, j) = s;
                    }
                return 1;
            }
        }
    }
    // Reached when each row found a pivot. Unknowns are found from the last row upwards, each
    // using those already stored in b.
    for (unsigned j = 0; j < kk; ++j)
        for (unsigned r = n; r-- > 0;)
        {
            T s = b.at(r, j);
            for (unsigned l = r + 1; l < n; ++l)
                s -= a.at(r, l) * b.at(l, j);
            b.at(r, j) = s / a.at(r, r);
        }
    return 1;
}

template <typename T> Matrix<T> operator*(const Matrix<T>& a, const Matrix<T>& b)
{
    if (a.cols() != b.rows())
        throw matrix_error("Matrix<T>::operator*: Inconsistent matrix size in multiplication!");
    const unsigned n = a.rows(), m = b.cols(), inner = a.cols();
    Matrix<T> r(n, m);
    // The strides are tested as well as the sizes, because the direct indexing below takes rows to
    // be four elements apart. A 4 x 4 matrix on wider storage goes through the general loop.
    if (n == 4 && m == 4 && inner == 4 && a.stride() == 4 && b.stride() == 4)
    {
        // Transform products: fixed trip counts let the compiler unroll and vectorise.
        const T* x = a.data();
        const T* y = b.data();
        T* z = r.data();
        for (unsigned i = 0; i < 4; ++i)
            for (unsigned j = 0; j < 4; ++j)
                z[4 * i + j] = x[4 * i] * y[j] + x[4 * i + 1] * y[4 + j] + x[4 * i + 2] * y[8 + j] +
                               x[4 * i + 3] * y[12 + j];
        return r;
    }
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = 0; j < m; ++j)
        {
            T s = T(0);
            for (unsigned k = 0; k < inner; ++k)
                s += a.at(i, k) * b.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

// The factor's type depends on the matrix and is not deduced from the argument, so an int can
// scale a Matrix<double>.
template <typename T> Matrix<T> operator*(const Matrix<T>& m, typename Matrix<T>::value_type s)
{
    Matrix<T> r(m);
    r *= s;
    return r;
}

template <typename T> Matrix<T> operator*(typename Matrix<T>::value_type s, const Matrix<T>& m)
{
    return m * s;
}

template <typename T> Matrix<T> operator/(const Matrix<T>& m, typename Matrix<T>::value_type s)
{
    // Multiplies by the reciprocal, so the last digit can differ from dividing each element by s.
    return m * (T(1) / s);
}

template <typename T> Matrix<T> operator+(const Matrix<T>& a, const Matrix<T>& b)
{
    if (a.rows() != b.rows() || a.cols() != b.cols())
        throw matrix_error("Matrix<T>::operator+: Inconsistent matrix size in addition!");
    Matrix<T> r(a.rows(), a.cols());
    for (unsigned i = 0; i < a.rows(); ++i)
        for (unsigned j = 0; j < a.cols(); ++j)
            r.at(i, j) = a.at(i, j) + b.at(i, j);
    return r;
}

template <typename T> Matrix<T> operator-(const Matrix<T>& a, const Matrix<T>& b)
{
    if (a.rows() != b.rows() || a.cols() != b.cols())
        throw matrix_error("Matrix<T>::operator-: Inconsistent matrix size in subtraction!");
    Matrix<T> r(a.rows(), a.cols());
    for (unsigned i = 0; i < a.rows(); ++i)
        for (unsigned j = 0; j < a.cols(); ++j)
            r.at(i, j) = a.at(i, j) - b.at(i, j);
    return r;
}

template <typename T> Matrix<T> transpose(const Matrix<T>& m)
{
    Matrix<T> r(m.cols(), m.rows());
    for (unsigned i = 0; i < m.rows(); ++i)
        for (unsigned j = 0; j < m.cols(); ++j)
            r.at(j, i) = m.at(i, j);
    return r;
}

// Accepts non-square matrices, unlike Det, and sums the diagonal as far as it goes: rows (1, 2, 3)
// and (4, 5, 6) give 1 + 5 = 6.
template <typename T> T Matrix<T>::trace() const
{
    const unsigned n = m_rows < m_cols ? m_rows : m_cols;
    T sum = T(0);
    for (unsigned i = 0; i < n; ++i)
        sum += m_data[i + i * m_stride];
    return sum;
}

// Writes rows times columns values to dst, column after column: rows (1, 2, 3) and (4, 5, 6) come
// out as 1, 4, 2, 5, 3, 6. The output is packed even where the matrix has a wider stride.
template <typename T> void Matrix<T>::toColumnMajor(T* dst) const
{
    for (unsigned i = 0; i < m_rows; ++i)
        for (unsigned j = 0; j < m_cols; ++j)
            dst[i + static_cast<std::size_t>(j) * m_rows] = m_data[j + i * m_stride];
}

// The member definitions are in this source file, so other files can link only against the element
// types instantiated here.
template class Matrix<double>;
template class Matrix<float>;
template Matrix<double> operator*(const Matrix<double>&, const Matrix<double>&);
template Matrix<double> operator*(const Matrix<double>&, double);
template Matrix<double> operator*(double, const Matrix<double>&);
template Matrix<double> operator/(const Matrix<double>&, double);
template Matrix<double> operator+(const Matrix<double>&, const Matrix<double>&);
template Matrix<double> operator-(const Matrix<double>&, const Matrix<double>&);
template Matrix<double> transpose(const Matrix<double>&);
// For float just the matrix product and the transpose are instantiated; sums, differences and
// scalar products as free operators exist for double. A new use with float needs its own line
// here.
template Matrix<float> operator*(const Matrix<float>&, const Matrix<float>&);
template Matrix<float> transpose(const Matrix<float>&);

} // namespace KTV
