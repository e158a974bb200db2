#include "geometry/vocabulary/PointMatrix.h"

#include "geometry/vocabulary/PointVector.h"

#include <algorithm>
#include <stdexcept>

namespace KTV
{

namespace
{
Point3* allocatePoints(unsigned rows, unsigned cols)
{
    if (rows == 0 || cols == 0)
        return nullptr;
    return new Point3[static_cast<std::size_t>(rows) * cols];
}

[[noreturn]] void outOfBounds()
{
    throw std::out_of_range("PointMatrix::getRow, stepped out of bounds");
}
} // namespace

PointMatrix::PointMatrix(unsigned rows, unsigned cols)
    : m_rows(rows), m_cols(cols), m_points(allocatePoints(rows, cols))
{
}

PointMatrix::PointMatrix(const PointMatrix& other)
    : m_rows(other.m_rows), m_cols(other.m_cols), m_points(allocatePoints(other.m_rows, other.m_cols))
{
    if (m_points)
        std::copy(other.m_points, other.m_points + static_cast<std::size_t>(m_rows) * m_cols, m_points);
}

PointMatrix::~PointMatrix()
{
    delete[] m_points;
}

PointMatrix& PointMatrix::operator=(const PointMatrix& other)
{
    if (this == &other)
        return *this;
    resize(other.m_rows, other.m_cols);
    if (m_points)
        std::copy(other.m_points, other.m_points + static_cast<std::size_t>(m_rows) * m_cols, m_points);
    return *this;
}

Point3* PointMatrix::getRow(unsigned i)
{
    if (i >= m_rows)
        outOfBounds();
    return m_points + static_cast<std::size_t>(i) * m_cols;
}

PointVector PointMatrix::getRowPoints(int i) const
{
    PointVector row;
    for (unsigned j = 0; j < m_cols; ++j)
        row.append(getPoint(static_cast<unsigned>(i), j));
    return row;
}

PointVector PointMatrix::getColumnPoints(int j) const
{
    PointVector column;
    for (unsigned i = 0; i < m_rows; ++i)
        column.append(getPoint(i, static_cast<unsigned>(j)));
    return column;
}

void PointMatrix::getColumn(unsigned j, Point3* out) const
{
    if (j >= m_cols)
        outOfBounds();
    for (unsigned i = 0; i < m_rows; ++i)
        out[i] = getPoint(i, j);
}

PointVector PointMatrix::toPointVector() const
{
    PointVector all;
    for (unsigned i = 0; i < m_rows; ++i)
        for (unsigned j = 0; j < m_cols; ++j)
            all.append(getPoint(i, j));
    return all;
}

PointMatrix PointMatrix::flipRows() const
{
    PointMatrix flipped(m_rows, m_cols);
    for (unsigned i = 0; i < m_rows; ++i)
        for (unsigned j = 0; j < m_cols; ++j)
            flipped.getPoint(i, j) = getPoint(m_rows - 1 - i, j);
    return flipped;
}

PointMatrix& PointMatrix::operator*=(double f)
{
    const std::size_t n = m_points ? static_cast<std::size_t>(m_rows) * m_cols : 0;
    for (std::size_t k = 0; k < n; ++k)
        m_points[k] = m_points[k] * f;
    return *this;
}

void PointMatrix::resize(unsigned rows, unsigned cols)
{
    if (rows == m_rows && cols == m_cols)
        return;
    Point3* fresh = allocatePoints(rows, cols);
    if (fresh && m_points)
    {
        const unsigned r = std::min(rows, m_rows), c = std::min(cols, m_cols);
        for (unsigned i = 0; i < r; ++i)
            for (unsigned j = 0; j < c; ++j)
                fresh[i * cols + j] = m_points[i * m_cols + j];
    }
    delete[] m_points;
    m_points = fresh;
    m_rows = rows;
    m_cols = cols;
}

void PointMatrix::append(const PointMatrix& other, int direction)
{
    if (m_rows == 0)
    {
        *this = other;
        return;
    }
    if (direction == 0 ? other.m_rows != m_rows : other.m_cols != m_cols)
        throw std::invalid_argument("PointMatrix::append, size mismatches");
    const PointMatrix source(other); // other may be this matrix
    const unsigned oldRows = m_rows, oldCols = m_cols;
    if (direction == 0)
    {
        resize(m_rows, m_cols + source.m_cols);
        for (unsigned i = 0; i < source.m_rows; ++i)
            for (unsigned j = 0; j < source.m_cols; ++j)
                getPoint(i, oldCols + j) = source.getPoint(i, j);
    }
    else
    {
        resize(m_rows + source.m_rows, m_cols);
        for (unsigned i = 0; i < source.m_rows; ++i)
            for (unsigned j = 0; j < source.m_cols; ++j)
                getPoint(oldRows + i, j) = source.getPoint(i, j);
    }
}

} // namespace KTV
