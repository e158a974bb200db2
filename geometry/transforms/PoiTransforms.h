#pragma once
// Path-of-insertion transforms: the two tilt angles (degrees, 90 = neutral), the two centre
// offsets and the hex rotation (degrees) of a tooth become a stored 4 x 4 transform, and
// back. In the callers a is the facial-lingual centre, b the mesial-distal centre, theta the
// facial-lingual angle, phi the mesial-distal angle and alpha the hex rotation.

#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

// out = R T: R has the columns X = (cos phi', -sin phi', 0), Y and Z = (0, sin theta',
// cos theta') (primed: angle - 90 in radians, X and Z made perpendicular), T translates by
// (b, 0, a). (0, 0, 90, 90) is the identity.
void makePoiTransform(double a, double b, double theta, double phi, Transformer& out);

// out = Ry(alpha) makePoiTransform(a, b, theta, phi).
void makePoiTransformRotated(double a, double b, double theta, double phi, double alpha, Transformer& out);

// The export frame of a tooth part. rotation := the turn about the x axis by 4.71238898038469
// radians (three quarter turns; it maps (x, y, z) to (x, z, -y)); P := makePoiTransformRotated
// (centerFl, centerMd, angleFl, angleMd, hexRotation); axis := rotation applied to (0, -1, 0)
// turned by P's rotation part; origin, when given, := rotation applied to P's image of (0, 0, 0).
void computeExportOrientation(double centerFl, double centerMd, double angleFl, double angleMd,
                              double hexRotation, Vector3& axis, Transformer& rotation,
                              Point3* origin = nullptr);

// result = (base Ry(alpha)) makePoiTransform(a, b, theta, phi).
void makePoiTransformTimes(const Transformer& base, double a, double b, double theta, double phi,
                           double alpha, Transformer& result);

// Recovers the insertion values of B relative to A. offsetA, offsetB, theta, phi and alpha
// are in/out: their incoming values (the record's current ones; defaults 0 and 90) take part
// in the result. height is output only. A singular A throws KTV::matrix_error.
void decomposePoiTransform(const Transformer& A, const Transformer& B, double& offsetA, double& offsetB,
                           double& height, double& theta, double& phi, double& alpha);

} // namespace KTV
