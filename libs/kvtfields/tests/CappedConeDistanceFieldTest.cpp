/*
 * Checks the signed distance to a capped cone, negative inside, together with its gradient.
 * Hand-computed points pin down the regions and the ties between them, and random points are
 * compared with the distance to a planar cross-section. A cone field serves as reference for the
 * case where the first radius is zero. The last test fixes the error for an axis without
 * direction.
 */
#include "kvtfields/CappedConeDistanceField.h"

#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "FieldChecks.h"
#include "kvtfields/ConeDistanceField.h"

namespace {

using Vector = Eigen::Vector3d;
using fieldchecks::nan;
using fieldchecks::PointCase;

TEST(CappedConeDistanceField, ValuesAndGradientsAtCharacteristicPoints) {
  // First cap at the origin with radius 4, second cap 4 up the z axis with radius 1: slant length 5 and
  // the first corner's bisector meets the axis at height 2.
  const kvt::CappedConeDistanceField field(
      kvt::CappedCone<3, double>{Vector(0, 0, 0), Vector(0, 0, 4), 4.0, 1.0});
  // The lateral surface has the outward normal (0.8, 0.6) in radius and height, so the first point
  // measures (5 - 4) * 0.8 + 2 * 0.6 = 2. At (0, 0, 2) both caps and the lateral surface are 2
  // away, and the gradient must be that of the second cap. On a rim the distance is 0 and no
  // direction is defined, hence nan.
  const PointCase cases[] = {
      {"beside the lateral surface", {5, 0, 2}, 2, {0.8, 0, 0.6}},
      {"on the second rim", {0, 1, 4}, 0, {nan, nan, nan}},
      {"beyond the second rim", {2, 0, 6}, std::sqrt(5.0), {1 / std::sqrt(5.0), 0, 2 / std::sqrt(5.0)}},
      {"above the second cap", {0.5, 0, 5}, 1, {0, 0, 1}},
      {"axis on the mid plane: second cap", {0, 0, 2}, -2, {0, 0, 1}},
      {"axis near the first cap", {0, 0, 1}, -1, {0, 0, -1}},
      {"first corner bisector: cap wins", {2, 0, 1}, -1, {0, 0, -1}},
      {"on the first rim", {-4, 0, 0}, 0, {nan, nan, nan}},
      {"beyond the first rim", {6, 0, -1}, std::sqrt(5.0), {2 / std::sqrt(5.0), 0, -1 / std::sqrt(5.0)}},
      {"below the first cap", {1, 1, -3}, 3, {0, 0, -1}},
  };
  for (const PointCase& c : cases) {
    const auto result = field.EvaluateWithGradient(c.point);
    EXPECT_NEAR(result.evaluation, c.value, 1e-12) << c.name;
    // Exact equality: the value must not depend on whether the gradient is requested too.
    EXPECT_EQ(field.Evaluate(c.point), result.evaluation) << c.name;
    fieldchecks::ExpectVectorNear<3>(result.gradient, c.gradient, 1e-12, c.name);
  }
}

TEST(CappedConeDistanceField, MatchesCrossSectionDistanceAndDifferences) {
  const kvt::CappedCone<3, double> cones[] = {
      {Vector(0, 0, 0), Vector(0.5, 0.5, 6), 1.5, 0.75}, // tall and narrow
      {Vector(1, 2, 0), Vector(1, 2, 0.5), 4.0, 3.0},    // flat and wide: the bisectors meet off the axis
      {Vector(0, 0, 0), Vector(3, 0, 0), 1.0, 2.5},      // widening towards the second cap
  };
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-6, 6);
  for (const auto& cone : cones) {
    const kvt::CappedConeDistanceField field(cone);
    const Vector axis = (cone.second_center - cone.first_center).normalized();
    const double h = (cone.second_center - cone.first_center).norm();
    // The solid is symmetric about its axis, so a point reduces to its radius x and height y. The
    // section includes the mirrored half; otherwise the axis would count as an edge and interior
    // distances would be wrong. For the third cone the offset (1, 2, 0) becomes x = 2, y = 1,
    // about 0.447 outside the slanted side.
    const std::vector<Eigen::Vector2d> section = {
        {-cone.first_radius, 0}, {cone.first_radius, 0}, {cone.second_radius, h}, {-cone.second_radius, h}};
    for (int i = 0; i < 400; ++i) {
      const Vector p = cone.first_center + Vector(u(rng), u(rng), u(rng));
      const double y = (p - cone.first_center).dot(axis);
      const double x = (p - cone.first_center - y * axis).norm();
      EXPECT_NEAR(field.Evaluate(p), fieldchecks::PolygonSignedDistance(section, {x, y}), 1e-12);
      fieldchecks::ExpectGradientMatchesDifferences<3>(field, p);
    }
  }
}

TEST(CappedConeDistanceField, ZeroFirstRadiusMeasuresTheLateralSurface) {
  // A capped cone pointed at its first cap is a cone with its apex there.
  const kvt::CappedConeDistanceField field(
      kvt::CappedCone<3, double>{Vector(0, 0, 0), Vector(0, 0, 3), 0.0, 4.0});
  const kvt::ConeDistanceField cone(kvt::Cone<3, double>{Vector(0, 0, 0), Vector(0, 0, 3), 4.0});
  // The line through (0, 0) and (4, 3) is 4 * 3 / 5 = 2.4 from the point, while the shrunken cap
  // itself is 4 away.
  EXPECT_NEAR(field.Evaluate(Vector(4, 0, 0)), 2.4, 1e-12);
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> u(-5, 5);
  for (int i = 0; i < 200; ++i) {
    const Vector p(u(rng), u(rng), u(rng));
    EXPECT_NEAR(field.Evaluate(p), cone.Evaluate(p), 1e-12) << p.transpose();
  }
}

// The message is compared as well as the type, hence the try block; FAIL catches a constructor
// that returns normally.
TEST(CappedConeDistanceField, CoincidentCapCentresAreRejected) {
  try {
    kvt::CappedConeDistanceField(kvt::CappedCone<3, double>{Vector(1, 2, 3), Vector(1, 2, 3), 1.0, 2.0});
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "A line must be given a non-zero direction vector.");
  }
}

} // namespace
