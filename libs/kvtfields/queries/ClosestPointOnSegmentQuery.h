#pragma once

#include <Eigen/Core>
#include <Eigen/Geometry>

namespace kvt {

template <int D, typename Scalar> class ClosestPointOnSegmentQuery;

/// Nearest point of the segment from A to B to a point in space, as the parameter t in [0, 1] of
/// A + t (B - A) and the squared distance. Precomputes B - A and its squared length; const and safe to use
/// from several threads at once.
template <typename Scalar> class ClosestPointOnSegmentQuery<3, Scalar> {
public:
  using Vector = Eigen::Matrix<Scalar, 3, 1>;

  struct Result {
    Scalar t; ///< nearest point A + t (B - A); weights (1 - t, t) of A and B
    Scalar squared_distance;
  };

  ClosestPointOnSegmentQuery(const Vector& i_a, const Vector& i_b)
      : m_a(i_a), m_b(i_b), m_direction(i_b - i_a), m_squared_length(m_direction.dot(m_direction)) {}

  /// t is exactly 0 before A and for a segment of zero length, exactly 1 beyond B.
  Result FindClosestPoint(const Vector& i_point) const {
    const Vector from_a = i_point - m_a;
    const Scalar s = from_a.dot(m_direction);
    if (s <= Scalar(0)) {
      return {Scalar(0), from_a.squaredNorm()};
    }
    if (s >= m_squared_length) {
      return {Scalar(1), (m_b - i_point).squaredNorm()};
    }
    const Scalar t = s / m_squared_length;
    if (t == Scalar(1)) {
      return {t, (m_b - i_point).squaredNorm()};
    }
    // Distance to the carrying line, without forming the nearest point.
    return {t, m_direction.cross(from_a).squaredNorm() / m_squared_length};
  }

private:
  Vector m_a;
  Vector m_b;
  Vector m_direction;
  Scalar m_squared_length;
};

} // namespace kvt
