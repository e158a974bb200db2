/*
 * Checks how affine transforms are built, inverted, composed and applied to points and vectors.
 * Most cases start from one fixed invertible matrix or from the identity with a few entries
 * changed, so expected values can be worked out by hand. Exact comparison is used where a result
 * must be carried over or formed by the same arithmetic, and isApprox where rounding is expected.
 * Failures are checked by exception type and, for two of them, by the message text.
 */
#include "kvtmath3d/AffineTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kvt {
namespace {

using Transform = AffineTransform<double>;
using M4 = Eigen::Matrix4d;
using V = Eigen::Vector3d;

M4 Scaling(double i_factor) {
  M4 matrix = M4::Identity();
  matrix(0, 0) = matrix(1, 1) = matrix(2, 2) = i_factor;
  return matrix;
}

M4 SomeAffineMatrix() {
  M4 matrix;
  // Eigen's comma initialiser fills row by row, so the translation is (3, -1, 2). The 3x3 block
  // has determinant 2 * 3 - 1 * 1 = 5, well clear of the inverse threshold.
  matrix << 2, 0, 1, 3, 0, 1, 0, -1, 1, 0, 3, 2, 0, 0, 0, 1;
  return matrix;
}

TEST(AffineTransform, NonAffineBottomRowIsRejected) {
  // 1.0001 is a near miss; NaN compares false with everything, so a check written as "differs by
  // more than" would let it through.
  for (double corner : {1.0001, std::numeric_limits<double>::quiet_NaN()}) {
    M4 matrix = M4::Identity();
    matrix(3, 3) = corner;
    try {
      Transform transform(matrix);
      ADD_FAILURE() << "no exception for " << corner;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ("AffineTransform: i_raw_data is not affine", error.what());
    }
  }
  M4 sheared = M4::Identity();
  // So small an entry is still rejected, which pins the bottom row check to exact zeros, without a
  // tolerance.
  sheared(3, 0) = 1e-300;
  EXPECT_THROW(Transform{sheared}, std::invalid_argument);
}

TEST(AffineTransform, SingularTransformExistsButHasNoInverse) {
  M4 zero_block = M4::Identity();
  zero_block.block<3, 3>(0, 0).setZero();
  const Transform transform(zero_block);
  EXPECT_FALSE(transform.HasInverse());
  try {
    // The constructor accepted the singular matrix above; only asking for the inverse throws.
    transform.GetInverse();
    ADD_FAILURE() << "no exception";
  } catch (const std::domain_error& error) {
    EXPECT_STREQ("AffineTransform: attempt to get inverse of non-invertible transform", error.what());
  }
}

// |det| must exceed 1e-12 for double and 1e-5 for float.
TEST(AffineTransform, InverseThresholdFollowsTheScalar) {
  struct Case {
    double determinant;
    bool has_inverse;
  };
  const Case double_cases[] = {{1e-12, false}, {2e-12, true}, {0.0, false}, {1.0, true}};
  for (const auto& c : double_cases) {
    M4 matrix = M4::Identity();
    // The rest of the matrix is the identity, so this single entry is the determinant.
    matrix(0, 0) = c.determinant;
    EXPECT_EQ(c.has_inverse, Transform(matrix).HasInverse()) << c.determinant;
  }
  // 1e-6 has no inverse here, though it would be far above the double threshold of 1e-12.
  const Case float_cases[] = {{1e-5, false}, {2e-5, true}, {1e-6, false}};
  for (const auto& c : float_cases) {
    Eigen::Matrix4f matrix = Eigen::Matrix4f::Identity();
    matrix(0, 0) = static_cast<float>(c.determinant);
    EXPECT_EQ(c.has_inverse, AffineTransform<float>(matrix).HasInverse()) << c.determinant;
  }
}

TEST(AffineTransform, InverseTwiceGivesTheFirstMatrixExactly) {
  const Transform transform(SomeAffineMatrix());
  const Transform inverse = transform.GetInverse();
  EXPECT_TRUE((inverse.GetMatrix() * transform.GetMatrix()).isApprox(M4::Identity(), 1e-12));
  // Inverting a matrix with determinant 5 rounds, so computing the inverse of the inverse could
  // miss the first matrix by a few bits. Exact equality requires the original to come back
  // unchanged.
  EXPECT_EQ(transform.GetMatrix(), inverse.GetInverse().GetMatrix());
  EXPECT_EQ(inverse.GetMatrix(), inverse.GetInverse().GetInverse().GetMatrix());
}

TEST(AffineTransform, PointsGetTranslationVectorsDoNot) {
  const Transform transform(SomeAffineMatrix());
  // Each sum is a matrix row times (1, 1, 1) plus its translation, giving (6, 0, 6); the vector
  // below leaves the translation out and gives (3, 1, 4).
  EXPECT_EQ(V(2 + 1 + 3, 1 - 1, 1 + 3 + 2), transform.TransformPoint(V(1, 1, 1)));
  EXPECT_EQ(V(2 + 1, 1, 1 + 3), transform.TransformVector(V(1, 1, 1)));
  const V nan_point(std::numeric_limits<double>::quiet_NaN(), 0, 0);
  // Even the identity must pass a NaN coordinate on to the result.
  EXPECT_TRUE(std::isnan(Transform().TransformPoint(nan_point).x()));
}

TEST(AffineTransform, ComposingWithExactIdentityReturnsTheOtherOperand) {
  const Transform transform(SomeAffineMatrix());
  // The identity is tried on both sides, and the inverse must survive as exactly as the matrix.
  for (const Transform& result : {Transform() * transform, transform * Transform()}) {
    EXPECT_EQ(transform.GetMatrix(), result.GetMatrix());
    EXPECT_EQ(transform.GetInverse().GetMatrix(), result.GetInverse().GetMatrix());
  }
  // The identity passes a singular operand through, without inverse.
  const Transform singular(Scaling(0.0));
  EXPECT_FALSE((Transform() * singular).HasInverse());
}

TEST(AffineTransform, CompositionInverseIsProductOfInversesReversed) {
  const Transform a(SomeAffineMatrix());
  const Transform b = Transform::CreateTranslation(V(1, 2, 3));
  const Transform ab = a * b;
  EXPECT_EQ(a.GetMatrix() * b.GetMatrix(), ab.GetMatrix());
  // Exact equality asks for the product of the stored inverses; inverting the product matrix
  // afresh could round differently.
  EXPECT_EQ(b.GetInverse().GetMatrix() * a.GetInverse().GetMatrix(), ab.GetInverse().GetMatrix());
  // The right operand acts first: b moves the origin to (1, 2, 3), then a is applied.
  EXPECT_TRUE(ab.TransformPoint(V(0, 0, 0)).isApprox(a.TransformPoint(V(1, 2, 3))));
  // One singular operand is enough to leave the product without an inverse.
  EXPECT_FALSE((a * Transform(Scaling(0.0))).HasInverse());
}

TEST(AffineTransform, FrameConstructorPutsAxesInColumns) {
  // The arguments are the origin, then the images of the x, y and z axes. So (1, 0, 0) goes to (1,
  // 2, 3) + (0, 1, 0) = (1, 3, 3).
  const Transform frame(V(1, 2, 3), V(0, 1, 0), V(-1, 0, 0), V(0, 0, 1));
  EXPECT_EQ(V(1, 3, 3), frame.TransformPoint(V(1, 0, 0)));
  EXPECT_EQ(V(0, 2, 3), frame.TransformPoint(V(0, 1, 0)));
  ASSERT_TRUE(frame.HasInverse());
  EXPECT_TRUE(frame.GetInverse().TransformPoint(V(1, 3, 3)).isApprox(V(1, 0, 0)));
}

TEST(AffineTransform, RotationCarriesItsReverseAsInverse) {
  const double quarter = std::acos(-1.0) / 2;
  const Transform rotation = Transform::CreateRotation(V(0, 0, 1), quarter);
  // A positive quarter turn about z takes x to y; isApprox is needed because the cosine of the
  // rounded angle is not exactly 0.
  EXPECT_TRUE(rotation.TransformVector(V(1, 0, 0)).isApprox(V(0, 1, 0)));
  // The inverse must equal the rotation by the opposite angle bit for bit.
  EXPECT_EQ(Transform::CreateRotation(V(0, 0, 1), -quarter).GetMatrix(), rotation.GetInverse().GetMatrix());
  EXPECT_TRUE(Transform::CreateRotation(V(0, 0, 1), 0.0).IsExactIdentity());
  const Transform shift = Transform::CreateTranslation(V(1, -2, 0.5));
  EXPECT_EQ(V(0, 0, 0), shift.GetInverse().TransformPoint(V(1, -2, 0.5)));
}

} // namespace
} // namespace kvt
