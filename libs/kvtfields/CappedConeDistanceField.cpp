/*
 * Computes the signed distance to a capped cone by reducing it to two dimensions. The cone is
 * first turned round if needed, then its half cross-section becomes a planar field that is
 * revolved about the line through the cap centres. The planar field sorts a point into one of four
 * regions, second rim, first rim, lateral side or caps, and applies that region's formula; value
 * and gradient share these region tests.
 */
#include "kvtfields/CappedConeDistanceField.h"

#include <cmath>

namespace kvt {
namespace {

/// Signed distance to the trapezoid (0, 0), (r1, 0), (r2, h), (0, h): the half cross-section of the
/// capped cone, first cap at y = 0.
class CappedConeGeneratrixScalarField : public Clonable<IScalarField<2>, CappedConeGeneratrixScalarField> {
public:
  // m_s is the slant length, and m_g the height at which the bisector of the first rim's corner
  // meets the axis. For radii 3 and 0 and height 4, m_s = 5 and m_g = 12 / 8 = 1.5.
  CappedConeGeneratrixScalarField(double i_r1, double i_r2, double i_h)
      : m_r1(i_r1), m_r2(i_r2), m_h(i_h), m_s(std::sqrt((i_r1 - i_r2) * (i_r1 - i_r2) + i_h * i_h)),
        m_g(i_h * i_r1 / (m_s + i_r1 - i_r2)) {}
  ~CappedConeGeneratrixScalarField() override = default;

private:
  double Evaluate_(const Eigen::Vector2d& i_point) const override {
    const double x = i_point.x();
    const double y = i_point.y();
    // The rims must be tested before the lateral side, whose test also accepts points beyond them.
    // With both radii 1 and height 2, (3, 3) is sqrt(5) from the rim, but the lateral formula
    // would give 2.
    if (IsNearSecondRim(x, y)) {
      return Eigen::Vector2d(x - m_r2, y - m_h).norm();
    }
    if (IsNearFirstRim(x, y)) {
      return Eigen::Vector2d(x - m_r1, y).norm();
    }
    if (IsNearLateral(x, y)) {
      return ((x - m_r1) * m_h + y * (m_r1 - m_r2)) / m_s;
    }
    // The larger of the two signed cap distances: negative between the cap planes, positive beyond
    // one.
    return y - m_h > -y ? y - m_h : -y;
  }

  EvaluationAndGradient<2> EvaluateWithGradient_(const Eigen::Vector2d& i_point) const override {
    const double x = i_point.x();
    const double y = i_point.y();
    if (IsNearSecondRim(x, y)) {
      const Eigen::Vector2d offset(x - m_r2, y - m_h);
      const double value = offset.norm();
      return {value, offset / value};
    }
    if (IsNearFirstRim(x, y)) {
      const Eigen::Vector2d offset(x - m_r1, y);
      const double value = offset.norm();
      return {value, offset / value};
    }
    if (IsNearLateral(x, y)) {
      // The gradient is the slant's outward normal, of unit length because m_s^2 = m_h^2 + (m_r1 -
      // m_r2)^2.
      return {((x - m_r1) * m_h + y * (m_r1 - m_r2)) / m_s, Eigen::Vector2d(m_h, m_r1 - m_r2) / m_s};
    }
    // Splitting at half height picks the same cap as the maximum in Evaluate_; at exactly half
    // height both give -m_h / 2.
    if (y < m_h / 2.0) {
      return {-y, Eigen::Vector2d(0.0, -1.0)};
    }
    return {y - m_h, Eigen::Vector2d(0.0, 1.0)};
  }

  // True for points not over the cap whose projection onto the slant falls at or past its upper
  // end.
  bool IsNearSecondRim(double i_x, double i_y) const {
    return i_x >= m_r2 && (i_x - m_r2) * (m_r1 - m_r2) - (i_y - m_h) * m_h <= 0.0;
  }
  bool IsNearFirstRim(double i_x, double i_y) const {
    return i_x >= m_r1 && (i_x - m_r1) * (m_r1 - m_r2) - i_y * m_h >= 0.0;
  }
  // Strictly on the lateral side of both corner bisectors.
  bool IsNearLateral(double i_x, double i_y) const {
    return (i_x - m_r1) * m_g + i_y * m_r1 > 0.0 && (i_y - m_h) * m_g - (i_x - m_r2) * m_r1 < 0.0;
  }

  double m_r1;
  double m_r2;
  double m_h;
  // Must stay declared before m_g, whose initializer reads it; members are initialized in
  // declaration order.
  double m_s;
  double m_g;
};

// A first radius of 0 would leave the lateral rule unreachable; the same solid seen from its other end has
// a positive first radius.
CappedCone<3, double> WithPositiveFirstRadius(const CappedCone<3, double>& i_cone) {
  // With both radii 0 swapping would not help, so such a cone is left as it is.
  if (i_cone.first_radius == 0.0 && i_cone.second_radius > 0.0) {
    return {i_cone.second_center, i_cone.first_center, i_cone.second_radius, i_cone.first_radius};
  }
  return i_cone;
}

// The first cap centre becomes y = 0 of the profile and the distance between the centres its
// height.
RevolutionScalarField MakeField(const CappedCone<3, double>& i_cone) {
  const Eigen::Vector3d along = i_cone.second_center - i_cone.first_center;
  const Line<3, double> axis(i_cone.first_center, along);
  return RevolutionScalarField(
      CappedConeGeneratrixScalarField(i_cone.first_radius, i_cone.second_radius, along.norm()), axis);
}

} // namespace

CappedConeDistanceField::CappedConeDistanceField(const CappedCone<3, double>& i_cone)
    : m_field(MakeField(WithPositiveFirstRadius(i_cone))) {}

CappedConeDistanceField::~CappedConeDistanceField() = default;

double CappedConeDistanceField::Evaluate_(const Eigen::Vector3d& i_point) const {
  return m_field.Evaluate(i_point);
}

EvaluationAndGradient<3>
CappedConeDistanceField::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const {
  return m_field.EvaluateWithGradient(i_point);
}

} // namespace kvt
