#pragma once

#include <Eigen/Core>

namespace kvt {

/// The line through a point parallel to coordinate axis A (0, 1, 2 for x, y, z); the point's coordinate
/// A does not matter.
template <int D, typename Scalar, int A> class AxisAlignedLine {
  static_assert(A >= 0 && A < D, "the axis must be one of the space's axes");

public:
  using Point = Eigen::Matrix<Scalar, D, 1>;

  explicit AxisAlignedLine(const Point& i_point) : m_point(i_point) {}
  const Point& GetPoint() const { return m_point; }

private:
  Point m_point;
};

} // namespace kvt
