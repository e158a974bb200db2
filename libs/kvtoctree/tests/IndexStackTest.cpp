/*
 * Checks the octree address, which holds a level and one integer cell index per axis, each level
 * adding one bit to each index. Most tests build addresses from points through StackAt and read
 * them back through ExpectIndices, so an error in the point constructor would upset nearly all of
 * them. The cases go from construction, through edits at either end of the path, to grid moves and
 * comparison.
 */
#include "kvtoctree/IndexStack.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kvt {
namespace octree {
namespace {

using V = Eigen::Vector3d;

// A stack at a level with the given cell indices, built by descending child by child.
IndexStack StackAt(unsigned i_level, unsigned i_x, unsigned i_y, unsigned i_z) {
  // Aims at the cell centre, half a cell from each face, so rounding cannot tip the point into a
  // neighbour. Index 3 at level 2 gives 3.5 / 4 = 0.875.
  const double cells = static_cast<double>(1u << i_level);
  return IndexStack(V((i_x + 0.5) / cells, (i_y + 0.5) / cells, (i_z + 0.5) / cells), i_level);
}

void ExpectIndices(const IndexStack& i_stack, unsigned i_level, unsigned i_x, unsigned i_y, unsigned i_z) {
  EXPECT_EQ(i_level, i_stack.GetLevel());
  const auto cell = i_stack.GetGridCellIndex();
  EXPECT_EQ(i_x, cell[0]);
  EXPECT_EQ(i_y, cell[1]);
  EXPECT_EQ(i_z, cell[2]);
}

TEST(IndexStack, PointConstructorClampsToTheGrid) {
  // Level 2 has 4 cells per axis: 0.3 * 4 = 1.2 gives 1, 0.7 * 4 = 2.8 gives 2, and 1.0 * 4 = 4 is
  // clamped to the last cell, 3.
  ExpectIndices(IndexStack(V(0.3, 0.7, 1.0), 2), 2, 1, 2, 3);
  ExpectIndices(IndexStack(V(-0.1, 0.999, 0.5), 3), 3, 0, 7, 4);
  ExpectIndices(IndexStack(V(0.5, 0.5, 0.5), 0), 0, 0, 0, 0);
  // At level 31 the last index is 2^31 - 1, which needs an unsigned shift, and 0.25 * 2^31 is
  // exactly 2^29.
  ExpectIndices(IndexStack(V(2.0, 0.0, 0.25), 31), 31, (1u << 31) - 1, 0, 1u << 29);
  ExpectIndices(IndexStack(), 0, 0, 0, 0);
}

TEST(IndexStack, VertexConstructorGivesChildOfTheRoot) {
  const IndexStack child(CubeElementIds::Vertex011);
  // The digits of the vertex name are the x, y and z bits. With a path of one step, top and bottom
  // are the same vertex.
  ExpectIndices(child, 1, 0, 1, 1);
  EXPECT_EQ(CubeElementIds::Vertex011, child.GetIndexTop());
  EXPECT_EQ(CubeElementIds::Vertex011, child.GetIndexBottom());
  EXPECT_EQ(CubeElementIds::Vertex000, IndexStack().GetIndexTop());
}

TEST(IndexStack, TopAndBottomReadTheEndsOfThePath) {
  const IndexStack stack = StackAt(3, 4, 1, 6); // x 100, y 001, z 110
  // Top joins the highest bit of each axis (1, 0, 1), bottom the lowest (0, 1, 0).
  EXPECT_EQ(CubeElementIds::Vertex101, stack.GetIndexTop());
  EXPECT_EQ(CubeElementIds::Vertex010, stack.GetIndexBottom());
}

TEST(IndexStack, BoxGivesDeepestContainingNode) {
  using Box = Rect<3, double>;
  ExpectIndices(IndexStack(Box(V(0.1, 0.1, 0.1), V(0.1, 0.1, 0.1))), 2, 0, 0, 0);
  // The box spans x 0.6 to 0.7: 2.4 to 2.8 at level 2 stays in cell 2, but 4.8 to 5.6 at level 3
  // crosses from cell 4 to 5.
  ExpectIndices(IndexStack(Box(V(0.6, 0.1, 0.8), V(0.1, 0.1, 0.1))), 2, 2, 0, 3);
  for (int axis = 0; axis < 3; ++axis) {
    V origin(0.1, 0.1, 0.1);
    // The range 0.45 to 0.55 straddles the middle, so one such axis is enough to leave only the
    // root.
    origin[axis] = 0.45;
    ExpectIndices(IndexStack(Box(origin, V(0.1, 0.1, 0.1))), 0, 0, 0, 0);
  }
  // A point-sized box lies in a node of the finest level.
  EXPECT_EQ(31u, IndexStack(Box(V(0.3, 0.3, 0.3), V(0, 0, 0))).GetLevel());
}

TEST(IndexStack, OverlapsWithComparesCornerCells) {
  const Rect<3, double> box(V(0.2, 0.05, 0.05), V(0.4, 0.1, 0.1)); // cells x 0-2, y 0, z 0
  EXPECT_TRUE(StackAt(2, 0, 0, 0).OverlapsWith(box));
  EXPECT_TRUE(StackAt(2, 2, 0, 0).OverlapsWith(box));
  EXPECT_FALSE(StackAt(2, 3, 0, 0).OverlapsWith(box));
  EXPECT_FALSE(StackAt(2, 0, 1, 0).OverlapsWith(box));
  EXPECT_TRUE(IndexStack().OverlapsWith(box));
}

TEST(IndexStack, PushBottomThenPopBottomRestoresTheAddress) {
  const IndexStack first = StackAt(3, 5, 2, 7);
  IndexStack stack = first;
  stack.PushBottom(StackAt(2, 3, 0, 1));
  // The old bits move up by the pushed level and the new ones fill the gap: x becomes 5 * 4 + 3 =
  // 23 at level 3 + 2.
  ExpectIndices(stack, 5, (5u << 2) | 3, (2u << 2) | 0, (7u << 2) | 1);
  stack.PopBottom(2);
  EXPECT_EQ(first, stack);
}

TEST(IndexStack, PushTopPutsThePathAbove) {
  IndexStack stack = StackAt(2, 1, 2, 3);
  stack.PushTop(IndexStack(CubeElementIds::Vertex101));
  // The old bits stay put and the pushed bit lands above them, worth 4 over a level 2 path: x is
  // 5, y 2, z 7.
  ExpectIndices(stack, 3, 1 | 4, 2, 3 | 4);
  EXPECT_EQ(CubeElementIds::Vertex101, stack.GetIndexTop());
  stack.PopTop(1);
  EXPECT_EQ(StackAt(2, 1, 2, 3), stack);
  stack.PopTop(1);
  // Popping the top clears the bit worth 2, so 1, 2, 3 become 1, 0, 1.
  ExpectIndices(stack, 1, 1, 0, 1);
}

TEST(IndexStack, IncrementStopsAtTheLastCell) {
  IndexStack stack(CubeElementIds::Vertex000);
  EXPECT_TRUE(stack.Increment(CubeSpaceIds::OrientationY));
  ExpectIndices(stack, 1, 0, 1, 0);
  EXPECT_FALSE(stack.Increment(CubeSpaceIds::OrientationY));
  ExpectIndices(stack, 1, 0, 1, 0);
  try {
    stack.Increment(static_cast<CubeSpaceIds::Orientation>(3));
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ("[CubeSpace] cannot retrieve coordinate index if dimensionality != 1.", error.what());
  }
  // The rejected orientation must leave the address as it was.
  ExpectIndices(stack, 1, 0, 1, 0);
}

// Steps at level 2 (cells 0 to 3) across faces, edges, vertices and the cell itself.
TEST(IndexStack, StepMovesAcrossTheElementAndReportsGridExits) {
  struct Case {
    unsigned element;
    unsigned from[3];
    unsigned to[3];
    bool is_complete;
  };
  // Edge digits give the directions on the two axes other than the edge's own, 1 up and 0 down:
  // EdgeX10 moves y up and z down. Axes are handled separately, so EdgeZ11 from y 3 still moves x
  // but returns false.
  const Case cases[] = {
      {CubeElementIds::FaceYZ1, {3, 0, 0}, {3, 0, 0}, false},
      {CubeElementIds::FaceYZ1, {2, 0, 0}, {3, 0, 0}, true},
      {CubeElementIds::FaceYZ0, {2, 1, 1}, {1, 1, 1}, true},
      {CubeElementIds::FaceXZ0, {1, 0, 1}, {1, 0, 1}, false},
      {CubeElementIds::FaceXY1, {1, 1, 2}, {1, 1, 3}, true},
      {CubeElementIds::EdgeX10, {2, 2, 2}, {2, 3, 1}, true},
      {CubeElementIds::EdgeZ11, {1, 3, 0}, {2, 3, 0}, false},
      {CubeElementIds::EdgeY00, {0, 1, 1}, {0, 1, 0}, false},
      {CubeElementIds::Vertex111, {0, 0, 3}, {1, 1, 3}, false},
      {CubeElementIds::Vertex000, {1, 1, 1}, {0, 0, 0}, true},
      {CubeElementIds::Vertex000, {0, 0, 0}, {0, 0, 0}, false},
      {CubeElementIds::CubeXYZ, {3, 3, 3}, {3, 3, 3}, true},
      {CubeElementIds::CubeXYZ, {0, 0, 0}, {0, 0, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    IndexStack stack = StackAt(2, c.from[0], c.from[1], c.from[2]);
    EXPECT_EQ(c.is_complete, stack.Step(CubeElement<3>::CreateFromId(c.element)));
    ExpectIndices(stack, 2, c.to[0], c.to[1], c.to[2]);
  }
}

TEST(IndexStack, DifferentBottomLevelsIsTheBitLengthOfTheDifference) {
  // The count is the position of the highest differing bit: 5 and 4 differ in bit 1, 5 and 1 in
  // the bit worth 4, hence 3. A difference on a single axis is enough.
  EXPECT_EQ(1u, StackAt(3, 5, 1, 0).GetNumberOfDifferentBottomLevels(StackAt(3, 4, 1, 0)));
  EXPECT_EQ(3u, StackAt(3, 5, 1, 0).GetNumberOfDifferentBottomLevels(StackAt(3, 1, 1, 0)));
  EXPECT_EQ(0u, StackAt(3, 5, 1, 0).GetNumberOfDifferentBottomLevels(StackAt(3, 5, 1, 0)));
  EXPECT_EQ(2u, StackAt(3, 5, 1, 0).GetNumberOfDifferentBottomLevels(StackAt(3, 5, 3, 0)));
}

TEST(IndexStack, EqualityNeedsEqualLevels) {
  EXPECT_EQ(StackAt(2, 1, 1, 1), StackAt(2, 1, 1, 1));
  // Equal indices at different levels name cells of different size, so they must not compare
  // equal.
  EXPECT_NE(StackAt(2, 1, 1, 1), StackAt(3, 1, 1, 1));
  EXPECT_NE(StackAt(2, 1, 1, 1), StackAt(2, 1, 2, 1));
  EXPECT_EQ(32u, IndexStack::mg_maximum_number_of_levels);
}

} // namespace
} // namespace octree
} // namespace kvt
