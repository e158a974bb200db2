/*
 * Checks a field that maps the query point through an affine transform and then evaluates an inner
 * field there. The gradient must follow the chain rule: the inner gradient at the mapped point,
 * multiplied by the transpose of the linear part. Identity, translation and scale have answers
 * known in closed form, a general map is compared with difference quotients, and a singular map
 * shows that no inverse is needed. The last test also covers who owns the inner field.
 */
#include "kvtfields/TransformEvaluationSpaceScalarField.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {

using Vector = Eigen::Vector3d;
using Transform = kvt::AffineTransform<double>;

// f(p) = sin(x) + y^2 z, an anisotropic field with a known gradient.
class Probe : public kvt::Clonable<kvt::IScalarField<3>, Probe> {
  // The three partial derivatives are different functions, so swapped axes would show in a
  // comparison.
  kvt::EvaluationAndGradient<3> EvaluateWithGradient_(const Vector& p) const override {
    return {std::sin(p.x()) + p.y() * p.y() * p.z(),
            Vector(std::cos(p.x()), 2 * p.y() * p.z(), p.y() * p.y())};
  }
};

TEST(TransformEvaluationSpaceScalarField, IdentityPassesValueAndGradientThrough) {
  const Probe probe;
  const kvt::TransformEvaluationSpaceScalarField field(probe, Transform());
  const Vector p(0.3, -1.2, 2.5);
  EXPECT_EQ(field.Evaluate(p), probe.Evaluate(p));
  EXPECT_EQ(field.EvaluateWithGradient(p).gradient, probe.EvaluateWithGradient(p).gradient);
}

TEST(TransformEvaluationSpaceScalarField, TranslationKeepsTheGradientAndScaleMultipliesIt) {
  const Probe probe;
  const Vector p(0.3, -1.2, 2.5);
  const kvt::TransformEvaluationSpaceScalarField moved(probe, Transform::CreateTranslation(Vector(1, 2, 3)));
  // The transform acts on the query point, so p is read at p + (1, 2, 3). A shift has no linear
  // part to alter the gradient.
  EXPECT_EQ(moved.Evaluate(p), probe.Evaluate(p + Vector(1, 2, 3)));
  EXPECT_EQ(moved.EvaluateWithGradient(p).gradient, probe.EvaluateWithGradient(p + Vector(1, 2, 3)).gradient);

  const double s = 2.5;
  const Transform scale(Vector::Zero(), Vector(s, 0, 0), Vector(0, s, 0), Vector(0, 0, s));
  const kvt::TransformEvaluationSpaceScalarField scaled(probe, scale);
  const auto r = scaled.EvaluateWithGradient(p);
  EXPECT_EQ(r.evaluation, probe.Evaluate(s * p));
  // A small tolerance, unlike the exact value check above, because the products may be rounded in
  // a different order.
  EXPECT_LT((r.gradient - s * probe.EvaluateWithGradient(s * p).gradient).norm(), 1e-12);
}

TEST(TransformEvaluationSpaceScalarField, GradientFollowsTheChainRuleForAGeneralAffineMap) {
  const Probe probe;
  // The linear part is not symmetric, so multiplying by it instead of its transpose would give a
  // wrong gradient.
  const Transform shear(Vector(0.5, -1, 2), Vector(1, 0.2, 0), Vector(0.3, 1.5, -0.4), Vector(0, 0.1, 0.8));
  const kvt::TransformEvaluationSpaceScalarField field(probe, shear);
  const Vector p(0.2, 0.4, -0.3);
  const auto r = field.EvaluateWithGradient(p);
  // With this step the central difference has a truncation error near 1e-12 and a rounding error
  // near 1e-10, both well under the tolerance of 1e-7.
  const double h = 1e-6;
  for (int axis = 0; axis < 3; ++axis) {
    const Vector d = h * Vector::Unit(axis);
    EXPECT_NEAR(r.gradient[axis], (field.Evaluate(p + d) - field.Evaluate(p - d)) / (2 * h), 1e-7);
  }
}

TEST(TransformEvaluationSpaceScalarField, SingularTransformIsAcceptedAndCopiesOwnTheirClone) {
  const Transform flatten(Vector::Zero(), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 0));
  std::unique_ptr<kvt::TransformEvaluationSpaceScalarField> copy;
  {
    auto probe = std::make_unique<Probe>();
    const kvt::TransformEvaluationSpaceScalarField field(*probe, flatten);
    // The inner field goes first and the wrapper at the end of the block, so the copy can rely on
    // neither.
    probe.reset();
    copy = std::make_unique<kvt::TransformEvaluationSpaceScalarField>(field);
  }
  // Evaluated at (0, 2, 0), where y^2 z is 0; without flattening it would be 4 * 7 = 28.
  EXPECT_EQ(copy->Evaluate(Vector(0, 2, 7)), 0.0); // z is flattened away
  const auto clone = static_cast<const kvt::IScalarField<3>&>(*copy).Clone();
  // The inner gradient at (0, 2, 0) is (1, 0, 4); the zero scale along z removes the 4.
  EXPECT_EQ(clone->EvaluateWithGradient(Vector(0, 2, 7)).gradient, Vector(1, 0, 0));
}

} // namespace
