/*
 * Computes cross products, lengths, distances and triangle normals on plain double[3] arrays, the
 * normal being built from cross3 and length3.
 */
#include "geometry/vocabulary/ArrayVectors.h"

#include "geometry/vocabulary/Point3.h"

#include <cmath>

namespace KTV
{

void triangleNormal(const double* p0, const double* p1, const double* p2, Point3& out)
{
    // For (0, 0, 0), (1, 0, 0), (0, 1, 0) the edges (-1, 0, 0) and (1, -1, 0) give the normal (0,
    // 0, 1).
    const double a[3] = {p0[0] - p1[0], p0[1] - p1[1], p0[2] - p1[2]};
    const double b[3] = {p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]};
    double n[3];
    cross3(a, b, n);
    double len = length3(n);
    if (len == 0.0)
        len = 1.0;
    out = Point3(n[0] / len, n[1] / len, n[2] / len);
}

void cross3(const double* a, const double* b, double* out)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

double distance3(const double* a, const double* b)
{
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return length3(d);
}

double length3(const double* p)
{
    return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
}

} // namespace KTV
