#pragma once

#include <array>

#include <Eigen/Core>

#include "kvtfields/queries/ClosestPointOnSegmentQuery.h"

namespace kvt {

/// Nearest point of the segment from P0 to P1 to a point in the plane, as the weights (w0, w1) of
/// w0 P0 + w1 P1 and the squared distance. A segment of zero length always answers P0. Const and safe to
/// use from several threads at once.
template <typename Scalar> class ClosestPointOnSegmentQuery<2, Scalar> {
public:
  using Vector = Eigen::Matrix<Scalar, 2, 1>;

  struct Result {
    std::array<Scalar, 2> weights; ///< exactly (1, 0) before P0, exactly (0, 1) beyond P1
    Scalar squared_distance;
  };

  ClosestPointOnSegmentQuery(const Vector& i_p0, const Vector& i_p1)
      : m_p0(i_p0), m_p1(i_p1), m_direction(i_p1 - i_p0), m_squared_length(m_direction.squaredNorm()) {}

  std::array<Scalar, 2> FindClosestWeights(const Vector& i_point) const {
    const Scalar b = (i_point - m_p0).dot(m_direction);
    if (b <= Scalar(0)) {
      return {Scalar(1), Scalar(0)};
    }
    if (b >= m_squared_length) {
      return {Scalar(0), Scalar(1)};
    }
    const Scalar t = b / m_squared_length;
    return {Scalar(1) - t, t};
  }

  /// The squared distance is taken to the end itself when a weight is exactly 0 or 1, else to the carrying
  /// line without forming the nearest point.
  Result FindClosestPoint(const Vector& i_point) const {
    const std::array<Scalar, 2> weights = FindClosestWeights(i_point);
    const Vector from_p0 = i_point - m_p0;
    if (weights[1] == Scalar(0)) {
      return {weights, from_p0.squaredNorm()};
    }
    if (weights[1] == Scalar(1)) {
      return {weights, (i_point - m_p1).squaredNorm()};
    }
    const Scalar cross = from_p0.x() * m_direction.y() - from_p0.y() * m_direction.x();
    return {weights, cross * cross / m_squared_length};
  }

  const Vector& GetStart() const { return m_p0; }
  const Vector& GetEnd() const { return m_p1; }
  const Vector& GetDirection() const { return m_direction; }

private:
  Vector m_p0;
  Vector m_p1;
  Vector m_direction;
  Scalar m_squared_length;
};

} // namespace kvt
