/*
 * Evaluates the trilinear polynomial of the corner values in two ways: as a weighted sum for the
 * value alone, and by nested interpolation along x, y and z when the gradient is wanted too, since
 * the intermediate results give the derivatives.
 */
#include "kvtisosurfacing/MultilinearInterpolationScalarField.h"

namespace kvt {

double MultilinearInterpolationScalarField<3>::Evaluate_(const Eigen::Vector3d& p) const {
  const auto& c = m_corner_values;
  const double x = p.x();
  const double y = p.y();
  const double z = p.z();
  return ((1 - x) * c[0] + x * c[1]) * (1 - y) * (1 - z) + ((1 - x) * c[2] + x * c[3]) * y * (1 - z) +
         ((1 - x) * c[4] + x * c[5]) * (1 - y) * z + ((1 - x) * c[6] + x * c[7]) * y * z;
}

EvaluationAndGradient<3>
MultilinearInterpolationScalarField<3>::EvaluateWithGradient_(const Eigen::Vector3d& p) const {
  const auto& c = m_corner_values;
  const double x = p.x();
  const double y = p.y();
  const double z = p.z();
  const double a0 = (1 - x) * c[0] + x * c[1];
  const double a1 = (1 - x) * c[2] + x * c[3];
  const double a2 = (1 - x) * c[4] + x * c[5];
  const double a3 = (1 - x) * c[6] + x * c[7];
  const double lower = (1 - y) * a0 + y * a1;
  const double upper = (1 - y) * a2 + y * a3;
  EvaluationAndGradient<3> result;
  result.evaluation = (1 - z) * lower + z * upper;
  result.gradient.x() = (1 - z) * ((1 - y) * (c[1] - c[0]) + y * (c[3] - c[2])) +
                        z * ((1 - y) * (c[5] - c[4]) + y * (c[7] - c[6]));
  result.gradient.y() = (1 - z) * (a1 - a0) + z * (a3 - a2);
  // The value is linear in z between lower and upper, so their difference is the exact derivative.
  result.gradient.z() = upper - lower;
  return result;
}

} // namespace kvt
