/*
 * Checks unsigned element counts along two or three axes, and the pixel and voxel sizes with their
 * shape queries and ordering. One zero count makes a size empty. Most shape queries look at the
 * axes one by one, while the totals multiply them.
 */
#include "kvtmath3d/Size.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kvt {
namespace {

TEST(Size, EmptyWhenAnyCountIsZero) {
  EXPECT_TRUE((Size<3>(4, 0, 2).IsEmpty()));
  EXPECT_FALSE((Size<3>(4, 1, 2).IsEmpty()));
  EXPECT_TRUE(Size<3>().IsEmpty());
  EXPECT_TRUE((Size<2>(0, 3).IsEmpty()));
  const Size<3> from_vector(Eigen::Matrix<unsigned, 3, 1>(5, 6, 7));
  EXPECT_EQ(6u, from_vector[1]);
  EXPECT_EQ(7u, from_vector.AsVector().z());
}

TEST(Size, IndexBeyondAxesThrows) {
  const Size<3> size(1, 2, 3);
  try {
    // Valid indices are 0 to 2, so 3 is the first one refused.
    size[3];
    ADD_FAILURE() << "no exception";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ("i_index must be smaller than TDims.", error.what());
  }
  EXPECT_THROW(SizePixels(1, 2)[2], std::out_of_range);
}

TEST(SizePixels, ShapeQueries) {
  const SizePixels pixels(4, 8);
  EXPECT_FALSE(pixels.IsSquare());
  // The axes are tested separately: 4 and 8 both qualify. Below, 0 and 6 each fail the query
  // although the other axis is 4.
  EXPECT_TRUE(pixels.IsPowerOfTwo());
  EXPECT_EQ(32u, pixels.GetNbPixels());
  EXPECT_TRUE(SizePixels(4, 4).IsSquare());
  EXPECT_FALSE(SizePixels(0, 4).IsPowerOfTwo());
  EXPECT_FALSE(SizePixels(6, 4).IsPowerOfTwo());
  // Equal extents still fit: 4 against 4 and 8 against 9. One larger axis is enough to fail, as
  // with 4 against 3 below.
  EXPECT_TRUE(pixels.FitsWithin(SizePixels(4, 9)));
  EXPECT_FALSE(pixels.FitsWithin(SizePixels(3, 9)));
  EXPECT_EQ(0u, SizePixels(65536, 65536).GetNbPixels()); // wraps modulo 2^32
}

TEST(SizeVoxels, ShapeQueries) {
  const SizeVoxels voxels(2, 2, 3);
  EXPECT_FALSE(voxels.IsCube());
  EXPECT_FALSE(voxels.IsPowerOfTwo());
  EXPECT_EQ(12u, voxels.GetNbVoxels());
  EXPECT_TRUE(SizeVoxels(8, 8, 8).IsCube());
  EXPECT_TRUE(SizeVoxels(1, 2, 64).IsPowerOfTwo());
  EXPECT_TRUE(voxels.FitsWithin(SizeVoxels(2, 2, 3)));
  EXPECT_FALSE(voxels.FitsWithin(SizeVoxels(2, 1, 3)));
}

TEST(SizePixels, OrderPutsEmptyFirstThenLexicographic) {
  struct Case {
    SizePixels a, b;
    bool is_less;
  };
  // Between {0, 5} and {0, 7} neither comes first although 5 < 7, because two empty sizes tie. For
  // {2, 3} and {2, 4} the widths are equal, so the height decides.
  const Case cases[] = {{{0, 5}, {1, 1}, true},  {{0, 5}, {0, 7}, false}, {{1, 9}, {2, 0}, true},
                        {{2, 3}, {2, 4}, true},  {{2, 4}, {2, 3}, false}, {{3, 3}, {5, 0}, true},
                        {{3, 3}, {3, 3}, false}, {{1, 1}, {0, 5}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.is_less, c.a < c.b) << c.a.GetWidth() << "x" << c.a.GetHeight() << " < " << c.b.GetWidth()
                                    << "x" << c.b.GetHeight();
  }
}

TEST(SizeVoxels, OrderPutsEmptyFirstThenLexicographic) {
  EXPECT_TRUE(SizeVoxels(0, 1, 1) < SizeVoxels(1, 1, 1));
  // Both sizes are empty, so they tie, even though 0 < 1 on the first axis.
  EXPECT_FALSE(SizeVoxels(0, 1, 1) < SizeVoxels(1, 0, 1));
  EXPECT_TRUE(SizeVoxels(1, 2, 3) < SizeVoxels(1, 2, 4));
  // The second axis settles it, 3 against 2, before the smaller third count is looked at.
  EXPECT_FALSE(SizeVoxels(1, 3, 1) < SizeVoxels(1, 2, 4));
  EXPECT_TRUE(SizeVoxels(1, 3, 0) < SizeVoxels(1, 2, 4)); // empty comes first
}

} // namespace
} // namespace kvt
