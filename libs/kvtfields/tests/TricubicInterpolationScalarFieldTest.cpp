/*
 * Tests a cubic interpolant on the unit cell that is built from a value and a gradient at each of
 * the eight corners. The tests check that corner data is reproduced, that functions without mixed
 * derivatives come back exactly up to rounding, and that restriction to a line agrees with
 * pointwise evaluation. The coefficients are also compared with a product by the 64 x 64 matrix,
 * whose structure is checked on its own.
 */
#include "kvtfields/TricubicInterpolationScalarField.h"

#include <cmath>
#include <functional>
#include <random>
#include <set>

#include <gtest/gtest.h>

namespace {

using Vector = Eigen::Vector3d;
using Tricubic = kvt::TricubicInterpolationScalarField;

// Bit 0 of the index is x, bit 1 is y and bit 2 is z, so corner 5 is (1, 0, 1).
Vector Corner(int v) {
  return Vector(v & 1, (v >> 1) & 1, (v >> 2) & 1);
}

// Samples the function and its gradient at the corners only. The gradient must be the true
// derivative, or the interpolant cannot reproduce the function.
Tricubic FromFunction(const std::function<double(const Vector&)>& f,
                      const std::function<Vector(const Vector&)>& grad) {
  std::array<double, 8> values;
  std::array<Vector, 8> gradients;
  for (int v = 0; v < 8; ++v) {
    values[v] = f(Corner(v));
    gradients[v] = grad(Corner(v));
  }
  return Tricubic(values, gradients);
}

TEST(TricubicInterpolationScalarField, CornersTakeTheGivenValuesAndGradients) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-5, 5);
  std::array<double, 8> values;
  std::array<Vector, 8> gradients;
  for (int v = 0; v < 8; ++v) {
    values[v] = u(rng);
    gradients[v] = Vector(u(rng), u(rng), u(rng));
  }
  const Tricubic field(values, gradients);
  for (int v = 0; v < 8; ++v) {
    const auto r = field.EvaluateWithGradient(Corner(v));
    EXPECT_NEAR(r.evaluation, values[v], 1e-12) << v;
    EXPECT_LT((r.gradient - gradients[v]).norm(), 1e-12) << v;
    EXPECT_NEAR(field.Evaluate(Corner(v)), values[v], 1e-12);
  }
}

TEST(TricubicInterpolationScalarField, EqualValuesAndZeroGradientsGiveAConstant) {
  std::array<double, 8> values;
  values.fill(2.5);
  std::array<Vector, 8> gradients;
  gradients.fill(Vector::Zero());
  Tricubic field(values, gradients);
  const auto& c = field.GetPolynomialCoefficients();
  EXPECT_EQ(c[0], 2.5);
  // The other 63 coefficients must be exactly zero, without rounding residue.
  EXPECT_EQ(c.tail<63>().cwiseAbs().maxCoeff(), 0.0);
}

// The constructor receives no mixed derivatives and treats them as zero. Functions that are at
// most cubic per axis and have none are therefore matched everywhere, even outside the cell.
TEST(TricubicInterpolationScalarField, ReproducesFunctionsWithoutMixedDerivatives) {
  struct Case {
    const char* name;
    std::function<double(const Vector&)> f;
    std::function<Vector(const Vector&)> grad;
  };
  const Case cases[] = {
      {"linear", [](const Vector& p) { return 1.5 * p.x() - 2 * p.y() + 0.25 * p.z() + 3; },
       [](const Vector&) { return Vector(1.5, -2, 0.25); }},
      {"sphere", [](const Vector& p) { return p.squaredNorm(); },
       [](const Vector& p) { return Vector(2 * p); }},
      {"cubic per axis", [](const Vector& p) { return p.x() * p.x() * p.x() - p.z() * p.z() + 2 * p.y(); },
       [](const Vector& p) { return Vector(3 * p.x() * p.x(), 2, -2 * p.z()); }},
  };
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-0.5, 1.5); // also outside the cell
  for (const auto& c : cases) {
    const Tricubic field = FromFunction(c.f, c.grad);
    for (int i = 0; i < 200; ++i) {
      const Vector p(u(rng), u(rng), u(rng));
      const auto r = field.EvaluateWithGradient(p);
      EXPECT_NEAR(r.evaluation, c.f(p), 1e-12) << c.name;
      EXPECT_LT((r.gradient - c.grad(p)).norm(), 1e-11) << c.name;
    }
  }
}

TEST(TricubicInterpolationScalarField, MixedDerivativeIsMatchedAtCornersButNotInside) {
  const Tricubic field = FromFunction([](const Vector& p) { return p.x() * p.y(); },
                                      [](const Vector& p) { return Vector(p.y(), p.x(), 0); });
  for (int v = 0; v < 8; ++v) {
    EXPECT_NEAR(field.Evaluate(Corner(v)), Corner(v).x() * Corner(v).y(), 1e-12);
  }
  // The function x * y has a mixed derivative of 1, taken as 0 here. At this point the interpolant
  // gives about 0.1963 instead of 0.1875. The centre of the cell would show no difference.
  EXPECT_GT(std::abs(field.Evaluate(Vector(0.25, 0.75, 0.5)) - 0.1875), 1e-3);
}

TEST(TricubicInterpolationScalarField, LineRestrictionEqualsEvaluationAlongEachAxis) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-1, 2);
  std::array<double, 8> values;
  std::array<Vector, 8> gradients;
  for (int v = 0; v < 8; ++v) {
    values[v] = u(rng);
    gradients[v] = Vector(u(rng), u(rng), u(rng));
  }
  const Tricubic field(values, gradients);
  for (int i = 0; i < 50; ++i) {
    const Vector p(u(rng), u(rng), u(rng));
    const double t = u(rng);
    // The line keeps the two other coordinates of p and yields a polynomial in t, so p's own
    // coordinate along the axis has no influence.
    EXPECT_NEAR(field.Evaluate(kvt::AxisAlignedLine<3, double, 0>(p))(t),
                field.Evaluate(Vector(t, p.y(), p.z())), 1e-11);
    EXPECT_NEAR(field.Evaluate(kvt::AxisAlignedLine<3, double, 1>(p))(t),
                field.Evaluate(Vector(p.x(), t, p.z())), 1e-11);
    EXPECT_NEAR(field.Evaluate(kvt::AxisAlignedLine<3, double, 2>(p))(t),
                field.Evaluate(Vector(p.x(), p.y(), t)), 1e-11);
  }
}

TEST(TricubicInterpolationScalarField, SeparableConstructionEqualsTheDenseMatrixProduct) {
  std::mt19937 rng(13);
  std::uniform_real_distribution<double> u(-3, 3);
  for (int trial = 0; trial < 20; ++trial) {
    std::array<double, 8> values;
    std::array<Vector, 8> gradients;
    // Eight blocks of eight corners: values, then x, y and z derivatives. Entries 32 to 63 belong
    // to the mixed derivatives and stay zero.
    Eigen::Matrix<double, 64, 1> data = Eigen::Matrix<double, 64, 1>::Zero();
    for (int v = 0; v < 8; ++v) {
      values[v] = u(rng);
      gradients[v] = Vector(u(rng), u(rng), u(rng));
      data[v] = values[v];
      data[8 + v] = gradients[v].x();
      data[16 + v] = gradients[v].y();
      data[24 + v] = gradients[v].z();
    }
    Tricubic field(values, gradients);
    const Eigen::Matrix<double, 64, 1> dense = Tricubic::mg_tricubic_matrix * data;
    EXPECT_LT((field.GetPolynomialCoefficients() - dense).cwiseAbs().maxCoeff(), 1e-12);
  }
}

TEST(TricubicInterpolationScalarField, MatrixHasTheKnownSparsityAndEntries) {
  const auto& m = Tricubic::mg_tricubic_matrix;
  int non_zero = 0;
  std::set<double> magnitudes;
  std::set<int> row_counts;
  for (int r = 0; r < 64; ++r) {
    int in_row = 0;
    for (int c = 0; c < 64; ++c) {
      if (m(r, c) != 0.0) {
        ++non_zero;
        ++in_row;
        magnitudes.insert(std::abs(m(r, c)));
        EXPECT_EQ(m(r, c), std::round(m(r, c)));
      }
    }
    row_counts.insert(in_row);
  }
  // The matrix combines three one-dimensional cubic matrices, each with 1, 1, 4 and 4 entries in
  // its rows, so 10 * 10 * 10 are non-zero. Row counts are products of 1 and 4, and magnitudes are
  // products of three factors from 1, 2 and 3.
  EXPECT_EQ(non_zero, 1000);
  EXPECT_EQ(magnitudes, (std::set<double>{1, 2, 3, 4, 6, 8, 9, 12, 18, 27}));
  EXPECT_EQ(row_counts, (std::set<int>{1, 4, 16, 64}));
  // Coefficient 2 is -3 f0 + 3 f1 - 2 fx0 - fx1; coefficient 21 is the mixed third derivative at corner 0.
  EXPECT_EQ(m(2, 0), -3);
  EXPECT_EQ(m(2, 1), 3);
  EXPECT_EQ(m(2, 8), -2);
  EXPECT_EQ(m(2, 9), -1);
  // Coefficient 21 = 1 + 4 + 16 belongs to x * y * z.
  EXPECT_EQ(m(21, 56), 1);
  EXPECT_EQ(m.row(21).cwiseAbs().sum(), 1);
}

} // namespace
