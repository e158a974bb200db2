/*
 * Checks a clamped linear ramp and the plain linear interpolation, which differ outside their
 * interval: the ramp holds its end values, while the interpolation continues the line.
 */
#include "kvtmath3d/RampFunction.h"
#include "kvtmath3d/LinearInterpolate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kvt {
namespace {

TEST(RampFunction, ClampsOutsideAndInterpolatesInside) {
  const RampFunction ramp(0, 10, 1, 3);
  // Pairs of input and expected output. For 2.5 the ramp gives 1 + 2.5 / 10 * (3 - 1) = 1.5.
  const double table[][2] = {{-5, 1}, {0, 1}, {5, 2}, {10, 3}, {20, 3}, {2.5, 1.5}};
  for (const auto& row : table) {
    EXPECT_DOUBLE_EQ(row[1], ramp(row[0])) << row[0];
  }
  EXPECT_TRUE(std::isnan(ramp(std::numeric_limits<double>::quiet_NaN())));
}

TEST(RampFunction, EqualEndsMakeAStep) {
  const RampFunction step(2, 2, 1, 3);
  // With no width to interpolate over, the jump point itself belongs to the upper side.
  EXPECT_EQ(1.0, step(1.9));
  EXPECT_EQ(3.0, step(2.0));
  EXPECT_EQ(3.0, step(2.1));
}

TEST(RampFunction, ReversedEndsAreRejected) {
  try {
    RampFunction(3, 2, 0, 1);
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ("i_x_min cannot be strictly larger than i_x_max.", error.what());
  }
}

TEST(LinearInterpolate, ExtrapolatesAndRejectsEqualAbscissae) {
  EXPECT_DOUBLE_EQ(5.0, LinearInterpolate(1, 3, 1, 3, 5));
  EXPECT_DOUBLE_EQ(-1.0, LinearInterpolate(1, 3, 1, 3, -1));
  // The abscissae come first, then the ordinates, then the position: 4 + 3 / 4 * (2 - 4) = 2.5.
  EXPECT_DOUBLE_EQ(2.5, LinearInterpolate(0, 4, 4, 2, 3));
  try {
    LinearInterpolate(1, 1, 0, 1, 0.5);
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ("i_abscissa_first cannot be equal to i_abscissa_second!", error.what());
  }
}

} // namespace
} // namespace kvt
