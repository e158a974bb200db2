/*
 * Evaluates a clamped linear ramp whose x bounds are checked once, at construction.
 */
#include "kvtmath3d/RampFunction.h"

#include "kvtmath3d/LinearInterpolate.h"

#include <stdexcept>

namespace kvt {

RampFunction::RampFunction(double i_x_min, double i_x_max, double i_y_min, double i_y_max)
    : m_x_min(i_x_min), m_x_max(i_x_max), m_y_min(i_y_min), m_y_max(i_y_max) {
  if (i_x_min > i_x_max) {
    throw std::invalid_argument("i_x_min cannot be strictly larger than i_x_max.");
  }
}

double RampFunction::operator()(double i_x) const {
  if (i_x < m_x_min) {
    return m_y_min;
  }
  // Because of >=, x = x_min = x_max returns y_max here instead of interpolating over zero width.
  if (i_x >= m_x_max) {
    return m_y_max;
  }
  return LinearInterpolate(m_x_min, m_x_max, m_y_min, m_y_max, i_x);
}

} // namespace kvt
