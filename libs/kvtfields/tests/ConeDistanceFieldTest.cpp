/*
 * Checks the signed distance to a solid cone, negative inside, and its gradient. Hand-computed
 * points cover the apex, slant, base and rim, and random points are compared with the distance to
 * a triangular cross-section. A cone whose apex coincides with its base centre must be refused.
 */
#include "kvtfields/ConeDistanceField.h"

#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "FieldChecks.h"

namespace {

using Vector = Eigen::Vector3d;
using fieldchecks::nan;
using fieldchecks::PointCase;

TEST(ConeDistanceField, ValuesAndGradientsAtCharacteristicPoints) {
  // Base centre at the origin, apex 3 up the z axis, base radius 4: slant length 5.
  const kvt::ConeDistanceField field(kvt::Cone<3, double>{Vector(0, 0, 3), Vector(0, 0, 0), 4.0});
  // The slant has the outward normal (0.6, 0.8) in radius and height. At (0, 0, 2) it gives -4 *
  // 0.6 + 2 * 0.8 = -0.8, reached equally in all directions around the axis, so there is no
  // gradient. The last point is the rim point (4, 0, 0) plus exactly one normal.
  const PointCase cases[] = {
      {"axis above the apex", {0, 0, 5}, 2, {0, 0, 1}},
      {"apex itself", {0, 0, 3}, 0, {nan, nan, nan}},
      {"axis inside, slant nearest: no gradient", {0, 0, 2}, -0.8, {nan, nan, nan}},
      {"axis inside, base nearest", {0, 0, 0.5}, -0.5, {0, 0, -1}},
      {"below the base", {1, 0, -2}, 2, {0, 0, -1}},
      {"on the rim circle", {0, 4, 0}, 0, {nan, nan, nan}},
      {"beyond the rim", {6, 0, -1}, std::sqrt(5.0), {2 / std::sqrt(5.0), 0, -1 / std::sqrt(5.0)}},
      {"beside the slant", {4, 0, 3}, 2.4, {0.6, 0, 0.8}},
      {"on the rim/slant boundary: rim wins", {4.6, 0, 0.8}, 1, {0.6, 0, 0.8}},
  };
  for (const PointCase& c : cases) {
    const auto result = field.EvaluateWithGradient(c.point);
    EXPECT_NEAR(result.evaluation, c.value, 1e-12) << c.name;
    EXPECT_EQ(field.Evaluate(c.point), result.evaluation) << c.name;
    fieldchecks::ExpectVectorNear<3>(result.gradient, c.gradient, 1e-12, c.name);
  }
}

TEST(ConeDistanceField, MatchesCrossSectionDistanceAndDifferences) {
  const kvt::Cone<3, double> cones[] = {
      {Vector(0.5, 1, 4), Vector(0, 0, -1), 1.5}, // tall and narrow
      {Vector(1, 0, 0.4), Vector(0, 0, 0), 3.0},  // flat and wide
  };
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-5, 5);
  for (const auto& cone : cones) {
    const kvt::ConeDistanceField field(cone);
    const Vector axis = (cone.apex - cone.base_center).normalized();
    const double height = (cone.apex - cone.base_center).norm();
    // Symmetry about the axis reduces a point to radius x and height y, and the mirrored corner
    // keeps the axis from becoming an edge. For the flat cone the offset (3, 4, -1) becomes x = 5,
    // y = -1, whose nearest corner is (3, 0) at distance sqrt(5).
    const std::vector<Eigen::Vector2d> section = {{-cone.radius, 0}, {cone.radius, 0}, {0, height}};
    for (int i = 0; i < 400; ++i) {
      const Vector p = cone.base_center + Vector(u(rng), u(rng), u(rng));
      const double y = (p - cone.base_center).dot(axis);
      const double x = (p - cone.base_center - y * axis).norm();
      EXPECT_NEAR(field.Evaluate(p), fieldchecks::PolygonSignedDistance(section, {x, y}), 1e-12);
      fieldchecks::ExpectGradientMatchesDifferences<3>(field, p);
    }
  }
}

TEST(ConeDistanceField, ApexOnTheBaseCentreIsRejected) {
  EXPECT_THROW(kvt::ConeDistanceField(kvt::Cone<3, double>{Vector(2, 0, 0), Vector(2, 0, 0), 1.0}),
               std::invalid_argument);
}

} // namespace
