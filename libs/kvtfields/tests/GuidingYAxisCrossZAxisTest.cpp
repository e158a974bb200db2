/*
 * Checks a rule that returns the normalized cross product of a fixed guide y axis and a given z
 * axis, or zero when the two are parallel.
 */
#include "kvtfields/GuidingYAxisCrossZAxis.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using Vector = Eigen::Vector3d;

TEST(GuidingYAxisCrossZAxis, GivesTheUnitXAxisOfARightHandedFrame) {
  struct Case {
    Vector guide, z, x;
  };
  const double r = 1 / std::sqrt(2.0);
  // Third case: (0, 1, 0) x (1, 0, 1) = (1, 0, -1), which scales to (r, 0, -r).
  const Case cases[] = {
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 5, 0}, {0, 0, 2}, {1, 0, 0}},  // lengths do not matter
      {{0, 1, 0}, {1, 0, 1}, {r, 0, -r}}, // z not perpendicular to the guide
      {{0, 1, 0}, {0, 3, 0}, {0, 0, 0}},  // parallel: zero vector
  };
  for (const Case& c : cases) {
    const kvt::GuidingYAxisCrossZAxis rule(c.guide);
    // The parameter t must have no influence on the result.
    for (double t : {0.0, 0.5, -7.0}) {
      const Vector x = rule(t, c.z);
      EXPECT_NEAR((x - c.x).norm(), 0.0, 1e-15) << c.guide.transpose() << " / " << c.z.transpose();
    }
  }
}

// (1e-12, -1e-12, 0) has length of about 1.4e-12 and is rejected, while 2e-12 on a single axis
// passes. NaN is refused, but an infinite component is accepted.
TEST(GuidingYAxisCrossZAxis, RejectsNearZeroAndNaNGuides) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_THROW(kvt::GuidingYAxisCrossZAxis(Vector(1e-12, -1e-12, 0)), std::invalid_argument);
  EXPECT_THROW(kvt::GuidingYAxisCrossZAxis(Vector(std::nan(""), 1, 0)), std::invalid_argument);
  EXPECT_NO_THROW(kvt::GuidingYAxisCrossZAxis(Vector(2e-12, 0, 0)));
  EXPECT_NO_THROW(kvt::GuidingYAxisCrossZAxis(Vector(0, inf, 0)));
}

TEST(GuidingYAxisCrossZAxis, CloneThroughTheInterfaceKeepsTheGuide) {
  const kvt::GuidingYAxisCrossZAxis rule(Vector(0, 2, 0));
  const std::unique_ptr<kvt::ISplineXAxis> clone = static_cast<const kvt::ISplineXAxis&>(rule).Clone();
  EXPECT_EQ((*clone)(0.0, Vector(0, 0, 1)), Vector(1, 0, 0));
}

} // namespace
