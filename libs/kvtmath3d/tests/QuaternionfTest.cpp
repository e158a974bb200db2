/*
 * Checks single-precision rotations built from an axis and an angle or recovered from an affine
 * transform, and how they act on vectors, compose and interpolate. Coefficients are ordered x, y,
 * z, w. A quaternion and its negation describe the same rotation but have different coefficients,
 * and the tests keep the two apart: approximate equality distinguishes them, while interpolation
 * is expected to treat them as the same end point. Tolerances are those of float arithmetic.
 */
#include "kvtmath3d/Quaternionf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace kvt {
namespace {

using Vec3f = Eigen::Vector3f;

const float kPi = 3.14159265358979f;

// Works on its by-value parameter, so the caller's array stays as it was.
std::array<float, 4> Negated(std::array<float, 4> i_coefficients) {
  for (auto& c : i_coefficients) {
    c = -c;
  }
  return i_coefficients;
}

// A quaternion with given coefficients, made through the axis-angle constructor.
Quaternionf FromCoefficients(float i_x, float i_y, float i_z, float i_w) {
  // angle = 2 acos(w); axis * sin(angle / 2) = (x, y, z), sin(angle / 2) = sqrt(1 - w^2) or -.
  const float half = std::acos(i_w);
  // i_w must lie strictly between -1 and 1, since at either end the sine is zero or nearly so and
  // the division below breaks down. As acos returns 0 to pi, the sine is not negative, and the
  // signs of x, y and z pass into the axis.
  const float sine = std::sin(half);
  return Quaternionf(Vec3f(i_x, i_y, i_z) / sine, 2 * half);
}

TEST(Quaternionf, QuarterTurnAboutZ) {
  // Half the angle is pi / 4, whose sine and cosine are both sqrt(0.5); these appear below as z
  // and w.
  const Quaternionf quarter(Vec3f(0, 0, 1), kPi / 2);
  EXPECT_TRUE(quarter.TransformVector(Vec3f(1, 0, 0)).isApprox(Vec3f(0, 1, 0), 1e-6f));
  EXPECT_TRUE(quarter.GetAsAffineTransform().TransformVector(Vec3f(1, 0, 0)).isApprox(Vec3f(0, 1, 0), 1e-6f));
  const auto c = quarter.GetCoefficients();
  EXPECT_NEAR(0.0f, c[0], 1e-7f);
  EXPECT_NEAR(std::sqrt(0.5f), c[2], 1e-6f);
  EXPECT_NEAR(std::sqrt(0.5f), c[3], 1e-6f);
}

TEST(Quaternionf, DefaultIsTheKnownIdentity) {
  const Quaternionf identity;
  EXPECT_TRUE(identity.IsKnownIdentity());
  EXPECT_EQ((std::array<float, 4>{0, 0, 0, 1}), identity.GetCoefficients());
  EXPECT_TRUE(identity.GetAsAffineTransform().IsExactIdentity());
  EXPECT_FALSE(Quaternionf(Vec3f(0, 0, 1), 1e-3f).IsKnownIdentity());
}

TEST(Quaternionf, InverseTransformUndoesTransform) {
  // The vector (1, 2, 2) has length 3, so the division makes it a unit axis.
  const Quaternionf rotation(Vec3f(1, 2, 2) / 3, 0.8f);
  const Vec3f v(0.3f, -1.2f, 2.0f);
  EXPECT_TRUE(rotation.InverseTransformVector(rotation.TransformVector(v)).isApprox(v, 1e-5f));
}

TEST(Quaternionf, SingularRotationMatrixHasNoInverseTransform) {
  // (sqrt(1/2), 0, 0, ~0): the rotation formula gives a matrix with rows 1 and 2 near zero.
  const Quaternionf zero(Vec3f(std::sqrt(0.5f), 0, 0), kPi);
  try {
    zero.InverseTransformVector(Vec3f(1, 0, 0));
    ADD_FAILURE() << "no exception";
  } catch (const std::domain_error& error) {
    EXPECT_STREQ("AffineTransform: attempt to get inverse of non-invertible transform", error.what());
  }
}

TEST(Quaternionf, FromTransformRecoversTheRotation) {
  // Angles of 3.0 and 3.1 bring w close to zero (cos 1.5 is about 0.07) with x, y and z dominant
  // in turn. Recovery that relied on w alone would lose precision there; the first and last
  // entries have a large w.
  const Quaternionf rotations[] = {Quaternionf(Vec3f(0, 0, 1), kPi / 2), Quaternionf(Vec3f(1, 0, 0), 3.0f),
                                   Quaternionf(Vec3f(0, 1, 0), 3.1f), Quaternionf(Vec3f(0, 0, 1), 3.1f),
                                   Quaternionf(Vec3f(0.6f, 0, 0.8f), 1.0f)};
  for (const auto& rotation : rotations) {
    const Quaternionf recovered(rotation.GetAsAffineTransform());
    // The same rotation, possibly as the negated quaternion.
    const bool same = recovered.IsApproximately(rotation, 1e-4f) ||
                      recovered.IsApproximately(rotation * Quaternionf(Vec3f(1, 0, 0), 2 * kPi), 1e-4f);
    EXPECT_TRUE(same);
  }
}

TEST(Quaternionf, FromTransformRemovesScaleAndReflection) {
  const Quaternionf rotation(Vec3f(0, 0, 1), 0.5f);
  Eigen::Matrix4f matrix = rotation.GetAsAffineTransform().GetMatrix();
  matrix.block<3, 3>(0, 0) *= 2.5f; // uniform scale
  const Quaternionf unscaled{AffineTransform<float>(matrix)};
  EXPECT_TRUE(unscaled.IsApproximately(rotation, 1e-5f));
  // Negating one column makes the determinant negative, about -2.5 cubed. No rotation has such a
  // matrix, so the test asks only for a proper rotation with determinant 1, not for the original
  // one.
  matrix.col(0) *= -1.0f; // reflection
  const Quaternionf proper{AffineTransform<float>(matrix)};
  const Eigen::Matrix3f block = proper.GetAsAffineTransform().GetMatrix().block<3, 3>(0, 0);
  EXPECT_NEAR(1.0f, block.determinant(), 1e-5f);
}

TEST(Quaternionf, HamiltonProductComposesRotations) {
  const Quaternionf a(Vec3f(0, 0, 1), 0.4f);
  const Quaternionf b(Vec3f(1, 0, 0), 0.9f);
  const Vec3f v(1, 2, 3);
  // The right-hand factor acts first: a * b turns the vector by b and then by a.
  EXPECT_TRUE((a * b).TransformVector(v).isApprox(a.TransformVector(b.TransformVector(v)), 1e-5f));
  // At a half turn w is cos(pi / 2), nearly zero, so the coefficients are almost exactly the unit
  // i, and likewise j below.
  const Quaternionf i(Vec3f(1, 0, 0), kPi);
  const Quaternionf j(Vec3f(0, 1, 0), kPi);
  const auto k = (i * j).GetCoefficients(); // i j = k
  EXPECT_NEAR(1.0f, k[2], 1e-6f);
}

TEST(Quaternionf, NegationIsNotApproximatelyEqual) {
  const Quaternionf q(Vec3f(0, 1, 0), 0.7f);
  const Quaternionf minus_q = q * Quaternionf(Vec3f(1, 0, 0), 2 * kPi); // -q up to rounding
  EXPECT_FALSE(q.IsApproximately(minus_q, 0.1f));
  EXPECT_TRUE(q.IsApproximately(Quaternionf(Vec3f(0, 1, 0), 0.7001f), 0.01f));
}

TEST(Quaternionf, SlerpEndsAndShorterArc) {
  const Quaternionf q(Vec3f(0, 0, 1), 0.6f);
  const Quaternionf r(Vec3f(0, 0, 1), 1.6f);
  // At t = 0 the start must come back bit for bit, hence exact equality; the other points are
  // allowed rounding.
  EXPECT_EQ(q.GetCoefficients(), q.Slerp(0.0f, r).GetCoefficients());
  EXPECT_TRUE(q.Slerp(1.0f, r).IsApproximately(r, 1e-5f));
  // Both turns share the z axis, so the midpoint is simply the mean angle, (0.6 + 1.6) / 2 = 1.1.
  EXPECT_TRUE(q.Slerp(0.5f, r).IsApproximately(Quaternionf(Vec3f(0, 0, 1), 1.1f), 1e-5f));

  const auto c = q.GetCoefficients();
  // The far end is the same rotation with opposite coefficients. On the shorter arc there is no
  // distance to cover, so each t must return q itself and not swing through other rotations.
  const Quaternionf minus_q = FromCoefficients(-c[0], -c[1], -c[2], -c[3]);
  for (float t : {0.0f, 0.3f, 1.0f}) {
    const auto result = q.Slerp(t, minus_q).GetCoefficients();
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(c[k], result[k], 1e-6f) << "t " << t;
    }
  }
  EXPECT_NE(Negated(c), q.GetCoefficients());
}

} // namespace
} // namespace kvt
