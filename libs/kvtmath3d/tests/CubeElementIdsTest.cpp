/*
 * Pins down the numbers, stream output and checked conversions of the cube element and cube space
 * identifiers. Ids are bit masks of axes with x = 1, y = 2 and z = 4; a positioned element adds
 * its lowest corner in the low three bits, as mask * 8 + corner. Two helpers turn a thrown message
 * or a streamed value into a string, so that the tests can compare whole texts.
 */
#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/CanonicalCubeElement.h"
#include "kvtmath3d/CanonicalEdgeIterable.h"
#include "kvtmath3d/CanonicalFaceIterable.h"
#include "kvtmath3d/CubeSpace.h"
#include "kvtmath3d/CubeSpaceIds.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string>

namespace kvt {
namespace {

// Returning a fixed text when nothing is thrown makes the caller's comparison fail with a readable
// difference. Exceptions of another type are not caught and fail the test.
template <typename TCall> std::string InvalidArgumentText(TCall i_call) {
  try {
    i_call();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "no exception";
}

template <typename TValue> std::string Streamed(TValue i_value) {
  std::ostringstream stream;
  stream << i_value;
  return stream.str();
}

TEST(CubeElementIds, StreamingWritesLabelThenNumber) {
  // EdgeY01 runs along y at x = 0, z = 1: 2 * 8 + 4 = 20.
  EXPECT_EQ("CubeElementIds::Edge with value: 20", Streamed(CubeElementIds::EdgeY01));
  EXPECT_EQ("CubeElementIds::Vertex with value: 7", Streamed(CubeElementIds::Vertex111));
  EXPECT_EQ("CubeElementIds::Face with value: 40", Streamed(CubeElementIds::FaceXZ0));
  EXPECT_EQ("CubeElementIds::Cube with value: 56", Streamed(CubeElementIds::CubeXYZ));
  EXPECT_EQ("CubeSpaceIds::Orientation with value: 2", Streamed(CubeSpaceIds::OrientationY));
  EXPECT_EQ("CubeSpaceIds::Plane with value: 5", Streamed(CubeSpaceIds::PlaneXZ));
  EXPECT_EQ("CubeSpaceIds::Volume with value: 7", Streamed(CubeSpaceIds::VolumeXYZ));
}

TEST(CubeElementIds, StreamFormattingAppliesToTheNumber) {
  std::ostringstream stream;
  // A width lasts for one formatted insertion only, so the operator must not let the label use it
  // up. EdgeZ11 is 4 * 8 + 3 = 35, which is 23 in hexadecimal, padded to 0023.
  stream << std::hex << std::setw(4) << std::setfill('0') << CubeElementIds::EdgeZ11;
  EXPECT_EQ("CubeElementIds::Edge with value: 0023", stream.str());
}

TEST(CanonicalCubeElement, DimensionalityAndConversions) {
  // The dimensionality is the number of axis bits set, from 0 for a vertex to 3 for the cell.
  EXPECT_EQ(0u, CanonicalCubeElement(0u).GetDimensionality());
  EXPECT_EQ(3u, CanonicalCubeElement(CanonicalCubeElementIds::CanonicalCell).GetDimensionality());
  EXPECT_EQ(CanonicalCubeElementIds::CanonicalFaceXY, CanonicalCubeElement(3u).GetAsFace());
  EXPECT_EQ(CanonicalCubeElementIds::CanonicalEdgeZ, CanonicalCubeElement(4u).GetAsEdge());
  const std::string edge_text = "[CanonicalCubeElement] Cannot return element as edge";
  const std::string face_text = "[CanonicalCubeElement] Cannot return element as face";
  EXPECT_EQ(edge_text, InvalidArgumentText([] { CanonicalCubeElement(0u).GetAsEdge(); }));
  // 3 has the x and y bits set, so it is a face and is refused as an edge.
  EXPECT_EQ(edge_text, InvalidArgumentText([] { CanonicalCubeElement(3u).GetAsEdge(); }));
  EXPECT_EQ(face_text, InvalidArgumentText([] { CanonicalCubeElement(7u).GetAsFace(); }));
  EXPECT_EQ(face_text, InvalidArgumentText([] { CanonicalCubeElement(2u).GetAsFace(); }));
}

TEST(CanonicalIterables, OrderAndIndexOfInvertEachOther) {
  const CanonicalEdgeIterable edges;
  const CanonicalFaceIterable faces;
  const unsigned expected_edges[] = {1, 2, 4};
  // Position p holds the face perpendicular to edge p, its mask being 7 minus the edge's: 7 - 1 =
  // 6, 7 - 2 = 5, 7 - 4 = 3.
  const unsigned expected_faces[] = {6, 5, 3};
  ASSERT_EQ(3u, CanonicalEdgeIterable::size());
  ASSERT_EQ(3u, CanonicalFaceIterable::size());
  for (unsigned p = 0; p < 3; ++p) {
    EXPECT_EQ(expected_edges[p], static_cast<unsigned>(edges[p]));
    EXPECT_EQ(expected_faces[p], static_cast<unsigned>(faces[p]));
    EXPECT_EQ(p, CanonicalEdgeIterable::IndexOf(edges[p]));
    EXPECT_EQ(p, CanonicalFaceIterable::IndexOf(faces[p]));
  }
}

TEST(CubeSpace, ConversionsCheckTheNumberOfAxes) {
  EXPECT_EQ(CubeSpaceIds::OrientationZ, CubeSpace(4u).GetAsOrientation());
  EXPECT_EQ(CubeSpaceIds::PlaneYZ, CubeSpace(6u).GetAsPlane());
  // The coordinate index is the position of the single set bit: z = 4 is bit 2.
  EXPECT_EQ(2u, CubeSpace(CubeSpaceIds::OrientationZ).GetCoordinateIndex());
  EXPECT_EQ(0u, GetCoordinateIndex(CubeSpaceIds::OrientationX));
  EXPECT_EQ("[CubeSpace] Cannot return space as orientation.",
            InvalidArgumentText([] { CubeSpace(3u).GetAsOrientation(); }));
  EXPECT_EQ("[CubeSpace] Cannot return space as plane.",
            InvalidArgumentText([] { CubeSpace(7u).GetAsPlane(); }));
  EXPECT_EQ("[CubeSpace] cannot retrieve coordinate index if dimensionality != 1.",
            InvalidArgumentText([] { CubeSpace(0u).GetCoordinateIndex(); }));
}

TEST(CubeSpace, AxisIndicesListSetBitsInOrder) {
  // 5 is binary 101, so bits 0 and 2. The extra parentheses keep the preprocessor from splitting
  // the macro arguments at the commas inside braces and angle brackets.
  EXPECT_EQ((std::array<unsigned, 2>{0, 2}), (GetAxisIndices<3, 2>(5u)));
  EXPECT_EQ((std::array<unsigned, 3>{0, 1, 3}), (GetAxisIndices<4, 3>(11u)));
  // 4 has one bit set where two indices are asked for.
  EXPECT_EQ("Not enough bits set!", InvalidArgumentText([] { GetAxisIndices<3, 2>(4u); }));
  // 9 is binary 1001; bit 3 lies beyond the three axes, so it is rejected although two bits are
  // set.
  EXPECT_EQ("The index (3) is out-of-bounds [0, 2].", InvalidArgumentText([] { GetAxisIndices<3, 2>(9u); }));
}

} // namespace
} // namespace kvt
