/*
 * Checks a space field made by turning a plane profile about an axis. A point is reduced to its
 * distance from the axis, the profile's x, and its signed position along the axis, the profile's
 * y. The profile's slope in x then acts radially and its slope in y along the axis. The tests
 * trace this by hand, compare it with difference quotients, and check copying and the axis line
 * itself.
 */
#include "kvtfields/RevolutionScalarField.h"

#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "FieldChecks.h"

namespace {

using Vector = Eigen::Vector3d;
using fieldchecks::nan;
using Line3 = kvt::Line<3, double>;

// f(x, y) = x^2 + a x + y: flat across the axis only when a = 0.
class QuadraticProfile : public kvt::Clonable<kvt::IScalarField<2>, QuadraticProfile> {
public:
  explicit QuadraticProfile(double i_a) : m_a(i_a) {}
  ~QuadraticProfile() override = default;

private:
  // The slope in x at x = 0 is m_a, which decides whether the revolved field has a gradient on the
  // axis.
  kvt::EvaluationAndGradient<2> EvaluateWithGradient_(const Eigen::Vector2d& p) const override {
    return {p.x() * p.x() + m_a * p.x() + p.y(), Eigen::Vector2d(2 * p.x() + m_a, 1)};
  }
  double m_a;
};

const kvt::Line<3, double> axis(Vector(1, 0, 0), Vector(0, 2, 0)); // through (1, 0, 0) along +y

TEST(RevolutionScalarField, ValuesAndGradientsOnAndOffTheAxis) {
  struct Case {
    const char* name;
    double a;
    Vector point;
    double value;
    Vector gradient;
  };
  // For (4, 2, 4) the offset from the axis is (3, 0, 4), so x = 5 and y = 2: 25 + 2 = 27. The
  // slope 10 along (3, 0, 4) / 5 gives 6 and 8, and the axis adds 1. On the axis no radial
  // direction exists; this does no harm when the slope is 0, but a sloped profile forms a cone tip
  // there.
  const Case cases[] = {
      {"off the axis", 0, {4, 2, 4}, 27, {6, 1, 8}},
      {"behind the axis origin", 0, {1, -3, 2}, 1, {0, 1, 4}},
      {"on the axis, flat profile", 0, {1, 5, 0}, 5, {0, 1, 0}},
      {"on the axis, sloped profile: no gradient", 1, {1, 5, 0}, 5, {nan, nan, nan}},
  };
  for (const Case& c : cases) {
    const kvt::RevolutionScalarField field(QuadraticProfile(c.a), axis);
    const auto result = field.EvaluateWithGradient(c.point);
    EXPECT_DOUBLE_EQ(result.evaluation, c.value) << c.name;
    EXPECT_DOUBLE_EQ(field.Evaluate(c.point), c.value) << c.name;
    fieldchecks::ExpectVectorNear<3>(result.gradient, c.gradient, 1e-12, c.name);
  }
}

TEST(RevolutionScalarField, GradientMatchesDifferencesAwayFromTheAxis) {
  const kvt::RevolutionScalarField field(QuadraticProfile(0.5),
                                         kvt::Line<3, double>(Vector(1, 2, 3), Vector(1, 1, -1)));
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> u(-4, 4);
  for (int i = 0; i < 200; ++i) {
    fieldchecks::ExpectGradientMatchesDifferences<3>(field, Vector(u(rng), u(rng), u(rng)), 1e-4);
  }
}

TEST(RevolutionScalarField, CopyOwnsItsOwnGeneratrix) {
  auto field = std::make_unique<kvt::RevolutionScalarField>(QuadraticProfile(0), axis);
  const kvt::RevolutionScalarField copy(*field);
  // The source is gone before the copy is evaluated, so the copy needs a profile of its own.
  field.reset();
  EXPECT_DOUBLE_EQ(copy.Evaluate(Vector(4, 2, 4)), 27);
  EXPECT_EQ(copy.GetAxis().GetDirection(), Vector(0, 1, 0));
}

TEST(Line, ZeroDirectionIsRejectedAndOthersNormalized) {
  // The alias Line3 keeps the comma of the template arguments out of the macro call, which would
  // split there.
  EXPECT_THROW(Line3(Vector(0, 0, 0), Vector(0, 0, 0)), std::invalid_argument);
  // Not zero, but its squared length of 1e-320 is below the smallest normal double, too coarse to
  // normalize with.
  EXPECT_THROW(Line3(Vector(0, 0, 0), Vector(1e-160, 0, 0)), std::invalid_argument);
  EXPECT_DOUBLE_EQ(Line3(Vector(0, 0, 0), Vector(0, 3, 4)).GetDirection().z(), 0.8);
}

} // namespace
