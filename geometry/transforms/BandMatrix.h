#pragma once
// Square matrix whose non-zero elements lie at most `lower` diagonals below and `upper` above the
// main one (B-spline interpolation systems: a few diagonals around the main one). Rows are stored
// with room for the fill-in of row exchanges, so the elimination stays inside the band.

#include "geometry/transforms/Matrix.h"

#include <vector>

namespace KTV
{

class BandMatrix
{
public:
    // A zero n x n matrix of the given band.
    BandMatrix(unsigned n, unsigned lower, unsigned upper);

    unsigned size() const { return m_n; }
    unsigned lower() const { return m_lower; }
    unsigned upper() const { return m_upper; }

    // Element (i, j); throws "BandMatrix::operator(): Index outside the band!" outside the
    // matrix or the band.
    double& operator()(unsigned i, unsigned j);
    double operator()(unsigned i, unsigned j) const;
    // Unchecked access for loops that already know the band.
    double& at(unsigned i, unsigned j) { return m_data[offset(i, j)]; }

    // Solves A X = B in place for the first k columns of b with the row operations of
    // Matrix<double>::solve in its order (partial pivoting), so the answer equals the dense
    // solve's exactly. The matrix is reduced in place (call on a copy to keep it). False when a
    // pivot is 1e-6 or less in magnitude, the matrix and b then partly reduced: the dense
    // solve's rank-deficient handling is the caller's to run on the original system.
    bool solve(int k, Matrix<double>& b);

    // The same matrix, dense.
    Matrix<double> toDense() const;

private:
    // Offset of element (i, j) in m_data; j - i within [-lower, lower + upper].
    std::size_t offset(unsigned i, unsigned j) const { return std::size_t(i) * m_width + (j + m_lower - i); }
    bool inBand(unsigned i, unsigned j) const;

    unsigned m_n;
    unsigned m_lower;
    unsigned m_upper;
    // Elements per stored row: lower + 1 + lower + upper.
    unsigned m_width;
    std::vector<double> m_data;
};

} // namespace KTV
