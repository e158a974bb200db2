/*
 * Validates a guiding direction once, at construction, and then crosses it with each curve
 * direction to get the X axis.
 */
#include "kvtfields/GuidingYAxisCrossZAxis.h"

#include <cmath>
#include <stdexcept>

#include <Eigen/Geometry>

namespace kvt {

ISplineXAxis::~ISplineXAxis() = default;

GuidingYAxisCrossZAxis::GuidingYAxisCrossZAxis(const Eigen::Vector3d& i_guiding_y_axis)
    : m_guiding_y_axis(i_guiding_y_axis) {
  // NaN needs its own test: its comparison with 1e-12 is false, so it would pass as nonzero.
  const bool has_nan = m_guiding_y_axis.hasNaN();
  const bool is_zero = (m_guiding_y_axis.array().abs() <= 1e-12).all();
  if (has_nan || is_zero) {
    throw std::invalid_argument("m_guiding_y_axis should be valid.");
  }
}

GuidingYAxisCrossZAxis::~GuidingYAxisCrossZAxis() = default;

Eigen::Vector3d GuidingYAxisCrossZAxis::operator()(double /*i_t*/, const Eigen::Vector3d& i_z_axis) const {
  const Eigen::Vector3d x_axis = m_guiding_y_axis.cross(i_z_axis);
  const double squared_length = x_axis.squaredNorm();
  // Guide (0, 2, 0) and Z (0, 0, 1) cross to (2, 0, 0), returned as (1, 0, 0).
  return squared_length > 0.0 ? Eigen::Vector3d(x_axis / std::sqrt(squared_length)) : x_axis;
}

} // namespace kvt
