#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <Eigen/Core>
#include <gtest/gtest.h>

#include "kvtfields/IScalarField.h"

namespace fieldchecks {

/// The gradient of a field at a point against central differences of its values, component by component.
template <int D>
void ExpectGradientMatchesDifferences(const kvt::IScalarField<D>& i_field,
                                      const Eigen::Matrix<double, D, 1>& i_point, double i_tolerance = 1e-5,
                                      double i_step = 1e-6) {
  const auto result = i_field.EvaluateWithGradient(i_point);
  EXPECT_EQ(result.evaluation, i_field.Evaluate(i_point));
  for (int axis = 0; axis < D; ++axis) {
    Eigen::Matrix<double, D, 1> ahead = i_point;
    Eigen::Matrix<double, D, 1> behind = i_point;
    ahead[axis] += i_step;
    behind[axis] -= i_step;
    const double difference = (i_field.Evaluate(ahead) - i_field.Evaluate(behind)) / (2.0 * i_step);
    EXPECT_NEAR(result.gradient[axis], difference, i_tolerance)
        << "axis " << axis << " at (" << i_point.transpose() << ")";
  }
}

/// Both components NaN-aware: an expected NaN component must come out NaN.
template <int D>
void ExpectVectorNear(const Eigen::Matrix<double, D, 1>& i_actual,
                      const Eigen::Matrix<double, D, 1>& i_expected, double i_tolerance,
                      const std::string& i_label) {
  for (int axis = 0; axis < D; ++axis) {
    if (std::isnan(i_expected[axis])) {
      EXPECT_TRUE(std::isnan(i_actual[axis])) << i_label << " axis " << axis << ": " << i_actual.transpose();
    } else {
      EXPECT_NEAR(i_actual[axis], i_expected[axis], i_tolerance) << i_label << " axis " << axis;
    }
  }
}

/// Signed distance to a simple closed polygon (negative inside), from its edges and a crossing count.
inline double PolygonSignedDistance(const std::vector<Eigen::Vector2d>& i_polygon,
                                    const Eigen::Vector2d& i_point) {
  double best = INFINITY;
  bool is_inside = false;
  for (std::size_t i = 0; i < i_polygon.size(); ++i) {
    const Eigen::Vector2d& a = i_polygon[i];
    const Eigen::Vector2d& b = i_polygon[(i + 1) % i_polygon.size()];
    const Eigen::Vector2d d = b - a;
    const double t = std::clamp((i_point - a).dot(d) / d.squaredNorm(), 0.0, 1.0);
    best = std::min(best, (a + t * d - i_point).norm());
    if ((a.y() > i_point.y()) != (b.y() > i_point.y()) &&
        i_point.x() < a.x() + (i_point.y() - a.y()) / (b.y() - a.y()) * d.x()) {
      is_inside = !is_inside;
    }
  }
  return is_inside ? -best : best;
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

/// A named point with the value and gradient a field should give there.
struct PointCase {
  const char* name;
  Eigen::Vector3d point;
  double value;
  Eigen::Vector3d gradient;
};

} // namespace fieldchecks
