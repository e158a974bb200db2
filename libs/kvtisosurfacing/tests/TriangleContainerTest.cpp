/*
 * Checks the triangle containers by what they pass on. RecordingContainer stands at the end of the
 * chain and keeps each vertex and triangle it receives, while the filter and transform wrappers
 * forward to it through a shared pointer. Several wrappers may share one recorder, so the indices
 * they return continue a common count.
 */
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "kvtisosurfacing/PointHash.h"
#include "kvtisosurfacing/TriangleContainerMesh.h"
#include "kvtisosurfacing/TriangleContainerTransform.h"
#include "kvtisosurfacing/TriangleContainerWithVertexFilter.h"

namespace {

using namespace kvt;
using Triangles = std::vector<std::array<unsigned int, 3>>;

/// Records what reaches it; vertex indices are the call count.
class RecordingContainer : public ITriangleContainer {
public:
  std::vector<Eigen::Vector3d> vertices;
  Triangles triangles;

private:
  // The returned index is the position just filled, so vertices[index] is the point; duplicates
  // get new indices, which makes welding in a wrapper visible.
  unsigned int AddVertex_(const Eigen::Vector3d& i_position) override {
    vertices.push_back(i_position);
    return static_cast<unsigned int>(vertices.size() - 1);
  }
  void AddTriangle_(const std::array<unsigned int, 3>& i_triangle) override {
    triangles.push_back(i_triangle);
  }
};

TEST(ITriangleContainer, FansAndStripsDecomposeWithTheFirstTrianglesWinding) {
  RecordingContainer fan;
  fan.AddTriangleFan({0, 1, 2, 3, 4});
  EXPECT_EQ(fan.triangles, (Triangles{{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}));
  RecordingContainer single;
  single.AddTriangleFan({0, 1, 2});
  EXPECT_EQ(single.triangles, (Triangles{{0, 1, 2}}));
  RecordingContainer strip;
  strip.AddTriangleStrip({0, 1, 2, 3, 4});
  // Every second strip triangle has two indices swapped, {1, 3, 2} instead of {1, 2, 3}; without
  // the swap its winding would be reversed.
  EXPECT_EQ(strip.triangles, (Triangles{{0, 1, 2}, {1, 3, 2}, {2, 3, 4}}));
}

TEST(ITriangleContainer, FanOrStripOfTwoIndicesIsRefused) {
  RecordingContainer container;
  for (int strip = 0; strip < 2; ++strip) {
    try {
      strip ? container.AddTriangleStrip({0, 1}) : container.AddTriangleFan({0, 1});
      FAIL();
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "At least 3 vertices should be passed.");
    }
  }
  EXPECT_TRUE(container.triangles.empty());
}

TEST(TriangleContainerMesh, NumbersVerticesAndDropsDegenerateTriangles) {
  auto mesh = std::make_shared<SimplexMesh<2, 3, float>>();
  TriangleContainerMesh<SimplexMesh<2, 3, float>> container(mesh);
  for (unsigned k = 0; k < 8; ++k) {
    EXPECT_EQ(container.AddVertex(Eigen::Vector3d(k, 0.1, 0)), k);
  }
  // A triangle that repeats an index is dropped wherever the repeat stands, so only {5, 6, 7}
  // reaches the mesh.
  container.AddTriangle({5, 5, 7});
  container.AddTriangle({5, 7, 5});
  container.AddTriangle({5, 6, 7});
  ASSERT_EQ(mesh->GetNumberOfTriangles(), 1u);
  EXPECT_EQ(mesh->GetVertices()[3], Eigen::Vector3f(3, 0.1f, 0));
}

TEST(TriangleContainerWithVertexFilter, WeldsExactDuplicatesOnly) {
  auto recorder = std::make_shared<RecordingContainer>();
  TriangleContainerWithVertexFilter filter(recorder);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(filter.AddVertex(Eigen::Vector3d(0, 0, 0)), 0u);
  // -0.0 compares equal to 0.0, so this point is welded to vertex 0.
  EXPECT_EQ(filter.AddVertex(Eigen::Vector3d(-0.0, 0, 0)), 0u);
  EXPECT_EQ(filter.AddVertex(Eigen::Vector3d(1, 2, 3)), 1u);
  EXPECT_EQ(filter.AddVertex(Eigen::Vector3d(1, 2, 3)), 1u);
  EXPECT_EQ(filter.AddVertex(Eigen::Vector3d(nan, 0, 0)), 2u);
  // NaN is unequal even to itself, so each such point becomes a new vertex.
  EXPECT_EQ(filter.AddVertex(Eigen::Vector3d(nan, 0, 0)), 3u);
  EXPECT_EQ(recorder->vertices.size(), 4u);
  filter.AddTriangleStrip({0, 1, 2, 3});
  EXPECT_EQ(recorder->triangles, (Triangles{{0, 1, 2}, {1, 3, 2}}));
  // The copy has its own table of known points but forwards to the same recorder. It adds the
  // point as vertex 4; the original filter does not know it and adds it again as 5.
  TriangleContainerWithVertexFilter copy(filter);
  copy.AddVertex(Eigen::Vector3d(7, 7, 7));
  EXPECT_EQ(filter.AddVertex(Eigen::Vector3d(7, 7, 7)), 5u);
  // Self-assignment must keep the table: the point is still found as vertex 5.
  filter = filter;
  EXPECT_EQ(filter.AddVertex(Eigen::Vector3d(7, 7, 7)), 5u);
}

TEST(TriangleContainerTransform, MapsPointsAndPassesTheIdentityBitForBit) {
  auto recorder = std::make_shared<RecordingContainer>();
  TriangleContainerTransform identity(AffineTransform<double>(), recorder);
  // Multiplying by an identity matrix would compute 0 * infinity, which is NaN, so the identity
  // has to pass points on without arithmetic.
  identity.AddVertex(Eigen::Vector3d(-0.0, std::numeric_limits<double>::infinity(), 1e-300));
  EXPECT_TRUE(std::signbit(recorder->vertices[0].x()));
  EXPECT_TRUE(std::isinf(recorder->vertices[0].y()));
  TriangleContainerTransform moved(AffineTransform<double>::CreateTranslation(Eigen::Vector3d(1, 2, 3)),
                                   recorder);
  moved.AddVertex(Eigen::Vector3d(0, 0, 0));
  EXPECT_EQ(recorder->vertices[1], Eigen::Vector3d(1, 2, 3));
  // The fan splits into {0, 1, 0} and {0, 0, 1}; this wrapper forwards degenerate triangles
  // instead of dropping them.
  moved.AddTriangleFan({0, 1, 0, 1});
  EXPECT_EQ(recorder->triangles.size(), 2u);
}

TEST(TriangleContainerWrappers, RefuseNullContainers) {
  try {
    TriangleContainerTransform(AffineTransform<double>(), nullptr);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "ip_container cannot be null");
  }
  try {
    TriangleContainerWithVertexFilter filter(nullptr);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "ip_container cannot be nullptr.");
  }
}

TEST(PointHash, BothZerosHashAlike) {
  // Points that compare equal must hash alike, or a hash table would miss the duplicate.
  EXPECT_EQ(PointHash()(Eigen::Vector3d(0, -0.0, 1)), PointHash()(Eigen::Vector3d(-0.0, 0, 1)));
  EXPECT_NE(PointHash()(Eigen::Vector3d(0, 0, 1)), PointHash()(Eigen::Vector3d(0, 0, 2)));
}

} // namespace
