#pragma once
// Closed-form registration of corresponding point lists: rigid (quaternion method) and similarity
// (rotation, translation and uniform scale by singular value decomposition). The transforms map
// the second list onto the first.

#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

class XForm;

// Rotation into the upper left 3x3 of out, translation into its last column; the last row is not
// written. False, out unchanged, for fewer than 3 points, lengths that differ or a degenerate set.
bool computeRigidTransform(const std::vector<Point3>& a, const std::vector<Point3>& b, XForm& out);
// The scale, or -1 after an error; out becomes the full 4x4 transform.
double computeSimilarityTransform(const std::vector<Point3>& a, const std::vector<Point3>& b, XForm& out);
// s * b_k ~ R * a_k + t; R 3x3, t 3x1. False after an error.
bool fitSimilarity(const std::vector<Point3>& a, const std::vector<Point3>& b, Matrix<double>& R,
                   Matrix<double>& t, double& scale);

} // namespace KTV
