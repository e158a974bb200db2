/*
 * Measures a solid cylinder through its half cross-section, a rectangle centred on the mid plane,
 * so that both caps are handled by one absolute value. Value and gradient use the same two signed
 * excesses, one past the side and one past the nearer cap. RevolutionScalarField turns the planar
 * result into the spatial one.
 */
#include "kvtfields/CylinderDistanceField.h"

#include <cmath>

namespace kvt {
namespace {

/// Signed distance to the rectangle [0, R] x [-h, h]: the half cross-section of the cylinder, mid plane at
/// y = 0.
class CylinderGeneratrixScalarField : public Clonable<IScalarField<2>, CylinderGeneratrixScalarField> {
public:
  CylinderGeneratrixScalarField(double i_radius, double i_half_height)
      : m_radius(i_radius), m_half_height(i_half_height) {}
  ~CylinderGeneratrixScalarField() override = default;

private:
  double Evaluate_(const Eigen::Vector2d& i_point) const override {
    const double u = i_point.x() - m_radius;
    const double w = std::abs(i_point.y()) - m_half_height;
    // Between the cap planes the larger excess is the signed distance: with R = 2 and h = 3, (1,
    // 1) gives u = -1 and w = -2, so -1.
    if (w < 0.0) {
      return w > u ? w : u;
    }
    // Beyond both side and cap the rim is nearest: for the same cylinder, (5, 7) gives u = 3, w =
    // 4 and a distance of 5.
    return u >= 0.0 ? Eigen::Vector2d(u, w).norm() : w;
  }

  EvaluationAndGradient<2> EvaluateWithGradient_(const Eigen::Vector2d& i_point) const override {
    const double u = i_point.x() - m_radius;
    const double w = std::abs(i_point.y()) - m_half_height;
    // Restores the side that the absolute value removed; a point on the mid plane counts as nearer
    // the lower cap.
    const double sigma = i_point.y() > 0.0 ? 1.0 : -1.0;
    if (w < 0.0) {
      if (w < u) {
        return {u, Eigen::Vector2d(1.0, 0.0)};
      }
      return {w, Eigen::Vector2d(0.0, sigma)};
    }
    if (u >= 0.0) {
      const double value = Eigen::Vector2d(u, w).norm();
      return {value, Eigen::Vector2d(u, sigma * w) / value};
    }
    return {w, Eigen::Vector2d(0.0, sigma)};
  }

  double m_radius;
  double m_half_height;
};

RevolutionScalarField MakeField(const Cylinder<3, double>& i_cylinder) {
  const Eigen::Vector3d along = i_cylinder.second_center - i_cylinder.first_center;
  // The midpoint as axis origin puts the caps at plus and minus half the length.
  const Line<3, double> axis(0.5 * i_cylinder.first_center + 0.5 * i_cylinder.second_center, along);
  return RevolutionScalarField(CylinderGeneratrixScalarField(i_cylinder.radius, along.norm() / 2.0), axis);
}

} // namespace

CylinderDistanceField::CylinderDistanceField(const Cylinder<3, double>& i_cylinder)
    : m_cylinder(i_cylinder), m_field(MakeField(i_cylinder)) {}

CylinderDistanceField::~CylinderDistanceField() = default;

double CylinderDistanceField::Evaluate_(const Eigen::Vector3d& i_point) const {
  return m_field.Evaluate(i_point);
}

EvaluationAndGradient<3> CylinderDistanceField::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const {
  return m_field.EvaluateWithGradient(i_point);
}

} // namespace kvt
