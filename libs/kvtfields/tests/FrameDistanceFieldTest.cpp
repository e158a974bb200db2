/*
 * Checks the distance to a bounded rectangle in space, which is not negative on either side of its
 * plane. A table fixes values and gradients by hand, including how the outline's turning direction
 * against the normal decides what counts as inside. Random points on a tilted frame are then
 * compared with a closed formula, and two smaller tests cover rejected normals and the rotation
 * helper.
 */
#include "kvtfields/FrameDistanceField.h"

#include <cmath>
#include <random>
#include <stdexcept>

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include "FieldChecks.h"

namespace {

using Vector = Eigen::Vector3d;

struct Case {
  const char* name;
  kvt::Frame<double> frame;
  Vector point;
  double value;
  Vector gradient;
};

// 2 along x, 1 along y, normal +z.
const kvt::Frame<double> flat{Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0), Eigen::Vector2d(2, 1),
                              Vector(0, 0, 1)};
// The same rectangle with the axes swapped: u x v points against the normal, so the outline runs clockwise.
const kvt::Frame<double> clockwise{Vector(0, 0, 0), Vector(0, 1, 0), Vector(1, 0, 0), Eigen::Vector2d(1, 2),
                                   Vector(0, 0, 1)};
// Axes swapped and normal -z: consistent again, the rotation to +z is a half turn.
const kvt::Frame<double> upside_down{Vector(0, 0, 0), Vector(0, 1, 0), Vector(1, 0, 0), Eigen::Vector2d(1, 2),
                                     Vector(0, 0, -1)};

// With the clockwise frame, (1, 0.5, 3) lies over the rectangle but is measured to its outline:
// 0.5 to the nearest edge in the plane and 3 in height give sqrt(0.25 + 9) = sqrt(9.25). Over the
// flat frame the same point gives 3.
TEST(FrameDistanceField, ValuesAndGradientsAtCharacteristicPoints) {
  const double r = 1 / std::sqrt(2.0);
  const Case cases[] = {
      {"on the plane inside", flat, {1, 0.5, 0}, 0, {0, 0, 1}},
      {"above the rectangle", flat, {1, 0.5, 3}, 3, {0, 0, 1}},
      {"below the rectangle", flat, {1, 0.5, -2}, 2, {0, 0, -1}},
      {"beside an edge in the plane", flat, {3, 0.5, 0}, 1, {1, 0, 0}},
      {"beside an edge above the plane", flat, {3, 0.5, 1}, std::sqrt(2.0), {r, 0, r}},
      {"beside a corner: first nearest edge's normal", flat, {3, 2, 0}, std::sqrt(2.0), {1, 0, 0}},
      {"on an outline edge counts as inside", flat, {2, 0.5, 5}, 5, {0, 0, 1}},
      {"clockwise outline: never inside",
       clockwise,
       {1, 0.5, 3},
       std::sqrt(9.25),
       {0, -0.5 / std::sqrt(9.25), 3 / std::sqrt(9.25)}},
      {"normal -z, on the normal's side", upside_down, {0.5, 1, -3}, 3, {0, 0, -1}},
      {"normal -z, against the normal", upside_down, {0.5, 1, 2}, 2, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    const kvt::FrameDistanceField field(c.frame);
    const auto result = field.EvaluateWithGradient(c.point);
    EXPECT_NEAR(result.evaluation, c.value, 1e-12) << c.name;
    EXPECT_EQ(field.Evaluate(c.point), result.evaluation) << c.name;
    fieldchecks::ExpectVectorNear<3>(result.gradient, c.gradient, 1e-12, c.name);
  }
}

TEST(FrameDistanceField, ValueIsExactAndGradientMatchesDifferencesOutsideCornerRegions) {
  const Vector u = Vector(1, 1, 0).normalized();
  const Vector v = Vector(-1, 1, 1).normalized();
  // u and v are perpendicular, and taking u.cross(v) as the normal gives the outline an inside.
  const kvt::Frame<double> frame{Vector(1, -1, 2), u, v, Eigen::Vector2d(3, 1.5), u.cross(v)};
  const kvt::FrameDistanceField field(frame);
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> coordinate(-2, 5);
  int checked = 0;
  for (int i = 0; i < 500; ++i) {
    const double a = coordinate(rng), b = coordinate(rng), z = coordinate(rng) - 1.5;
    const Vector p = frame.origin + a * u + b * v + z * frame.normal;
    // How far a and b fall outside [0, 3] and [0, 1.5]: a = 4 and a = -1 both give da = 1, a = 2
    // gives 0.
    const double da = std::max({0.0, -a, a - 3}), db = std::max({0.0, -b, b - 1.5});
    EXPECT_NEAR(field.Evaluate(p), std::sqrt(da * da + db * db + z * z), 1e-12);
    if (da > 0 && db > 0) {
      continue; // corner region: the gradient is the nearest edge's normal by design
    }
    fieldchecks::ExpectGradientMatchesDifferences<3>(field, p);
    ++checked;
  }
  // Keeps the skip above from hollowing out the test. About 1 - (4/7)(5.5/7) = 55 percent of the
  // points avoid the corner regions, near 275 of 500.
  EXPECT_GT(checked, 200);
}

TEST(FrameDistanceField, ZeroNormalIsRejected) {
  for (const Vector& normal : {Vector(0, 0, 0), Vector(1e-13, 0, -1e-13)}) {
    kvt::Frame<double> frame = flat;
    frame.normal = normal;
    // Types derived from logic_error are caught too, so it is the message that identifies the
    // failure. FAIL returns from the test, which leaves later normals untried.
    try {
      kvt::FrameDistanceField field(frame);
      FAIL() << "no exception for " << normal.transpose();
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "i_v_from_direction cannot be zero length.");
    }
  }
}

TEST(FrameDistanceField, RotationBetweenDirectionsTakesOneOntoTheOther) {
  const Vector to(0, 0, 1);
  // Equal and opposite directions have a zero cross product, which yields no rotation axis, so
  // both need to stay in this list.
  for (const Vector& from :
       {Vector(0, 0, 1), Vector(0, 0, -1), Vector(1, 2, 3).normalized(), Vector(0, 1, 0)}) {
    const auto rotation = kvt::detail::CalculateRotationBetweenDirections(from, to);
    EXPECT_NEAR((rotation.TransformVector(from) - to).norm(), 0.0, 1e-12) << from.transpose();
    EXPECT_NEAR((rotation.GetInverse().TransformVector(to) - from).norm(), 0.0, 1e-12) << from.transpose();
  }
}

} // namespace
