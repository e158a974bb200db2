#pragma once
// A rectangular grid of points, row-major: the form in which surface samplings and lofted
// profiles travel.

#include "geometry/vocabulary/Point3.h"

namespace KTV
{

class PointVector;

class PointMatrix
{
public:
    // rows x cols points (0, 0, 0); no array when either is 0.
    PointMatrix(unsigned rows = 0, unsigned cols = 0);
    PointMatrix(const PointMatrix& other);
    ~PointMatrix();
    PointMatrix& operator=(const PointMatrix& other);

    unsigned rows() const { return m_rows; }
    unsigned cols() const { return m_cols; }
    // No range check.
    Point3& getPoint(unsigned row, unsigned col) { return m_points[row * m_cols + col]; }
    const Point3& getPoint(unsigned row, unsigned col) const { return m_points[row * m_cols + col]; }
    // First point of row i; throws std::out_of_range "PointMatrix::getRow, stepped out of
    // bounds" for i >= rows.
    Point3* getRow(unsigned i);
    PointVector getRowPoints(int i) const;
    PointVector getColumnPoints(int j) const;
    // Copies column j into out[0 .. rows-1]; throws like getRow for j >= cols.
    void getColumn(unsigned j, Point3* out) const;
    PointVector toPointVector() const;
    // A new matrix with the rows in reverse order.
    PointMatrix flipRows() const;
    PointMatrix& operator*=(double f);
    // Keeps the overlapping block; new points are (0, 0, 0).
    void resize(unsigned rows, unsigned cols);
    void clear() { resize(0, 0); }
    // direction 0 appends other to the right (equal row counts), any other value below
    // (equal column counts). An empty matrix becomes a copy of other. A mismatch throws
    // std::invalid_argument "PointMatrix::append, size mismatches" and changes nothing.
    void append(const PointMatrix& other, int direction);

private:
    unsigned m_rows;
    unsigned m_cols;
    Point3* m_points;
};

} // namespace KTV
