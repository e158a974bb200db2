/*
 * Checks the pseudo-inverse of 3 x 3 matrices and the rank returned with it. Diagonal inputs are
 * used where possible, because their singular values can be read off directly and each one's
 * treatment seen on its own. The last test uses the result to solve a least-squares system.
 */
#include "kvtmath3d/PseudoInverse.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

TEST(PseudoInverse, IdentityIsItsOwnPseudoInverse) {
  const auto data = CalculatePseudoInverse(Eigen::Matrix3d::Identity(), 1e-6);
  EXPECT_TRUE(data.pseudo_inverse.isApprox(Eigen::Matrix3d::Identity(), 1e-14));
  EXPECT_EQ(3, data.rank);
}

TEST(PseudoInverse, SmallSingularValuesAreDropped) {
  // Only 2 reaches the tolerance and becomes 1 / 2 = 0.5; the other two give 0 instead of a huge
  // or infinite reciprocal.
  const Eigen::Matrix3d matrix = Eigen::Vector3d(2, 1e-9, 0).asDiagonal();
  const auto data = CalculatePseudoInverse(matrix, 1e-6);
  const Eigen::Matrix3d expected = Eigen::Vector3d(0.5, 0, 0).asDiagonal();
  EXPECT_TRUE(data.pseudo_inverse.isApprox(expected, 1e-14)) << data.pseudo_inverse;
  EXPECT_EQ(1, data.rank);
}

// The inversion test is absolute, the rank test relative to the largest singular value.
TEST(PseudoInverse, InversionAndRankUseTheToleranceDifferently) {
  const Eigen::Matrix3d large = Eigen::Vector3d(1e4, 1, 1e-3).asDiagonal();
  const auto large_data = CalculatePseudoInverse(large, 1e-2);
  EXPECT_NEAR(1.0, large_data.pseudo_inverse(1, 1), 1e-12); // 1 >= 1e-2: inverted
  EXPECT_EQ(0.0, large_data.pseudo_inverse(2, 2));          // 1e-3 < 1e-2: dropped
  EXPECT_EQ(1, large_data.rank);                            // 1 < 1e4 * 1e-2

  // The opposite case: 1e-3 is below the absolute limit 1e-2, so nothing is inverted, but it
  // exceeds the relative limit 1e-3 * 1e-2 = 1e-5, so the rank is full.
  const Eigen::Matrix3d small = Eigen::Vector3d(1e-3, 1e-3, 1e-3).asDiagonal();
  const auto small_data = CalculatePseudoInverse(small, 1e-2);
  EXPECT_TRUE(small_data.pseudo_inverse.isZero());
  EXPECT_EQ(3, small_data.rank);
}

TEST(PseudoInverse, SolvesARankDeficientLeastSquaresSystem) {
  Eigen::Matrix3d normals;
  normals << 1, 0, 0, 0, 1, 0, 1, 1, 0; // all planes contain the z direction
  const Eigen::Matrix3d ata = normals.transpose() * normals;
  const auto data = CalculatePseudoInverse(ata, 1e-6);
  EXPECT_EQ(2, data.rank);
  // The z component must be 0 here. The planes do not constrain z, and the pseudo-inverse picks
  // the solution of smallest norm, so another z could not be recovered.
  const Eigen::Vector3d target(0.25, 0.5, 0.0);
  const Eigen::Vector3d solution = data.pseudo_inverse * (normals.transpose() * (normals * target));
  EXPECT_TRUE(solution.isApprox(target, 1e-12)) << solution.transpose();
}

} // namespace
} // namespace kvt
