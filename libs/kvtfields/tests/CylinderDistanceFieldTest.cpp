/*
 * Checks the signed distance to a capped cylinder, negative inside, in both value and gradient.
 * Points worked out by hand come first, then random points around a tilted cylinder are compared
 * with the distance to its flat cross section and with central differences. The remaining tests
 * cover a clone that outlives its field and a cylinder whose ends coincide.
 */
#include "kvtfields/CylinderDistanceField.h"

#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "FieldChecks.h"

namespace {

using Vector = Eigen::Vector3d;
using fieldchecks::nan;

// NaN in the gradient means that the field must report no direction there, as on the axis or on a
// rim.
struct CylinderCase {
  const char* name;
  kvt::Cylinder<3, double> cylinder;
  Vector point;
  double value;
  Vector gradient;
};

// Axis along +z from (0, 0, 0) to (0, 0, 4), radius 1, unless a case says otherwise.
const kvt::Cylinder<3, double> slim{Vector(0, 0, 0), Vector(0, 0, 4), 1.0};
// Short and wide: on its mid plane near the axis the caps are nearer than the side.
const kvt::Cylinder<3, double> wide{Vector(0, 0, 0), Vector(0, 0, 2), 3.0};

// At (4, 0, 8) the point lies 4 - 1 = 3 past the side and 8 - 4 = 4 past the cap, so the distance
// is 5 and the gradient (3/5, 0, 4/5). Evaluate must match EvaluateWithGradient exactly, while the
// table allows 1e-12.
TEST(CylinderDistanceField, ValuesAndGradientsAtCharacteristicPoints) {
  const CylinderCase cases[] = {
      {"axis, side nearer: no gradient", slim, {0, 0, 2}, -1, {nan, nan, nan}},
      {"axis, upper cap nearer", slim, {0, 0, 3.5}, -0.5, {0, 0, 1}},
      {"axis, lower cap nearer", slim, {0, 0, 0.5}, -0.5, {0, 0, -1}},
      {"mid plane, cap nearer: towards first end", wide, {0.5, 0, 1}, -1, {0, 0, -1}},
      {"beside the side", slim, {3, 0, 2}, 2, {1, 0, 0}},
      {"inside near the side", slim, {0, 0.75, 2}, -0.25, {0, 1, 0}},
      {"on the rim circle", slim, {0, 1, 4}, 0, {nan, nan, nan}},
      {"beyond a cap and the radius", slim, {4, 0, 8}, 5, {0.6, 0, 0.8}},
      {"beyond a cap within the radius", slim, {0.5, 0, 5}, 1, {0, 0, 1}},
      {"below the first cap", slim, {0, -0.5, -2}, 2, {0, 0, -1}},
  };
  for (const CylinderCase& c : cases) {
    const kvt::CylinderDistanceField field(c.cylinder);
    const auto result = field.EvaluateWithGradient(c.point);
    EXPECT_NEAR(result.evaluation, c.value, 1e-12) << c.name;
    EXPECT_EQ(field.Evaluate(c.point), result.evaluation) << c.name;
    fieldchecks::ExpectVectorNear<3>(result.gradient, c.gradient, 1e-12, c.name);
  }
}

TEST(CylinderDistanceField, MatchesCrossSectionDistanceAndDifferencesOnATiltedCylinder) {
  const kvt::Cylinder<3, double> cylinder{Vector(1, -2, 0.5), Vector(3, 1, 2.5), 1.25};
  const kvt::CylinderDistanceField field(cylinder);
  const Vector axis = (cylinder.second_center - cylinder.first_center).normalized();
  const double half = (cylinder.second_center - cylinder.first_center).norm() / 2;
  const Vector middle = (cylinder.first_center + cylinder.second_center) / 2;
  // The section spans both signs of x, although x below is a norm and so never negative. A half
  // section starting at x = 0 would turn the axis into an edge and give distance 0 there.
  const std::vector<Eigen::Vector2d> section = {{-1.25, -half}, {1.25, -half}, {1.25, half}, {-1.25, half}};
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-5, 5);
  for (int i = 0; i < 400; ++i) {
    const Vector p = middle + Vector(u(rng), u(rng), u(rng));
    const double y = (p - middle).dot(axis);
    const double x = (p - middle - y * axis).norm();
    EXPECT_NEAR(field.Evaluate(p), fieldchecks::PolygonSignedDistance(section, {x, y}), 1e-12);
    fieldchecks::ExpectGradientMatchesDifferences<3>(field, p);
  }
}

TEST(CylinderDistanceField, KeepsItsCylinderAndSurvivesItsSource) {
  auto field = std::make_unique<kvt::CylinderDistanceField>(slim);
  const std::unique_ptr<kvt::IScalarField<3>> clone =
      static_cast<const kvt::IScalarField<3>&>(*field).Clone();
  EXPECT_EQ(field->GetCylinder().second_center, slim.second_center);
  // Destroyed before the clone is used, so the clone cannot lean on it; (3, 0, 2) is 3 - 1 = 2
  // from the side.
  field.reset();
  EXPECT_DOUBLE_EQ(clone->Evaluate(Vector(3, 0, 2)), 2.0);
}

TEST(CylinderDistanceField, CoincidentEndsAreRejected) {
  EXPECT_THROW(kvt::CylinderDistanceField(kvt::Cylinder<3, double>{Vector(1, 1, 1), Vector(1, 1, 1), 2.0}),
               std::invalid_argument);
}

} // namespace
