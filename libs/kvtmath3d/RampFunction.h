#pragma once

#include "kvtmath3d/kvtmath3d_export.h"

namespace kvt {

// A clamped linear ramp: y_min below x_min, y_max at and above x_max, linear in between.
// With x_min = x_max it is a step.
class KVTMATH3D_EXPORT RampFunction {
public:
  // Throws std::invalid_argument when i_x_min > i_x_max.
  RampFunction(double i_x_min, double i_x_max, double i_y_min, double i_y_max);

  double operator()(double i_x) const;

private:
  double m_x_min;
  double m_x_max;
  double m_y_min;
  double m_y_max;
};

} // namespace kvt
