/*
 * Checks closed ranges and the axis-aligned boxes that apply the same ideas along each axis. A box
 * is built from an origin and a size, not from two corners. A single point counts as non-empty,
 * whereas an empty range or box is a separate state that contains nothing and cannot be clamped
 * to.
 */
#include "kvtmath3d/Rect.h"
#include "kvtmath3d/Range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kvt {
namespace {

using Box = Rect<3, double>;
using V = Eigen::Vector3d;

TEST(Range, ClampKeepsValuesInside) {
  const Range<double> range(1.0, 2.0);
  EXPECT_EQ(1.0, range.Clamp(-5.0));
  EXPECT_EQ(2.0, range.Clamp(7.0));
  EXPECT_EQ(1.5, range.Clamp(1.5));
  // NaN is neither below nor above the limits, so it passes through and is not replaced by an end.
  EXPECT_TRUE(std::isnan(range.Clamp(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(3, Clamp(9, 0, 3));
  EXPECT_TRUE(Range<int>(2, 1).IsEmpty());
  EXPECT_FALSE(Range<int>(1, 1).IsEmpty());
}

TEST(Range, ClampOnEmptyRangeThrows) {
  try {
    Range<double>(2.0, 1.0).Clamp(1.5);
    ADD_FAILURE() << "no exception";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ("Cannot clamp a value to an empty range.", error.what());
  }
}

TEST(Rect, NegativeSizeIsRejected) {
  try {
    Box(V(0, 0, 0), V(1, -0.5, 1));
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ("None of the components of i_size can be strictly negative!", error.what());
  }
  // Zero size is the accepted limit and describes a box of one point.
  EXPECT_NO_THROW(Box(V(0, 0, 0), V(0, 0, 0)));
}

TEST(Rect, ContainsIncludesTheBoundary) {
  // Origin plus size puts the far corner at (2, 3, 4), the point checked as still inside below.
  const Box box(V(1, 2, 3), V(1, 1, 1));
  EXPECT_TRUE(box.Contains(V(1, 2, 3)));
  EXPECT_TRUE(box.Contains(V(2, 3, 4)));
  EXPECT_TRUE(box.Contains(V(1.5, 2.5, 3.5)));
  EXPECT_FALSE(box.Contains(V(2.001, 2.5, 3.5)));
  EXPECT_FALSE(Box::CreateEmpty().Contains(V(0, 0, 0)));
}

TEST(Rect, IntersectionMayBeEmpty) {
  const Box a(V(0, 0, 0), V(2, 2, 2));
  const Box b(V(1, 1, 1), V(2, 2, 2));
  EXPECT_EQ(Box(V(1, 1, 1), V(1, 1, 1)), a.Intersect(b));
  // Starts at x = 3, beyond the end of a at x = 2. A gap along one axis is enough to empty the
  // intersection, although y and z overlap.
  const Box apart(V(3, 0, 0), V(1, 1, 1));
  const Box none = a.Intersect(apart);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_THROW(none.Clamp(V(0, 0, 0)), std::logic_error);
}

TEST(Rect, ClampMovesPointsOntoTheBox) {
  const Box box(V(0, 0, 0), V(1, 1, 1));
  EXPECT_EQ(V(1, 0.5, 0), box.Clamp(V(2, 0.5, -3)));
  EXPECT_EQ(V(0.25, 0.5, 0.75), box.Clamp(V(0.25, 0.5, 0.75)));
}

TEST(Rect, ExtendGrowsFromEmptyJustEnough) {
  auto box = Rect<3, float>::CreateEmpty();
  EXPECT_TRUE(box.IsEmpty());
  box.Extend(Eigen::Vector3f(1, 2, 3));
  EXPECT_FALSE(box.IsEmpty());
  EXPECT_EQ(Eigen::Vector3f(1, 2, 3), box.GetOrigin());
  EXPECT_EQ(Eigen::Vector3f::Zero(), box.GetSize());
  // The box now runs from the smaller to the larger coordinate on each axis: (0, 2, 3) to (1, 4,
  // 3), so the size is (1, 2, 0).
  box.Extend(Eigen::Vector3f(0, 4, 3));
  EXPECT_EQ(Eigen::Vector3f(0, 2, 3), box.GetOrigin());
  EXPECT_EQ(Eigen::Vector3f(1, 2, 0), box.GetSize());
}

} // namespace
} // namespace kvt
