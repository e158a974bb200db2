#pragma once

#include <cmath>
#include <stdexcept>

#include <Eigen/Core>

namespace kvt {

/// An arc of a circle in the plane: the counter-clockwise sweep from the start angle to the end angle
/// (radians from the x axis), traversed counter-clockwise (sense 0) or clockwise from the end angle back to
/// the start angle (sense 1). Equal angles make an arc of span 0, a single point. A value type.
template <typename Scalar> class CircularArc {
public:
  using Point = Eigen::Matrix<Scalar, 2, 1>;

  /// Angles are reduced into [0, 2 pi). Throws std::invalid_argument "[CircularArc] invalid sense's value"
  /// for a sense other than 0 and 1, and "[CircularArc] i_radius must be finite and >= 0." for a bad radius.
  CircularArc(const Point& i_center, Scalar i_radius, Scalar i_start_angle, Scalar i_end_angle, int i_sense)
      : m_center(i_center), m_radius(i_radius), m_start_angle(ReduceAngle(i_start_angle)),
        m_end_angle(ReduceAngle(i_end_angle)), m_sense(i_sense) {
    if (i_sense != 0 && i_sense != 1) {
      throw std::invalid_argument("[CircularArc] invalid sense's value");
    }
    if (!(i_radius >= Scalar(0)) || !std::isfinite(i_radius)) {
      throw std::invalid_argument("[CircularArc] i_radius must be finite and >= 0.");
    }
    m_lower_bound = m_start_angle;
    m_upper_bound = m_start_angle + GetSpan();
  }

  const Point& GetCenter() const { return m_center; }
  Scalar GetRadius() const { return m_radius; }
  Scalar GetStartAngle() const { return m_start_angle; }
  Scalar GetEndAngle() const { return m_end_angle; }
  /// The angular range [start, start + span].
  Scalar GetLowerBound() const { return m_lower_bound; }
  Scalar GetUpperBound() const { return m_upper_bound; }
  int GetSense() const { return m_sense; }

  /// end - start, plus 2 pi when negative.
  Scalar GetSpan() const {
    const Scalar span = m_end_angle - m_start_angle;
    return span < Scalar(0) ? span + TwoPi() : span;
  }

  /// The point at parameter i_t (clamped to [0, 1]) along the direction of travel.
  Point CalculatePoint(Scalar i_t) const {
    const Scalar t = i_t < Scalar(0) ? Scalar(0) : (i_t > Scalar(1) ? Scalar(1) : i_t);
    const Scalar span = GetSpan();
    Scalar angle;
    if (m_sense == 0) {
      angle = m_start_angle + t * span;
    } else if (m_sense == 1) {
      angle = (m_start_angle + span) - t * span;
    } else {
      throw std::invalid_argument("[CircularArc] invalid sense's value");
    }
    return m_center + m_radius * Point(std::cos(angle), std::sin(angle));
  }

  static Scalar TwoPi() { return Scalar(2) * Scalar(3.14159265358979323846); }

  /// i_angle reduced modulo 2 pi into [0, 2 pi).
  static Scalar ReduceAngle(Scalar i_angle) {
    const Scalar turns = i_angle / TwoPi();
    Scalar reduced = (turns - std::trunc(turns)) * TwoPi();
    if (reduced < Scalar(0)) {
      reduced += TwoPi();
    }
    return reduced < TwoPi() ? reduced : Scalar(0);
  }

private:
  Point m_center;
  Scalar m_radius;
  Scalar m_start_angle;
  Scalar m_end_angle;
  Scalar m_lower_bound = Scalar(0);
  Scalar m_upper_bound = Scalar(0);
  int m_sense;
};

} // namespace kvt
