#pragma once

#include <Eigen/Core>
#include <Eigen/LU>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace kvt {

// A 4x4 affine matrix (column vectors, translation in the fourth column, bottom row 0 0 0 1)
// that carries its inverse. The inverse is computed at most once, when the transform is made,
// and only when |det| exceeds Eigen's dummy precision of T (1e-5 float, 1e-12 double); a
// singular transform is valid, only asking for its inverse fails. Header code.
template <typename T> class AffineTransform {
public:
  using Matrix4 = Eigen::Matrix<T, 4, 4>;
  using Matrix3 = Eigen::Matrix<T, 3, 3>;
  using Vector3 = Eigen::Matrix<T, 3, 1>;

  // The identity, with the identity as inverse.
  AffineTransform() : m_matrix(Matrix4::Identity()), m_inverse(Matrix4::Identity()) {}

  // From a column-major 4x4 matrix. Throws std::invalid_argument when the bottom row is not
  // exactly (0, 0, 0, 1).
  explicit AffineTransform(const Matrix4& i_raw_data) : m_matrix(i_raw_data) {
    if (!(i_raw_data(3, 0) == T(0) && i_raw_data(3, 1) == T(0) && i_raw_data(3, 2) == T(0) &&
          i_raw_data(3, 3) == T(1))) {
      throw std::invalid_argument("AffineTransform: i_raw_data is not affine");
    }
    ComputeInverse();
  }

  // The frame with the given origin and axes: the axes are the first three columns, the origin
  // the fourth.
  AffineTransform(const Vector3& i_origin, const Vector3& i_x_axis, const Vector3& i_y_axis,
                  const Vector3& i_z_axis)
      : m_matrix(Matrix4::Identity()) {
    m_matrix.template block<3, 1>(0, 0) = i_x_axis;
    m_matrix.template block<3, 1>(0, 1) = i_y_axis;
    m_matrix.template block<3, 1>(0, 2) = i_z_axis;
    m_matrix.template block<3, 1>(0, 3) = i_origin;
    ComputeInverse();
  }

  // Rotation by i_angle (radians) about the unit axis i_axis through the origin; the rotation
  // by -i_angle is its inverse. An angle of exactly 0 gives the identity.
  static AffineTransform CreateRotation(const Vector3& i_axis, T i_angle) {
    if (i_angle == T(0)) {
      return AffineTransform();
    }
    return AffineTransform(RotationMatrix(i_axis, i_angle), RotationMatrix(i_axis, -i_angle));
  }

  // Translation by i_offset, with the translation by -i_offset as inverse.
  static AffineTransform CreateTranslation(const Vector3& i_offset) {
    Matrix4 matrix = Matrix4::Identity();
    Matrix4 inverse = Matrix4::Identity();
    matrix.template block<3, 1>(0, 3) = i_offset;
    inverse.template block<3, 1>(0, 3) = -i_offset;
    return AffineTransform(matrix, inverse);
  }

  const Matrix4& GetMatrix() const { return m_matrix; }
  bool HasInverse() const { return m_inverse.has_value(); }

  // The transform with matrix and inverse swapped; no arithmetic. Throws std::domain_error when
  // no inverse was found at construction.
  AffineTransform GetInverse() const {
    if (!m_inverse) {
      throw std::domain_error("AffineTransform: attempt to get inverse of non-invertible transform");
    }
    return AffineTransform(*m_inverse, m_matrix);
  }

  // M * (p, 1) without division; p itself for the exact identity.
  Vector3 TransformPoint(const Vector3& i_point) const {
    if (IsExactIdentity()) {
      return i_point;
    }
    return m_matrix.template block<3, 3>(0, 0) * i_point + m_matrix.template block<3, 1>(0, 3);
  }

  // The linear part times v; v itself for the exact identity.
  Vector3 TransformVector(const Vector3& i_vector) const {
    if (IsExactIdentity()) {
      return i_vector;
    }
    return m_matrix.template block<3, 3>(0, 0) * i_vector;
  }

  // Composition: (a * b) applies b first. The inverse is b^-1 * a^-1 when both exist.
  AffineTransform operator*(const AffineTransform& i_other) const {
    if (IsExactIdentity()) {
      return i_other;
    }
    if (i_other.IsExactIdentity()) {
      return *this;
    }
    AffineTransform result(m_matrix * i_other.m_matrix, std::nullopt);
    if (m_inverse && i_other.m_inverse) {
      result.m_inverse = (*i_other.m_inverse) * (*m_inverse);
    }
    return result;
  }

  // Element-by-element equality with the identity.
  bool IsExactIdentity() const { return m_matrix == Matrix4::Identity(); }

private:
  AffineTransform(const Matrix4& i_matrix, std::optional<Matrix4> i_inverse)
      : m_matrix(i_matrix), m_inverse(std::move(i_inverse)) {}

  void ComputeInverse() {
    if (std::abs(m_matrix.determinant()) > Eigen::NumTraits<T>::dummy_precision()) {
      m_inverse = m_matrix.inverse();
    }
  }

  static Matrix4 RotationMatrix(const Vector3& i_axis, T i_angle) {
    const T cosine = std::cos(i_angle);
    const T sine = std::sin(i_angle);
    Matrix3 cross;
    cross << T(0), -i_axis.z(), i_axis.y(), i_axis.z(), T(0), -i_axis.x(), -i_axis.y(), i_axis.x(), T(0);
    Matrix4 matrix = Matrix4::Identity();
    matrix.template block<3, 3>(0, 0) =
        cosine * Matrix3::Identity() + sine * cross + (T(1) - cosine) * (i_axis * i_axis.transpose());
    return matrix;
  }

  Matrix4 m_matrix;
  std::optional<Matrix4> m_inverse;
};

} // namespace kvt
