#pragma once
// Vector routines on raw double[3] arrays, for loops over flat coordinate buffers.

namespace KTV
{

class Point3;

// Unit normal of the triangle p0, p1, p2: (p0 - p1) x (p1 - p2) divided by its length. A
// degenerate triangle (zero-length cross product) gives the zero vector.
void triangleNormal(const double* p0, const double* p1, const double* p2, Point3& out);
// out = a x b; out may alias neither a nor b.
void cross3(const double* a, const double* b, double* out);
// Euclidean distance of a and b.
double distance3(const double* a, const double* b);
// Euclidean length of the three coordinates of p.
double length3(const double* p);

} // namespace KTV
