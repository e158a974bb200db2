#pragma once
// Principal axes of a point set.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

// Centroid and the unit eigenvectors of the scatter matrix (sum of outer products, not divided
// by the count), axis1 of the largest eigenvalue first; equal eigenvalues keep LAPACK's order.
// The axes are made right-handed (negated together when their determinant is negative), so
// axis3 is the normal of the best-fit plane. An empty list, a point that is not finite or
// a failed decomposition gives zero centroid and axes.
void getPrincipalAxes(const std::vector<Point3>& points, Point3& centroid, Vector3& axis1, Vector3& axis2,
                      Vector3& axis3);

} // namespace KTV
