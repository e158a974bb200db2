/*
 * Reduces the distance to a solid cone to a signed distance in a half plane, with x measured from
 * the axis and y along it from the base. The planar field first classifies the point by its
 * nearest feature, and value and gradient share that classification so that they agree.
 * RevolutionScalarField carries the planar result into space.
 */
#include "kvtfields/ConeDistanceField.h"

#include <cmath>

namespace kvt {
namespace {

/// Signed distance to the triangle (0, 0), (R, 0), (0, H): the half cross-section of the cone, base at
/// y = 0 and apex at y = H.
class ConeGeneratrixScalarField : public Clonable<IScalarField<2>, ConeGeneratrixScalarField> {
public:
  ConeGeneratrixScalarField(double i_radius, double i_height)
      : m_radius(i_radius), m_minus_height(-i_height),
        m_squared_slant(i_radius * i_radius + i_height * i_height), m_slant(std::sqrt(m_squared_slant)) {}
  ~ConeGeneratrixScalarField() override = default;

private:
  enum class Region { Apex, Rim, BelowBase, Side };

  // e: the projection of (x, y) - (0, H) onto the slant vector (R, -H).
  Region Classify(double i_x, double i_y) const {
    // With R = 3 and H = 4, e is 0 at the apex and 9 + 16 = 25, the squared slant, at the rim.
    const double e = i_x * m_radius + m_minus_height * (i_y + m_minus_height);
    if (e <= 0.0) {
      return Region::Apex;
    }
    // The x test is needed as well: (1, -5) has e = 3 + 36 = 39, beyond 25, yet its nearest point
    // is on the base straight above it.
    if (i_x - m_radius >= 0.0 && e >= m_squared_slant) {
      return Region::Rim;
    }
    return i_y < 0.0 ? Region::BelowBase : Region::Side;
  }

  // Zero on the line through rim and apex, positive outside. For R = 3 and H = 4, the base centre
  // gives -12 / 5 = -2.4.
  double SignedSlantDistance(double i_x, double i_y) const {
    return ((i_x - m_radius) * -m_minus_height + i_y * m_radius) / m_slant;
  }

  double Evaluate_(const Eigen::Vector2d& i_point) const override {
    const double x = i_point.x();
    const double y = i_point.y();
    switch (Classify(x, y)) {
    case Region::Apex:
      return Eigen::Vector2d(x, y + m_minus_height).norm();
    case Region::Rim:
      return Eigen::Vector2d(x - m_radius, y).norm();
    case Region::BelowBase:
      return -y;
    case Region::Side:
      break;
    }
    // Inside, both distances are negative and the larger belongs to the nearer face: at (0, 1) the
    // slant gives -1.8 and the base -1, so the result is -1. Outside, the slant is positive and
    // wins.
    const double slant = SignedSlantDistance(x, y);
    return -y > slant ? -y : slant;
  }

  EvaluationAndGradient<2> EvaluateWithGradient_(const Eigen::Vector2d& i_point) const override {
    const double x = i_point.x();
    const double y = i_point.y();
    Eigen::Vector2d offset;
    switch (Classify(x, y)) {
    case Region::Apex:
      offset = Eigen::Vector2d(x, y + m_minus_height);
      break;
    case Region::Rim:
      offset = Eigen::Vector2d(x - m_radius, y);
      break;
    case Region::BelowBase:
      return {-y, Eigen::Vector2d(0.0, -1.0)};
    case Region::Side: {
      const double slant = SignedSlantDistance(x, y);
      if (slant > -y) {
        return {slant, Eigen::Vector2d(-m_minus_height, m_radius) / m_slant};
      }
      return {-y, Eigen::Vector2d(0.0, -1.0)};
    }
    }
    // Only Apex and Rim get here, the two regions whose nearest feature is a point.
    const double value = offset.norm();
    return {value, offset / value};
  }

  double m_radius;
  double m_minus_height;
  double m_squared_slant;
  double m_slant;
};

RevolutionScalarField MakeField(const Cone<3, double>& i_cone) {
  const Eigen::Vector3d along = i_cone.apex - i_cone.base_center;
  const Line<3, double> axis(i_cone.base_center, along);
  return RevolutionScalarField(ConeGeneratrixScalarField(i_cone.radius, along.norm()), axis);
}

} // namespace

ConeDistanceField::ConeDistanceField(const Cone<3, double>& i_cone) : m_field(MakeField(i_cone)) {}

ConeDistanceField::~ConeDistanceField() = default;

double ConeDistanceField::Evaluate_(const Eigen::Vector3d& i_point) const {
  return m_field.Evaluate(i_point);
}

EvaluationAndGradient<3> ConeDistanceField::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const {
  return m_field.EvaluateWithGradient(i_point);
}

} // namespace kvt
