#include "kvtmath3d/Quaternionf.h"

#include <Eigen/SVD>

#include <algorithm>
#include <cmath>

namespace kvt {
namespace {

// The proper rotation nearest to a 3x3 matrix: from L = U S V^T, U V^T with U's first column
// turned when det(U V^T) = -1.
Eigen::Matrix3f PolarRotation(const Eigen::Matrix3f& i_linear) {
  const Eigen::JacobiSVD<Eigen::Matrix3f> svd(i_linear, Eigen::ComputeFullU | Eigen::ComputeFullV);
  Eigen::Matrix3f u = svd.matrixU();
  const float sign = (u * svd.matrixV().transpose()).determinant();
  u.col(0) /= sign;
  return u * svd.matrixV().transpose();
}

// Rotation matrix to quaternion by the branch on the trace.
Eigen::Quaternionf FromRotation(const Eigen::Matrix3f& i_r) {
  Eigen::Quaternionf q;
  const float trace = i_r.trace();
  if (trace > 0.0f) {
    const float t = std::sqrt(trace + 1.0f);
    const float half_inverse = 0.5f / t;
    q.w() = 0.5f * t;
    q.x() = (i_r(2, 1) - i_r(1, 2)) * half_inverse;
    q.y() = (i_r(0, 2) - i_r(2, 0)) * half_inverse;
    q.z() = (i_r(1, 0) - i_r(0, 1)) * half_inverse;
    return q;
  }
  int i = 0;
  if (i_r(1, 1) > i_r(0, 0)) {
    i = 1;
  }
  if (i_r(2, 2) > i_r(i, i)) {
    i = 2;
  }
  const int j = (i + 1) % 3;
  const int k = (j + 1) % 3;
  const float t = std::sqrt(i_r(i, i) - i_r(j, j) - i_r(k, k) + 1.0f);
  const float half_inverse = 0.5f / t;
  q.coeffs()[i] = 0.5f * t;
  q.w() = (i_r(k, j) - i_r(j, k)) * half_inverse;
  q.coeffs()[j] = (i_r(j, i) + i_r(i, j)) * half_inverse;
  q.coeffs()[k] = (i_r(k, i) + i_r(i, k)) * half_inverse;
  return q;
}

// The unit-quaternion rotation formula, applied to any quaternion.
Eigen::Matrix3f ToRotation(const Eigen::Quaternionf& i_q) {
  const float x = i_q.x(), y = i_q.y(), z = i_q.z(), w = i_q.w();
  Eigen::Matrix3f r;
  r << 1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y), 2 * (x * y + w * z),
      1 - 2 * (x * x + z * z), 2 * (y * z - w * x), 2 * (x * z - w * y), 2 * (y * z + w * x),
      1 - 2 * (x * x + y * y);
  return r;
}

} // namespace

const Eigen::Quaternionf Quaternionf::mg_identity(1.0f, 0.0f, 0.0f, 0.0f);

Quaternionf::Quaternionf() : m_quaternion(1.0f, 0.0f, 0.0f, 0.0f) {}

Quaternionf::Quaternionf(const Eigen::Vector3f& i_axis, float i_angle) {
  const float sine = std::sin(0.5f * i_angle);
  m_quaternion.w() = std::cos(0.5f * i_angle);
  m_quaternion.vec() = i_axis * sine;
}

Quaternionf::Quaternionf(const AffineTransform<float>& i_transform)
    : m_quaternion(FromRotation(PolarRotation(i_transform.GetMatrix().block<3, 3>(0, 0)))) {}

Quaternionf::Quaternionf(const Eigen::Quaternionf& i_quaternion) : m_quaternion(i_quaternion) {}

AffineTransform<float> Quaternionf::GetAsAffineTransform() const {
  if (IsKnownIdentity()) {
    return AffineTransform<float>();
  }
  Eigen::Matrix4f matrix = Eigen::Matrix4f::Identity();
  matrix.block<3, 3>(0, 0) = ToRotation(m_quaternion);
  return AffineTransform<float>(matrix);
}

std::array<float, 4> Quaternionf::GetCoefficients() const {
  return {m_quaternion.x(), m_quaternion.y(), m_quaternion.z(), m_quaternion.w()};
}

Eigen::Vector3f Quaternionf::TransformVector(const Eigen::Vector3f& i_vector) const {
  const Eigen::Vector3f t = 2.0f * m_quaternion.vec().cross(i_vector);
  return i_vector + m_quaternion.w() * t + m_quaternion.vec().cross(t);
}

Eigen::Vector3f Quaternionf::InverseTransformVector(const Eigen::Vector3f& i_vector) const {
  return GetAsAffineTransform().GetInverse().TransformVector(i_vector);
}

Quaternionf Quaternionf::operator*(const Quaternionf& i_other) const {
  const Eigen::Quaternionf& a = m_quaternion;
  const Eigen::Quaternionf& b = i_other.m_quaternion;
  Eigen::Quaternionf product;
  product.w() = a.w() * b.w() - a.x() * b.x() - a.y() * b.y() - a.z() * b.z();
  product.x() = a.w() * b.x() + a.x() * b.w() + a.y() * b.z() - a.z() * b.y();
  product.y() = a.w() * b.y() + a.y() * b.w() + a.z() * b.x() - a.x() * b.z();
  product.z() = a.w() * b.z() + a.z() * b.w() + a.x() * b.y() - a.y() * b.x();
  return Quaternionf(product);
}

bool Quaternionf::IsApproximately(const Quaternionf& i_other, float i_precision) const {
  const Eigen::Vector4f& a = m_quaternion.coeffs();
  const Eigen::Vector4f& b = i_other.m_quaternion.coeffs();
  return (a - b).squaredNorm() <= i_precision * i_precision * std::min(a.squaredNorm(), b.squaredNorm());
}

bool Quaternionf::IsKnownIdentity() const {
  return m_quaternion.coeffs() == mg_identity.coeffs();
}

Quaternionf Quaternionf::Slerp(float i_t, const Quaternionf& i_other) const {
  const float dot = m_quaternion.coeffs().dot(i_other.m_quaternion.coeffs());
  const float magnitude = std::abs(dot);
  float scale_this = 1.0f - i_t;
  float scale_other = i_t;
  if (magnitude < 1.0f - Eigen::NumTraits<float>::epsilon()) {
    const float theta = std::acos(magnitude);
    const float sine = std::sin(theta);
    scale_this = std::sin((1.0f - i_t) * theta) / sine;
    scale_other = std::sin(i_t * theta) / sine;
  }
  if (dot < 0.0f) {
    scale_other = -scale_other;
  }
  Eigen::Quaternionf result;
  result.coeffs() = scale_this * m_quaternion.coeffs() + scale_other * i_other.m_quaternion.coeffs();
  return Quaternionf(result);
}

} // namespace kvt
