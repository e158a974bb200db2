/*
 * Checks the order in which the cube's vertices, edges and faces are enumerated, both for the
 * whole cube and for a single edge or face. Two hand-written tables hold the expected ids, and the
 * tests feed their rows to one shared helper, which compares size, iteration, indexing and reverse
 * lookup for a given iterable. Because all these routes are checked against the same list, a
 * change of order in the library has to be matched in the tables. Further tests cover selection by
 * axis, the texts of the exceptions for bad spaces, and iterator arithmetic.
 */
#include "kvtmath3d/CubeEdgeIterable.h"
#include "kvtmath3d/CubeFaceIterable.h"
#include "kvtmath3d/CubeVertexIterable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kvt {
namespace {

using CubeElementIds::Edge;
using CubeElementIds::Face;
using CubeElementIds::Vertex;

template <typename TIterable> std::vector<unsigned> Collect(const TIterable& i_iterable) {
  std::vector<unsigned> ids;
  for (auto it = i_iterable.begin(); it != i_iterable.end(); ++it) {
    ids.push_back(*it);
  }
  return ids;
}

// Every position maps back to itself through IndexOf, by iteration and by operator[].
template <typename TIterable>
void ExpectConsistentOrder(const TIterable& i_iterable, const std::vector<unsigned>& i_expected) {
  // This must be an ASSERT: it leaves the helper on a size mismatch, before the loop below could
  // index i_expected past its end. The calling test still goes on.
  ASSERT_EQ(i_expected.size(), i_iterable.size());
  EXPECT_EQ(i_expected, Collect(i_iterable));
  // Subtracting iterators gives a signed distance, so the unsigned size is cast to keep the
  // comparison between equal types.
  EXPECT_EQ(static_cast<int>(i_iterable.size()), i_iterable.end() - i_iterable.begin());
  for (unsigned p = 0; p < i_iterable.size(); ++p) {
    EXPECT_EQ(i_expected[p], static_cast<unsigned>(i_iterable[p])) << "position " << p;
    EXPECT_EQ(p, i_iterable.IndexOf(i_iterable[p])) << "position " << p;
  }
}

// In these rows an id is the axis value (8 for x, 16 for y, 32 for z) plus the id of the lower
// vertex. The other vertex lies 1, 2 or 4 further on: 21 = 16 + 5 joins vertices 5 and 5 + 2 = 7.
struct EdgeRow {
  unsigned id;
  std::vector<unsigned> vertices;
};

// Edges of the cube in iteration order with their vertices in order.
const std::vector<EdgeRow> kEdgeTable = {{8, {0, 1}},  {10, {2, 3}}, {12, {4, 5}}, {14, {6, 7}},
                                         {16, {0, 2}}, {20, {4, 6}}, {17, {1, 3}}, {21, {5, 7}},
                                         {32, {0, 4}}, {33, {1, 5}}, {34, {2, 6}}, {35, {3, 7}}};

// A face id here is the sum of its two axis values and its lowest vertex, such as 42 = 8 + 32 + 2.
// Edges come as two parallel pairs, and vertices run fastest along the axis of the first pair.
// That is why face 40, whose first pair runs along z, lists 0, 4, 1, 5 and not ascending ids.
struct FaceRow {
  unsigned id;
  std::vector<unsigned> edges;
  std::vector<unsigned> vertices;
};

// Faces of the cube in iteration order with their edges and vertices in order.
const std::vector<FaceRow> kFaceTable = {
    {48, {16, 20, 32, 34}, {0, 2, 4, 6}}, {49, {17, 21, 33, 35}, {1, 3, 5, 7}},
    {40, {32, 33, 8, 12}, {0, 4, 1, 5}},  {42, {34, 35, 10, 14}, {2, 6, 3, 7}},
    {24, {8, 10, 16, 17}, {0, 1, 2, 3}},  {28, {12, 14, 20, 21}, {4, 5, 6, 7}}};

TEST(CubeIterables, CubeVerticesRunInIdOrder) {
  ExpectConsistentOrder(CubeVertexIterable<CubeElementIds::Cube>(), {0, 1, 2, 3, 4, 5, 6, 7});
  // Naming the cube explicitly must give the same sequence as the default constructor.
  ExpectConsistentOrder(CubeVertexIterable<CubeElementIds::Cube>(CubeElementIds::CubeXYZ),
                        {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST(CubeIterables, AllEdgesFollowTheEdgeTable) {
  std::vector<unsigned> ids;
  for (const auto& row : kEdgeTable) {
    ids.push_back(row.id);
  }
  ExpectConsistentOrder(CubeEdgeIterable<CubeElementIds::Cube>(), ids);
}

TEST(CubeIterables, EdgeVerticesRunLowEndFirst) {
  for (const auto& row : kEdgeTable) {
    // The helper reports the same source lines for each row, so the trace adds the id that tells
    // which edge failed.
    SCOPED_TRACE(row.id);
    ExpectConsistentOrder(CubeVertexIterable<CubeElementIds::Edge>(static_cast<Edge>(row.id)), row.vertices);
  }
}

TEST(CubeIterables, OrientationEdgesAreTheRowsOfTheirAxis) {
  ExpectConsistentOrder(CubeEdgeIterable<CubeElementIds::Cube>(CubeSpaceIds::OrientationX), {8, 10, 12, 14});
  // The lower vertices run 0, 4, 1, 5 here, z changing before x, so the ids are not ascending: 16,
  // 20, 17, 21.
  ExpectConsistentOrder(CubeEdgeIterable<CubeElementIds::Cube>(CubeSpaceIds::OrientationY), {16, 20, 17, 21});
  ExpectConsistentOrder(CubeEdgeIterable<CubeElementIds::Cube>(CubeSpaceIds::OrientationZ), {32, 33, 34, 35});
}

// IndexOf counts within the iterable's own selection. EdgeY10 has id 17, which is third among the
// y edges (index 2) but seventh among all edges (index 6), since the four x edges come first.
TEST(CubeIterables, IndexOfEdgeDependsOnTheIterable) {
  EXPECT_EQ(
      2u,
      CubeEdgeIterable<CubeElementIds::Cube>(CubeSpaceIds::OrientationY).IndexOf(CubeElementIds::EdgeY10));
  EXPECT_EQ(6u, CubeEdgeIterable<CubeElementIds::Cube>().IndexOf(CubeElementIds::EdgeY10));
}

TEST(CubeIterables, AllFacesFollowTheFaceTable) {
  std::vector<unsigned> ids;
  for (const auto& row : kFaceTable) {
    ids.push_back(row.id);
  }
  ExpectConsistentOrder(CubeFaceIterable<CubeElementIds::Cube>(), ids);
}

TEST(CubeIterables, FaceEdgesAndVerticesFollowTheFaceTable) {
  for (const auto& row : kFaceTable) {
    SCOPED_TRACE(row.id);
    const auto face = static_cast<Face>(row.id);
    ExpectConsistentOrder(CubeEdgeIterable<CubeElementIds::Face>(face), row.edges);
    ExpectConsistentOrder(CubeVertexIterable<CubeElementIds::Face>(face), row.vertices);
  }
}

TEST(CubeIterables, OrientationFacesArePerpendicularToTheAxis) {
  // Faces across x contain the y and z directions: 16 + 32 = 48 through vertex 0, and 49 for the
  // opposite face through vertex 1.
  ExpectConsistentOrder(CubeFaceIterable<CubeElementIds::Cube>(CubeSpaceIds::OrientationX), {48, 49});
  ExpectConsistentOrder(CubeFaceIterable<CubeElementIds::Cube>(CubeSpaceIds::OrientationY), {40, 42});
  ExpectConsistentOrder(CubeFaceIterable<CubeElementIds::Cube>(CubeSpaceIds::OrientationZ), {24, 28});
}

TEST(CubeIterables, FaceIterableFromZeroYieldsAllFaces) {
  // Orientation zero selects no single axis and is accepted as the whole set, so index 5 reaches
  // the last row of the face table, id 28.
  const CubeFaceIterable<CubeElementIds::Cube> faces(static_cast<CubeSpaceIds::Orientation>(0));
  EXPECT_EQ(6u, faces.size());
  EXPECT_EQ(CubeElementIds::FaceXY1, faces[5]);
}

TEST(CubeIterables, InvalidSpacesThrowOnEveryAccess) {
  const auto plane = static_cast<CubeSpaceIds::Orientation>(3);
  // Both iterables are built outside expect_text, so construction with the bad value has to
  // succeed; the error is raised only when the contents are asked for.
  const CubeEdgeIterable<CubeElementIds::Cube> edges(plane);
  const CubeFaceIterable<CubeElementIds::Cube> faces(plane);
  const char* const edge_text = "[CubeEdgeIterator] CubeEdgeIterable has invalid space";
  const char* const face_text = "[CubeFaceIterator] CubeFaceIterable has invalid space";
  // Takes any callable and compares the whole message. An exception of another type is not caught
  // here and fails the test through the framework.
  auto expect_text = [](auto i_call, const char* ip_text) {
    try {
      i_call();
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(ip_text, error.what());
    }
  };
  expect_text([&] { edges.size(); }, edge_text);
  expect_text([&] { edges.begin(); }, edge_text);
  expect_text([&] { edges.end(); }, edge_text);
  expect_text([&] { edges[0]; }, edge_text);
  expect_text([&] { faces.size(); }, face_text);
  expect_text([&] { faces.begin(); }, face_text);
  expect_text([&] { faces.end(); }, face_text);
  expect_text([&] { faces[0]; }, face_text);
}

TEST(CubeIterables, FaceIndexOfRejectsNonFaceIds) {
  try {
    // The cast gives an edge id the type of a face. It is rejected by the conversion from space to
    // orientation, hence the [CubeSpace] prefix in the text and not the iterator's own.
    CubeFaceIterable<CubeElementIds::Cube>().IndexOf(static_cast<Face>(CubeElementIds::EdgeX00));
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ("[CubeSpace] Cannot return space as orientation.", error.what());
  }
}

TEST(CubeIterables, IteratorsAreRandomAccessByPosition) {
  const CubeEdgeIterable<CubeElementIds::Cube> edges;
  auto it = edges.begin();
  // Offsets add up: position 3 plus 1 is position 4, the first y edge after the four x edges.
  EXPECT_EQ(CubeElementIds::EdgeY00, (it + 3)[1]);
  const auto before = it++;
  EXPECT_EQ(CubeElementIds::EdgeX00, *before);
  EXPECT_EQ(CubeElementIds::EdgeX10, *it);
  // The pre-decrement also brings it back to position 0, which the distance of 11 to the last edge
  // below relies on.
  EXPECT_EQ(CubeElementIds::EdgeX00, *--it);
  auto last = edges.end() - 1;
  EXPECT_EQ(CubeElementIds::EdgeZ11, *last);
  EXPECT_EQ(11, last - it);
  EXPECT_TRUE(it < last && it <= last && last > it && last >= it && !(last < it));
  EXPECT_EQ(CubeElementIds::EdgeZ11, *last.operator->());

  // Iterators over different faces compare by position only.
  const CubeEdgeIterable<CubeElementIds::Face> low(CubeElementIds::FaceYZ0);
  const CubeEdgeIterable<CubeElementIds::Face> high(CubeElementIds::FaceYZ1);
  // Position 2 is edge 32 on the first face and edge 33 on the second, yet the iterators are
  // equal. Equality therefore says nothing about the element unless both come from the same
  // selection.
  EXPECT_TRUE(low.begin() + 2 == high.begin() + 2);

  const CubeVertexIterable<CubeElementIds::Cube> vertices;
  auto owned = (vertices.begin() + 5).operator->();
  ASSERT_NE(nullptr, owned);
  EXPECT_EQ(CubeElementIds::Vertex101, *owned);
}

} // namespace
} // namespace kvt
