#pragma once
// Stored transforms applied to points and vectors, frames built from an axis, blending of
// three-point frames and the symmetric orthogonalisation of two directions.

#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

// m is a 3 x 4 affine matrix, row-major (the first twelve values of a Transformer).
Point3 transformPoint(const double* m, const Point3& p);
// dst[i] = t (src[i], 1); src and dst may be the same list.
void transformPoints(const Transformer& t, const std::vector<Point3>& src, std::vector<Point3>& dst);
void transformPoints(const Transformer& t, std::vector<Point3>& points);
// Upper-left 3 x 3 of t times v.
Vector3 transformVector(const Transformer& t, const Triplet& v);

// A frame whose z axis is direction and whose origin is origin. The x axis comes from
// (1, 0, 0), or from the reference's first column when given; near-parallel cases fall back
// to the second reference axis. Returns 0, or -1 with out untouched for |direction| < 1e-6.
int frameFromAxis(Point3 origin, Vector3 direction, Transformer* out, const Transformer* reference);

// Weighted blend (w for a, 1 - w for b) of two frames given as three points: origin, a
// point on the first axis, a point on the second. Empty unless both hold three points.
std::vector<Point3> blendFrames(const std::vector<Point3>& a, const std::vector<Point3>& b, double w);

// Turns a and b symmetrically about their common normal until they are perpendicular,
// then normalises both. Parallel directions are only normalised.
void orthogonalize(Vector3& a, Vector3& b);
void orthogonalizeXYZ(XYZ& a, XYZ& b);

} // namespace KTV
