/*
 * Checks the squared distance from a point to the box of an octree node, first with values worked
 * out by hand, then against a search over sample points.
 */
#include "kvtoctree/SquaredDistanceToPoint.h"
#include "kvtoctree/IndexStack.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvt {
namespace octree {
namespace {

using V = Eigen::Vector3d;

TEST(SquaredDistanceToPoint, DistanceToTheNodeBox) {
  EXPECT_DOUBLE_EQ(1.0, SquaredDistanceToPoint(V(2, 0.5, 0.5)).Calculate(IndexStack()));
  const IndexStack node(V(0.3, 0.3, 0.3), 2); // box [0.25, 0.5]^3
  // A point inside the box or on its face, as z 0.5 is here, has distance 0.
  EXPECT_EQ(0.0, SquaredDistanceToPoint(V(0.3, 0.4, 0.5)).Calculate(node));
  // x and y each fall 0.25 short of the box; z lies within it and adds nothing.
  EXPECT_DOUBLE_EQ(0.25 * 0.25 * 2, SquaredDistanceToPoint(V(0, 0, 0.3)).Calculate(node));
  // Binding to a const reference keeps the temporary alive until the end of the test.
  const IDistanceMetric& metric = SquaredDistanceToPoint(V(1, 1, 1));
  EXPECT_DOUBLE_EQ(3 * 0.5 * 0.5, metric.Calculate(node));
}

// The distance to a node agrees with the smallest distance to sample points of its box.
TEST(SquaredDistanceToPoint, AgreesWithBruteForceOverTheNodeBox) {
  const V point(0.9, -0.2, 0.4125); // on the sample lattice
  const SquaredDistanceToPoint metric(point);
  for (unsigned x = 0; x < 4; ++x) {
    for (unsigned z = 0; z < 4; ++z) {
      const IndexStack node(V((x + 0.5) / 4, 0.6, (z + 0.5) / 4), 2);
      double best = 1e9;
      for (int i = 0; i <= 40; ++i) {
        for (int k = 0; k <= 40; ++k) {
          // y stays at 0.5, the box face nearest to the point at -0.2. The step is 1/160, and 0.9
          // and 0.4125 are 144 and 66 steps, so the nearest point is sampled and the tolerance
          // covers rounding only.
          const V sample(x / 4.0 + i / 160.0, 0.5, z / 4.0 + k / 160.0);
          best = std::min(best, (sample - point).squaredNorm());
        }
      }
      EXPECT_NEAR(best, metric.Calculate(node), 1e-12) << x << " " << z;
    }
  }
}

} // namespace
} // namespace octree
} // namespace kvt
