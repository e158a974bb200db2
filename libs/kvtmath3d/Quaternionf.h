#pragma once

#include "kvtmath3d/AffineTransform.h"
#include "kvtmath3d/kvtmath3d_export.h"

#include <Eigen/Core>
#include <Eigen/Geometry>

#include <array>

namespace kvt {

// A rotation as a single-precision quaternion (x, y, z, w), convertible to and from
// AffineTransform<float>. Operations use the coefficients as they are: nothing normalises.
class KVTMATH3D_EXPORT Quaternionf {
public:
  // (0, 0, 0, 1).
  static const Eigen::Quaternionf mg_identity;

  // The identity.
  Quaternionf();

  // w = cos(angle / 2), (x, y, z) = axis * sin(angle / 2); i_angle in radians, the axis is used
  // as passed, not normalised.
  Quaternionf(const Eigen::Vector3f& i_axis, float i_angle);

  // The rotation nearest to the transform's 3x3 block (polar decomposition).
  explicit Quaternionf(const AffineTransform<float>& i_transform);

  // The identity transform for the exact identity; otherwise the transform of the rotation
  // matrix, whose inverse comes from the usual determinant test.
  AffineTransform<float> GetAsAffineTransform() const;

  // x, y, z, w.
  std::array<float, 4> GetCoefficients() const;

  Eigen::Vector3f TransformVector(const Eigen::Vector3f& i_vector) const;

  // Applies the inverse of GetAsAffineTransform; throws std::domain_error when that transform
  // has no inverse (for example for the zero quaternion).
  Eigen::Vector3f InverseTransformVector(const Eigen::Vector3f& i_vector) const;

  // Hamilton product this * other.
  Quaternionf operator*(const Quaternionf& i_other) const;

  // Squared coefficient distance <= precision^2 * the smaller squared norm. A quaternion and
  // its negation are not approximately equal.
  bool IsApproximately(const Quaternionf& i_other, float i_precision) const;

  // Each coefficient equals the identity's exactly.
  bool IsKnownIdentity() const;

  // Spherical interpolation from this (t = 0) towards i_other (t = 1) along the shorter arc;
  // the result is not normalised.
  Quaternionf Slerp(float i_t, const Quaternionf& i_other) const;

private:
  explicit Quaternionf(const Eigen::Quaternionf& i_quaternion);

  Eigen::Quaternionf m_quaternion;
};

} // namespace kvt
