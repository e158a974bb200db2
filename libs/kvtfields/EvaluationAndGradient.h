#pragma once

#include <Eigen/Core>

namespace kvt {

/// The value of a field at a point and its gradient there.
template <int D> struct EvaluationAndGradient {
  double evaluation;
  Eigen::Matrix<double, D, 1> gradient;
};

} // namespace kvt
