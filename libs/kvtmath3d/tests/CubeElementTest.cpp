/*
 * Checks the numbering of vertices, edges, faces and the interior of a cube, and of the matching
 * square. An element has two codes: an id, built from its span mask and lowest corner, and a
 * linear index with one base-3 digit per axis. The tests convert between them in both directions,
 * then check what is derived from an element, namely its edge conversion and its neighbour
 * offsets. The same template is exercised with two and three dimensions.
 */
#include "kvtmath3d/CubeElement.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kvt {
namespace {

TEST(CubeElement, LinearIndexDigitsGivePositionAndSpan) {
  struct Case {
    unsigned linear_index;
    unsigned id;
  };
  // Digits run x, y, z from the lowest; 0 is the low side, 1 the high side and 2 means the element
  // spans the axis. Index 7 = 1 + 3 * 2 sits at x = 1 and spans y, so its id is 2 * 8 + 1 = 17.
  const Case cases[] = {{0, 0},   {1, 1},  {2, 8},   {13, 7},  {26, 56}, {4, 3}, {6, 16},
                        {18, 32}, {8, 24}, {24, 48}, {20, 40}, {5, 10},  {7, 17}};
  for (const auto& c : cases) {
    const auto element = CubeElement<3>::CreateFromLinearIndex(c.linear_index);
    EXPECT_EQ(c.id, element.GetId()) << "linear index " << c.linear_index;
  }
  // Three choices per axis give 3^3 = 27 elements here and 3^2 = 9 in the square below.
  for (unsigned index = 0; index < 27; ++index) {
    EXPECT_EQ(index, CubeElement<3>::CreateFromLinearIndex(index).GetLinearIndex());
  }
  for (unsigned index = 0; index < 9; ++index) {
    EXPECT_EQ(index, CubeElement<2>::CreateFromLinearIndex(index).GetLinearIndex());
  }
}

TEST(CubeElement, LinearIndexAboveRangeThrows) {
  try {
    // 27 is the first index past the end.
    CubeElement<3>::CreateFromLinearIndex(27);
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ("[CubeElement<3>::CreateFromLinearIndex] linear index must be smaller than 27",
                 error.what());
  }
}

TEST(CubeElement, GetAsEdgeAcceptsOnlyEdges) {
  EXPECT_EQ(CubeElementIds::EdgeY01, CubeElement<3>(CubeElementIds::EdgeY01).GetAsEdge());
  EXPECT_EQ(SquareElementIds::EdgeY1, CubeElement<2>(SquareElementIds::EdgeY1).GetAsEdge());
  // These span zero, two and three axes; an edge spans exactly one.
  for (const auto element :
       {CubeElement<3>(CubeElementIds::Vertex011), CubeElement<3>(CubeElementIds::FaceXY1),
        CubeElement<3>(CubeElementIds::CubeXYZ)}) {
    try {
      element.GetAsEdge();
      ADD_FAILURE() << "no exception for " << element.GetId();
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ("[CubeElement] Cannot return element as edge", error.what());
    }
  }
}

TEST(CubeElement, NeighbourOffsetsPointAcrossTheElement) {
  struct Case {
    CubeElement<3> element;
    int x, y, z;
  };
  // The offset is 0 along a spanned axis, -1 on the low side and 1 on the high side. EdgeX10 spans
  // x and lies at y = 1, z = 0, hence (0, 1, -1).
  const Case cases[] = {{CubeElementIds::Vertex000, -1, -1, -1}, {CubeElementIds::Vertex111, 1, 1, 1},
                        {CubeElementIds::EdgeX10, 0, 1, -1},     {CubeElementIds::EdgeZ10, 1, -1, 0},
                        {CubeElementIds::FaceYZ1, 1, 0, 0},      {CubeElementIds::FaceXZ0, 0, -1, 0},
                        {CubeElementIds::CubeXYZ, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element.GetId());
    EXPECT_EQ(c.x, c.element.GetNeighbourOffset(0));
    EXPECT_EQ(c.y, c.element.GetNeighbourOffset(1));
    EXPECT_EQ(c.z, c.element.GetNeighbourOffset(2));
  }
}

TEST(CubeElement, SquareIdsFollowTheSameRuleInTwoDimensions) {
  // id = span * 4 + position of the lowest corner.
  struct Case {
    unsigned id;
    unsigned span;
    unsigned position;
  };
  // EdgeX1 is 6 = 1 * 4 + 2: it spans x and its lowest corner is at y = 1.
  const Case cases[] = {{SquareElementIds::Vertex11, 0, 3}, {SquareElementIds::EdgeX0, 1, 0},
                        {SquareElementIds::EdgeX1, 1, 2},   {SquareElementIds::EdgeY0, 2, 0},
                        {SquareElementIds::EdgeY1, 2, 1},   {SquareElementIds::SquareXY, 3, 0}};
  for (const auto& c : cases) {
    const auto element = CubeElement<2>::CreateFromId(c.id);
    EXPECT_EQ(c.span, element.GetSpan()) << c.id;
    EXPECT_EQ(c.position, element.GetPosition()) << c.id;
  }
  // Digit 1 on x and digit 2 on y give position 1 and span 2, so the id is 2 * 4 + 1 = 9.
  EXPECT_EQ(SquareElementIds::EdgeY1, CubeElement<2>::CreateFromLinearIndex(1 + 3 * 2).GetId());
}

TEST(CubeElement, CanonicalElementsSitAtVertexZero) {
  // With the lowest corner at 0, the id is the canonical mask times 8: 5 * 8 = 40 for the xz face
  // and 7 * 8 = 56 for the cell.
  EXPECT_EQ(CubeElementIds::FaceXZ0,
            CubeElement<3>::CreateFromCanonical(CanonicalCubeElementIds::CanonicalFaceXZ).GetId());
  EXPECT_EQ(CubeElementIds::CubeXYZ,
            CubeElement<3>::CreateFromCanonical(CanonicalCubeElementIds::CanonicalCell).GetId());
}

} // namespace
} // namespace kvt
