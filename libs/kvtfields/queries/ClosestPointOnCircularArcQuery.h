#pragma once

#include <cmath>

#include <Eigen/Core>

#include "kvtfields/CircularArc.h"

namespace kvt {

/// Nearest point of a circular arc to a point in the plane, as the arc parameter in [0, 1] along its
/// direction of travel. Exact: outside the arc's angular range the nearer end by angle is the nearer end
/// in the plane. Const and safe to use from several threads at once.
template <typename Scalar> class ClosestPointOnCircularArcQuery {
public:
  using Point = Eigen::Matrix<Scalar, 2, 1>;

  explicit ClosestPointOnCircularArcQuery(const CircularArc<Scalar>& i_arc) : m_arc(i_arc) {}

  /// 0.5 for an arc of span 0.
  Scalar FindClosestParameter(const Point& i_point) const {
    const Point offset = i_point - m_arc.GetCenter();
    const Scalar theta = std::atan2(offset.y(), offset.x());
    const Scalar span = m_arc.GetSpan();
    if (span == Scalar(0)) {
      return Scalar(0.5);
    }
    const Scalar two_pi = CircularArc<Scalar>::TwoPi();
    const Scalar turns = theta / two_pi;
    Scalar a = (turns - std::trunc(turns)) * two_pi;
    if (a < Scalar(0)) {
      a += two_pi;
    }
    const Scalar start = m_arc.GetStartAngle();
    const Scalar end = m_arc.GetEndAngle();
    const Scalar lower = m_arc.GetLowerBound();
    const Scalar upper = m_arc.GetUpperBound();
    bool is_inside = lower <= a && a <= upper;
    if (!is_inside && start > end) {
      is_inside = lower <= a + two_pi && a + two_pi <= upper;
    }
    Scalar clamped = a;
    if (!is_inside) {
      clamped = CircularDistance(end, a) <= CircularDistance(start, a) ? end : start;
    }
    if (clamped < start) {
      clamped += two_pi;
    }
    const Scalar u = (clamped - start) / span;
    return m_arc.GetSense() == 1 ? Scalar(1) - u : u;
  }

  const CircularArc<Scalar>& GetArc() const { return m_arc; }

private:
  static Scalar CircularDistance(Scalar i_a, Scalar i_b) {
    const Scalar difference = std::abs(i_a - i_b);
    const Scalar around = CircularArc<Scalar>::TwoPi() - difference;
    return difference < around ? difference : around;
  }

  CircularArc<Scalar> m_arc;
};

} // namespace kvt
