/*
 * Checks the signed distance to a box that is turned and moved in space: negative inside, zero on
 * the surface, positive outside. Expected results are worked out in the box's own frame, where it
 * spans from the origin to its size, and are related to world space through the shared placement.
 * Hand-picked points cover faces, edges, corners and ties, random points are compared with a
 * clamping formula and with difference quotients, and the remaining tests cover construction and
 * copying.
 */
#include "kvtfields/OrientedBoxDistanceField.h"

#include <cmath>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "FieldChecks.h"

namespace {

using Vector = Eigen::Vector3d;
using Transform = kvt::AffineTransform<double>;
using fieldchecks::nan;

// Box [0, 2] x [0, 4] x [0, 6] in its own frame, turned a quarter about z and moved.
const Transform placement =
    Transform::CreateTranslation(Vector(1, 2, 3)) * Transform::CreateRotation(Vector(0, 0, 1), M_PI / 2);
// The size is the full extent, not half of it. The definition has to follow placement, because
// globals of one file are initialized in order of definition.
const kvt::OrientedBox<double> box{Vector(2, 4, 6), placement};

TEST(OrientedBoxDistanceField, ValuesAndGradientsAtCharacteristicPoints) {
  struct Case {
    const char* name;
    Vector local_point;
    double value;
    Vector local_gradient;
  };
  const double r = 1 / std::sqrt(2.0);
  // Worked example for the corner case: (-1, -2, 8) is nearest to (0, 0, 6), the offset (-1, -2,
  // 2) has length 3, and the gradient is that offset divided by 3.
  const Case cases[] = {
      {"centre: smallest half size, upper face", {1, 2, 3}, -1, {1, 0, 0}},
      {"inside, tie between axes 0 and 1: axis 0", {1.5, 0.5, 3}, -0.5, {1, 0, 0}},
      {"inside near the lower z face", {1, 2, 0.25}, -0.25, {0, 0, -1}},
      {"on a face", {2, 2, 3}, 0, {1, 0, 0}},
      {"exactly at -e counts as the lower face", {0, 2, 3}, 0, {-1, 0, 0}},
      {"on an edge: no gradient", {2, 4, 3}, 0, {nan, nan, nan}},
      {"on a corner: no gradient", {0, 0, 0}, 0, {nan, nan, nan}},
      {"beyond an edge", {3, 5, 3}, std::sqrt(2.0), {r, r, 0}},
      {"beyond a corner", {-1, -2, 8}, 3, {-1 / 3.0, -2 / 3.0, 2 / 3.0}},
      {"beyond a face", {1, 2, 10}, 4, {0, 0, 1}},
  };
  const kvt::OrientedBoxDistanceField field(box);
  for (const Case& c : cases) {
    const Vector p = placement.TransformPoint(c.local_point);
    const auto result = field.EvaluateWithGradient(p);
    EXPECT_NEAR(result.evaluation, c.value, 1e-12) << c.name;
    // Exact comparison: asking for the value alone must give the same bits as asking for value and
    // gradient together.
    EXPECT_EQ(field.Evaluate(p), result.evaluation) << c.name;
    fieldchecks::ExpectVectorNear<3>(result.gradient, placement.TransformVector(c.local_gradient), 1e-12,
                                     c.name);
  }
}

TEST(OrientedBoxDistanceField, GradientMatchesDifferencesAndValueMatchesClampedDistance) {
  const kvt::OrientedBoxDistanceField field(box);
  const Transform to_box = placement.GetInverse();
  std::mt19937 rng(4);
  std::uniform_real_distribution<double> u(-6, 8);
  for (int i = 0; i < 500; ++i) {
    const Vector p(u(rng), u(rng), u(rng));
    const Vector local = to_box.TransformPoint(p);
    // Clamping gives the nearest point of the solid box and leaves a point inside it unchanged, so
    // plain equality tells inside from outside. Inside, the smallest gap to a face counts: (1, 2,
    // 0.25) has gaps 1, 2 and 0.25, giving -0.25.
    const Vector clamped = local.cwiseMax(Vector::Zero()).cwiseMin(box.size);
    const Vector to_faces = local.cwiseMin(box.size - local);
    const double expected = clamped == local ? -to_faces.minCoeff() : (local - clamped).norm();
    EXPECT_NEAR(field.Evaluate(p), expected, 1e-12);
    fieldchecks::ExpectGradientMatchesDifferences<3>(field, p);
  }
}

TEST(OrientedBoxDistanceField, PlacementWithoutInverseIsRejectedAtConstruction) {
  Eigen::Matrix4d flat = Eigen::Matrix4d::Identity();
  // Zero scale along z makes the determinant zero, so there is no inverse.
  flat(2, 2) = 0.0;
  try {
    kvt::OrientedBoxDistanceField field(kvt::OrientedBox<double>{Vector(1, 1, 1), Transform(flat)});
    FAIL() << "no exception";
  } catch (const std::domain_error& e) {
    EXPECT_STREQ(e.what(), "AffineTransform: attempt to get inverse of non-invertible transform");
  }
}

TEST(OrientedBoxDistanceField, CopiesAndClonesAnswerAlike) {
  const kvt::OrientedBoxDistanceField field(box);
  // Starts from another box, so that an assignment which leaves the target unchanged can be
  // noticed.
  kvt::OrientedBoxDistanceField assigned(kvt::OrientedBox<double>{Vector(1, 1, 1), Transform()});
  assigned = field;
  const auto clone = static_cast<const kvt::IScalarField<3>&>(field).Clone();
  const Vector p(5, -1, 2);
  EXPECT_EQ(assigned.Evaluate(p), field.Evaluate(p));
  EXPECT_EQ(clone->Evaluate(p), field.Evaluate(p));
}

} // namespace
