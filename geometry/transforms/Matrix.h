#pragma once
// General dense row-major matrix; the base of XForm (4 x 4) and Rotation (3 x 3).
// Element (i, j) lives at data[j + i * stride]. Matrices of up to 16 elements keep their
// elements inline, so 4 x 4 products never touch the heap. Every misuse throws
// KTV::matrix_error with a fixed text.

#include "geometry/transforms/MatrixError.h"

#include <cstddef>
#include <vector>

namespace KTV
{

template <typename T> class Matrix
{
public:
    using value_type = T;

    Matrix() : Matrix(0, 0) {}
    // A zero matrix of the given size.
    Matrix(unsigned rows, unsigned cols) { allocate(rows, cols); }
    Matrix(const Matrix& other)
    {
        allocate(other.m_rows, other.m_cols);
        for (unsigned i = 0; i < m_rows; ++i)
            for (unsigned j = 0; j < m_cols; ++j)
                m_data[j + i * m_stride] = other.m_data[j + i * other.m_stride];
    }
    Matrix(Matrix&& other) noexcept;
    ~Matrix() { release(); }

    Matrix& operator=(const Matrix& other);
    Matrix& operator=(Matrix&& other) noexcept;

    unsigned rows() const { return m_rows; }
    unsigned cols() const { return m_cols; }
    // Elements from one row to the next in the storage.
    unsigned stride() const { return m_stride; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }

    // Checked access; throws "Matrix<T>::operator(): Index out of range!".
    T& operator()(unsigned i, unsigned j)
    {
        if (i >= m_rows || j >= m_cols)
            throwIndexError();
        return m_data[j + i * m_stride];
    }
    const T& operator()(unsigned i, unsigned j) const
    {
        if (i >= m_rows || j >= m_cols)
            throwIndexError();
        return m_data[j + i * m_stride];
    }
    // Unchecked access for inner loops that already know the size.
    T& at(unsigned i, unsigned j) { return m_data[j + i * m_stride]; }
    const T& at(unsigned i, unsigned j) const { return m_data[j + i * m_stride]; }

    // Becomes the n x n identity, n = min(rows, cols); the allocation keeps its shape.
    void setIdentity();
    // New size; the overlapping block is kept, every other element becomes 0.
    void resize(unsigned rows, unsigned cols);
    // Row-major copy of rows x cols values from or into a flat array.
    void setValues(const T* src);
    void getValues(T* dst) const;
    // True when every element in use is exactly 0 (an empty matrix is zero).
    bool isZero() const;
    // Sum of the diagonal over min(rows, cols) entries.
    T trace() const;
    // Element (i, j) to position i + j * rows.
    void toColumnMajor(T* dst) const;
    // The rows x cols elements at the start of the storage become 0.
    void zero();

    Matrix& operator*=(T s);
    Matrix& operator+=(const Matrix& other);
    Matrix& operator-=(const Matrix& other);
    Matrix operator-() const;

    // Inverse by Gauss-Jordan elimination with partial pivoting; only an exactly zero
    // pivot is singular. Throws for a non-square or singular matrix.
    Matrix operator!() const;
    // Determinant by elimination with row pivoting; 0 for a singular matrix, 1 for an empty one.
    T Det() const;

    // Row permutation: entry i names the old row that becomes row i. The count must equal
    // rows and every entry must name an existing row, else matrix_error.
    void ReshapeRowVectors(const std::vector<int>& order);
    // Column permutation: entry j names the old column that becomes column j.
    void ReshapeColumnVectors(const std::vector<int>& order);

    // Pivot search on column i of w among rows i and below: the largest non-zero magnitude,
    // the first of equal ones. Returns -1 when the column is exactly zero (singular), 1 when
    // rows were exchanged, 0 when row i already holds the pivot.
    static int findPivot(Matrix& w, unsigned i);

    // Eigen decomposition (LAPACK DGEEV) of a square, non-empty matrix: values (n x 1) get
    // the real parts of the eigenvalues, the columns of vectors (n x n) the eigenvectors in
    // LAPACK's order. Returns 1; returns 0 and changes nothing for a non-square or empty
    // matrix. A LAPACK failure is logged and returned through info when given (0 = success).
    int eigen(Matrix& values, Matrix& vectors, int* info = nullptr) const;
    // Least squares A X = B (LAPACK DGELS) with A this matrix, rows(A) >= cols(A),
    // rows(B) = rows(A), rows(X) = cols(A). Returns 0, or -1 leaving X untouched when the
    // sizes do not fit. info (when given) receives LAPACK's status (> 0: rank deficient).
    int solveLeastSquares(const Matrix& B, Matrix& X, int* info = nullptr) const;
    // Singular value decomposition A = U W V^T (Golub-Reinsch). U is m x n, W the n x n
    // diagonal of singular values (unsorted), V n x n. Returns 1; throws std::runtime_error
    // when the iteration does not converge.
    int svd(Matrix& U, Matrix& W, Matrix& V) const;

    // Solves A X = B in place for the first k columns of b (Gaussian elimination with
    // partial pivoting). False on an exactly zero pivot, b then partly reduced.
    bool solveSquare(int k, Matrix& b) const;
    // As solveSquare, pivots of magnitude 1e-6 or less counting as zero; a rank-deficient
    // system gets the minimum-norm solution of its independent rows. Returns 1. solved
    // (when given) is false when that fallback itself met a singular system.
    int solve(int k, Matrix& b, bool* solved = nullptr) const;

protected:
    struct Uninitialised
    {
    };
    // Storage of the given size (at most 16 elements) left for the caller to fill.
    Matrix(unsigned rows, unsigned cols, Uninitialised)
        : m_data(m_inline), m_rows(rows), m_cols(cols), m_allocRows(rows), m_stride(cols)
    {
    }

private:
    static constexpr unsigned kInline = 16;

    void allocate(unsigned rows, unsigned cols)
    {
        const std::size_t count = static_cast<std::size_t>(rows) * cols;
        m_data = count <= kInline ? m_inline : new T[count];
        for (std::size_t k = 0; k < count; ++k)
            m_data[k] = T(0);
        m_rows = rows;
        m_cols = cols;
        m_allocRows = rows;
        m_stride = cols;
    }
    void release()
    {
        if (m_data != m_inline)
            delete[] m_data;
        m_data = m_inline;
    }
    [[noreturn]] static void throwIndexError();

    T* m_data;
    unsigned m_rows;
    unsigned m_cols;
    unsigned m_allocRows;
    unsigned m_stride;
    T m_inline[kInline];
};

template <typename T> Matrix<T> operator*(const Matrix<T>& a, const Matrix<T>& b);
template <typename T> Matrix<T> operator*(const Matrix<T>& m, typename Matrix<T>::value_type s);
template <typename T> Matrix<T> operator*(typename Matrix<T>::value_type s, const Matrix<T>& m);
template <typename T> Matrix<T> operator/(const Matrix<T>& m, typename Matrix<T>::value_type s);
template <typename T> Matrix<T> operator+(const Matrix<T>& a, const Matrix<T>& b);
template <typename T> Matrix<T> operator-(const Matrix<T>& a, const Matrix<T>& b);
template <typename T> Matrix<T> transpose(const Matrix<T>& m);

// The LAPACK and SVD routines exist for double only.
template <> int Matrix<double>::eigen(Matrix<double>& values, Matrix<double>& vectors, int* info) const;
template <>
int Matrix<double>::solveLeastSquares(const Matrix<double>& B, Matrix<double>& X, int* info) const;
template <> int Matrix<double>::svd(Matrix<double>& U, Matrix<double>& W, Matrix<double>& V) const;

extern template class Matrix<double>;
extern template class Matrix<float>;
extern template Matrix<double> operator*(const Matrix<double>&, const Matrix<double>&);
extern template Matrix<double> operator*(const Matrix<double>&, double);
extern template Matrix<double> operator*(double, const Matrix<double>&);
extern template Matrix<double> operator/(const Matrix<double>&, double);
extern template Matrix<double> operator+(const Matrix<double>&, const Matrix<double>&);
extern template Matrix<double> operator-(const Matrix<double>&, const Matrix<double>&);
extern template Matrix<double> transpose(const Matrix<double>&);
extern template Matrix<float> operator*(const Matrix<float>&, const Matrix<float>&);
extern template Matrix<float> transpose(const Matrix<float>&);

} // namespace KTV
