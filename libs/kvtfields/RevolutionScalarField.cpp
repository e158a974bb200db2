/*
 * Evaluates a 2D field in space by reducing a 3D point to its height along an axis and its
 * distance from that axis. Both evaluation methods split the offset from the axis origin into a
 * part along the direction and a perpendicular rest, then ask the owned generatrix. The gradient
 * version maps the 2D derivatives back along the same two directions. The split holds only for an
 * axis direction of unit length.
 */
#include "kvtfields/RevolutionScalarField.h"

#include <cmath>
#include <limits>

namespace kvt {

RevolutionScalarField::RevolutionScalarField(const IScalarField<2>& i_generatrix,
                                             const Line<3, double>& i_axis)
    : m_axis(i_axis), mp_generatrix(i_generatrix.Clone()) {}

RevolutionScalarField::RevolutionScalarField(const RevolutionScalarField& i_other)
    : Clonable(i_other), m_axis(i_other.m_axis), mp_generatrix(i_other.mp_generatrix->Clone()) {}

RevolutionScalarField::~RevolutionScalarField() = default;

double RevolutionScalarField::Evaluate_(const Eigen::Vector3d& i_point) const {
  const Eigen::Vector3d offset = i_point - m_axis.GetOrigin();
  const double y = offset.dot(m_axis.GetDirection());
  const double x = (offset - y * m_axis.GetDirection()).norm();
  return mp_generatrix->Evaluate(Eigen::Vector2d(x, y));
}

EvaluationAndGradient<3> RevolutionScalarField::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const {
  const Eigen::Vector3d& direction = m_axis.GetDirection();
  const Eigen::Vector3d offset = i_point - m_axis.GetOrigin();
  const double y = offset.dot(direction);
  const Eigen::Vector3d radial = offset - y * direction;
  const double squared_x = radial.squaredNorm();
  // The limit applies to the squared distance, so it catches radii up to about 1.5e-154 and keeps
  // the division by x below away from zero.
  if (squared_x <= std::numeric_limits<double>::min()) {
    // On the axis the radial direction is undefined: only a generatrix flat across x has a gradient.
    const auto on_axis = mp_generatrix->EvaluateWithGradient(Eigen::Vector2d(0.0, y));
    if (on_axis.gradient.x() == 0.0) {
      return {on_axis.evaluation, on_axis.gradient.y() * direction};
    }
    return {on_axis.evaluation, Eigen::Vector3d::Constant(std::numeric_limits<double>::quiet_NaN())};
  }
  const double x = std::sqrt(squared_x);
  const auto result = mp_generatrix->EvaluateWithGradient(Eigen::Vector2d(x, y));
  // For an axis along z and a point straight out along x, a 2D gradient of (3, 4) becomes (3, 0,
  // 4).
  return {result.evaluation, result.gradient.x() * (radial / x) + result.gradient.y() * direction};
}

} // namespace kvt
