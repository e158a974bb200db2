#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>

#include <Eigen/Core>

namespace kvt {

/// An infinite line: an origin and a unit direction. A value type; the axis of a revolved field.
template <int D, typename Scalar> class Line {
public:
  using Vector = Eigen::Matrix<Scalar, D, 1>;

  /// i_direction need not be unit length: it is normalized. Throws std::invalid_argument when its squared
  /// length is at most the smallest normal Scalar.
  Line(const Vector& i_origin, const Vector& i_direction) : m_origin(i_origin), m_direction(i_direction) {
    const Scalar squared_length = m_direction.squaredNorm();
    if (!(squared_length > std::numeric_limits<Scalar>::min())) {
      throw std::invalid_argument("A line must be given a non-zero direction vector.");
    }
    m_direction /= std::sqrt(squared_length);
  }

  const Vector& GetOrigin() const { return m_origin; }
  /// Unit length.
  const Vector& GetDirection() const { return m_direction; }

private:
  Vector m_origin;
  Vector m_direction;
};

} // namespace kvt
