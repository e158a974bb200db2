#pragma once
// Point and colour grids for the grid-surface tests (test helper).

#include "geometry/vocabulary/PointMatrix.h"

namespace KTV::test
{

// rows x cols points (column, row, z): unit spacing in the plane z.
inline PointMatrix flatGrid(unsigned rows, unsigned cols, double z = 0.0)
{
    PointMatrix grid(rows, cols);
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned c = 0; c < cols; ++c)
            grid.getPoint(r, c) = Point3(c, r, z);
    return grid;
}

// rows x cols copies of one colour.
inline PointMatrix uniformColors(unsigned rows, unsigned cols, const Point3& color)
{
    PointMatrix colors(rows, cols);
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned c = 0; c < cols; ++c)
            colors.getPoint(r, c) = color;
    return colors;
}

} // namespace KTV::test
