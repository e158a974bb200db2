/*
 * Checks how planes gathered from surface crossings turn into one vertex per cube, face and edge
 * of an octree node. The first tests feed the accumulator by hand and compare rank, point and
 * error with values that can be worked out on paper. The following ones build the data from simple
 * fields, or from hand-made edge and corner records, to reach clamping, fallback and error paths.
 * The last one scores candidate points against an accumulated plane.
 */
#include "kvtisosurfacing/QEFData.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "TestFields.h"
#include "kvtisosurfacing/QEFAccumulator.h"
#include "kvtisosurfacing/TriangleProcessorFindOptimalQEFPoint.h"
#include "kvtmath3d/CubeEdgeIterable.h"
#include "kvtmath3d/CubeFaceIterable.h"

namespace {

using namespace kvt;
using namespace kvt::Isosurfacing;
using Planes = std::vector<std::pair<Eigen::Vector3d, double>>;

// A default index stack stands for the whole unit cube: the tests below expect its corners at
// coordinates 0 and 1.
const octree::IndexStack g_root;

TEST(QEFAccumulator, ThreePlanesMeetAtTheirCorner) {
  QEFAccumulator qef;
  const Eigen::Vector3d corner(0.2, 0.3, 0.4);
  for (int k = 0; k < 3; ++k) {
    // The three planes are x = 0.3, y = 0.4 and z = 0.5, which meet in a single point, hence rank
    // 3.
    EXPECT_TRUE(qef.AddPlane(corner + Eigen::Vector3d::Constant(0.1), Eigen::Vector3d::Unit(k)));
  }
  const QEFSolution solution = qef.Solve(0.02);
  EXPECT_EQ(solution.rank, 3);
  EXPECT_TRUE(solution.point.isApprox(corner + Eigen::Vector3d::Constant(0.1)));
  // The error is the sum of squared plane distances; from the origin these are 0.3, 0.4 and 0.5,
  // giving 0.5 in total.
  EXPECT_NEAR(qef.CalculateError(Eigen::Vector3d::Zero()), 0.09 + 0.16 + 0.25, 1e-12);
}

TEST(QEFAccumulator, CreaseKeepsTheMassPointAlongItsLine) {
  QEFAccumulator qef;
  // The two planes fix x = 0.5 and y = 0.25 but say nothing about z. The mean of the input points
  // is (0.25, 0.125, 0.2), so z = 0.2 must come from there.
  qef.AddPlane(Eigen::Vector3d(0.5, 0, 0.1), Eigen::Vector3d(1, 0, 0));
  qef.AddPlane(Eigen::Vector3d(0, 0.25, 0.3), Eigen::Vector3d(0, 1, 0));
  const QEFSolution solution = qef.Solve(0.02);
  EXPECT_EQ(solution.rank, 2);
  EXPECT_TRUE(solution.point.isApprox(Eigen::Vector3d(0.5, 0.25, 0.2)));
}

TEST(QEFAccumulator, NanNormalAddsNoPlaneButMovesTheMassPoint) {
  QEFAccumulator qef;
  qef.AddPlane(Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(0, 0, 1));
  // The rejected plane still counts as a point: the mean of (0,0,0) and (1,1,0) is (0.5, 0.5, 0),
  // and the remaining plane z = 0 leaves x and y free.
  EXPECT_FALSE(qef.AddPlane(Eigen::Vector3d(1, 1, 0), Eigen::Vector3d(NAN, 0, 0)));
  EXPECT_EQ(qef.GetPointCount(), 2);
  const QEFSolution solution = qef.Solve(0.02);
  EXPECT_EQ(solution.rank, 1);
  EXPECT_TRUE(solution.point.isApprox(Eigen::Vector3d(0.5, 0.5, 0)));
}

TEST(QEFData, ZeroToleranceFailsOnEveryEdge) {
  // The plane x = 5 misses the unit cube, so the error must come from the tolerance itself and not
  // from a root search on a crossed edge.
  const test_fields::PlaneField far(Eigen::Vector3d(1, 0, 0), 5.0);
  try {
    QEFData(far, g_root, 0.0, QEFClampBehavior::ClampToElement);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "[QEFData] Edge calculation tolerance must be strictly positive.");
  }
}

TEST(QEFData, CornerValueOfZeroCrossesAtThatCorner) {
  // The field is 0 on the corners at x = 0 and 1 on those at x = 1. The edges along x cross only
  // if zero counts as lying on the other side from positive values.
  const test_fields::PlaneField plane(Eigen::Vector3d(1, 0, 0), 0.0);
  const QEFData data(plane, g_root, 1e-9, QEFClampBehavior::ClampToElement);
  const CubeEdgeIterable<CubeElementIds::Cube> edges;
  // The first four edges in the iteration order are the ones along x.
  for (unsigned k = 0; k < 4; ++k) {
    ASSERT_TRUE(data.edges[k].HasCrossing());
    EXPECT_EQ(data.edges[k].point.x(), 0.0);
    EXPECT_TRUE(data.edges[k].normal.isApprox(Eigen::Vector3d(1, 0, 0)));
  }
  EXPECT_FALSE(data.edges[edges.IndexOf(CubeElementIds::EdgeY10)].HasCrossing());
}

TEST(QEFData, NodeWithoutCrossingUsesTheSmallestCornerAndRankZero) {
  // The field is x + 1, between 1 and 2 over the cube, so nothing crosses. Four corners tie for
  // the smallest value, and the tie has to resolve to (0,0,0).
  const test_fields::PlaneField plane(Eigen::Vector3d(1, 0, 0), -1.0);
  const QEFData data(plane, g_root, 1e-9, QEFClampBehavior::ClampToElement);
  EXPECT_EQ(data.cube.rank, 0);
  EXPECT_EQ(data.cube.point, Eigen::Vector3d(0, 0, 0));
  const CubeFaceIterable<CubeElementIds::Cube> faces;
  // All four corners of this face have the value 2, so the expected point again shows how a tie is
  // settled.
  EXPECT_EQ(data.faces[faces.IndexOf(CubeElementIds::FaceYZ1)].point, Eigen::Vector3d(1, 0, 0));
  EXPECT_EQ(data.faces[faces.IndexOf(CubeElementIds::FaceXY1)].point, Eigen::Vector3d(0, 0, 1));
  for (const auto& edge : data.edges) {
    EXPECT_FALSE(edge.HasCrossing());
    EXPECT_EQ(edge.point, Eigen::Vector3d::Zero());
  }
}

TEST(QEFData, RankAndVertexFollowTheFeature) {
  const Eigen::Vector3d feature(0.37, 0.61, 0.45);
  const struct {
    Planes planes;
    int rank;
    // The mask keeps the coordinates that the planes determine. With the single plane x = 0.37
    // only x is compared, because y and z may lie anywhere on the plane.
    Eigen::Vector3d mask;
  } cases[] = {
      {{{Eigen::Vector3d(1, 0, 0), feature.x()}}, 1, Eigen::Vector3d(1, 0, 0)},
      {{{Eigen::Vector3d(1, 0, 0), feature.x()}, {Eigen::Vector3d(0, 1, 0), feature.y()}},
       2,
       Eigen::Vector3d(1, 1, 0)},
      {{{Eigen::Vector3d(1, 0, 0), feature.x()},
        {Eigen::Vector3d(0, 1, 0), feature.y()},
        {Eigen::Vector3d(0, 0, 1), feature.z()}},
       3,
       Eigen::Vector3d(1, 1, 1)},
  };
  const Rect<3, double> unit(Eigen::Vector3d::Zero(), Eigen::Vector3d::Ones());
  for (const auto& c : cases) {
    const test_fields::MaxOfPlanesField field(c.planes);
    const QEFData data(field, g_root, 1e-9, QEFClampBehavior::ClampToElement);
    EXPECT_EQ(data.cube.rank, c.rank);
    EXPECT_LT((data.cube.point - feature).cwiseProduct(c.mask).norm(), 1e-9) << c.rank;
    // Holds for each rank: even where the position along the surface is free, the vertex must lie
    // on the surface.
    EXPECT_LE(std::abs(field.Evaluate(data.cube.point)), 1e-9);
    for (const auto& face : data.faces) {
      EXPECT_TRUE(unit.Contains(face.point));
    }
  }
}

TEST(QEFData, ClampedVerticesStayInTheirElements) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0.52, 0.47, 0.5), 0.33);
  const CubeFaceIterable<CubeElementIds::Cube> faces;
  int nodes = 0;
  for (unsigned x = 0; x < 8; ++x) {
    for (unsigned y = 0; y < 8; ++y) {
      // Picks the level 3 node around the centre of cell (x, y, 4) in an 8 by 8 by 8 division; the
      // slice z = 0.5 to 0.625 cuts through the sphere.
      const octree::IndexStack node(Eigen::Vector3d(x + 0.5, y + 0.5, 4.5) / 8.0, 3);
      const QEFData data(sphere, node, 1e-9, QEFClampBehavior::ClampToElement);
      if (data.cube.rank == 0) {
        continue;
      }
      ++nodes;
      // Rect takes an origin and a size, not two corners, so this is the node's own cube of side
      // 1/8.
      const Rect<3, double> box(Eigen::Vector3d(x, y, 4) / 8.0, Eigen::Vector3d::Constant(0.125));
      EXPECT_TRUE(box.Contains(data.cube.point));
      EXPECT_LE(std::abs(sphere.Evaluate(data.cube.point)), 1e-6);
      for (unsigned k = 0; k < 6; ++k) {
        const CubeElement<3> face(faces[k]);
        // Flipping the two axis bits that a face spans leaves the bit of the axis across it: span
        // 3 gives 7 ^ 3 = 4, a single bit.
        const unsigned axis = CubeSpace(7u ^ face.GetSpan()).GetCoordinateIndex();
        // On that axis the face lies at the lower or upper side of the box, so clamping must keep
        // its vertex exactly in the face's plane.
        EXPECT_DOUBLE_EQ(data.faces[k].point[axis], box.GetOrigin()[axis] + face.GetPosition(axis) * 0.125);
        EXPECT_TRUE(box.Contains(data.faces[k].point));
      }
    }
  }
  // Nodes without a crossing are skipped above, so this keeps the loop from passing without having
  // checked anything.
  EXPECT_GT(nodes, 10);
}

/// Edge data with crossings on the four edges along x at x = 0.3, normals along x.
std::array<QEFEdgeData, 12> CrossingsAlongX() {
  std::array<QEFEdgeData, 12> edges;
  const CubeEdgeIterable<CubeElementIds::Cube> order;
  // Only the entries along x are filled; the remaining eight keep their default state.
  for (unsigned k = 0; k < 4; ++k) {
    const CubeElement<3> edge(order[k]);
    edges[k].point = Eigen::Vector3d(0.3, edge.GetPosition(1), edge.GetPosition(2));
    edges[k].normal = Eigen::Vector3d(1, 0, 0);
  }
  return edges;
}

TEST(QEFData, FailedSearchFallsBackToTheQefPointOrTheSmallestCorner) {
  std::array<QEFVertexData, 8> values;
  for (unsigned v = 0; v < 8; ++v) {
    // Bit 0 of the corner index is the x position. Interpolating from -0.3 to 0.7 gives the zero
    // at x = 0.3, in agreement with the edge records.
    values[v].value = (v & 1u) ? 0.7 : -0.3;
  }
  // Makes this corner the closest to zero, so a cube vertex that wrongly fell back to a corner
  // would differ from the expected point at x = 0.3.
  values[6].value = -0.01;
  // A field of NaN gives the search nothing to converge on, which forces the fallback.
  const test_fields::NanField nan_field;
  const QEFCubeData cube(nan_field, g_root, CrossingsAlongX(), values, QEFClampBehavior::ClampToElement,
                         1e-9);
  EXPECT_EQ(cube.rank, 1);
  EXPECT_TRUE(cube.point.isApprox(Eigen::Vector3d(0.3, 0.5, 0.5)));
  const QEFFaceData face(nan_field, g_root, CubeElementIds::FaceXZ0, CrossingsAlongX(), values,
                         QEFClampBehavior::ClampToElement, 1e-9);
  EXPECT_TRUE(face.point.isApprox(Eigen::Vector3d(0.3, 0, 0.5)));
  // None of the filled edges belongs to the face at x = 1, so there is no plane to solve for. Its
  // corners all hold 0.7, and the tie goes to (1,0,0).
  const QEFFaceData side(nan_field, g_root, CubeElementIds::FaceYZ1, CrossingsAlongX(), values,
                         QEFClampBehavior::ClampToElement, 1e-9);
  EXPECT_EQ(side.point, Eigen::Vector3d(1, 0, 0));
}

TEST(QEFData, FaceArgumentMustBeAFace) {
  const test_fields::PlaneField plane(Eigen::Vector3d(1, 0, 0), 0.3);
  const QEFData data(plane, g_root, 1e-9, QEFClampBehavior::ClampToElement);
  try {
    // Edges and corners come from a valid node, which leaves the face number as the only bad
    // argument.
    QEFFaceData(plane, g_root, static_cast<CubeElementIds::Face>(8), data.edges, data.vertices,
                QEFClampBehavior::ClampToElement, 1e-9);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "[CubeSpace] cannot retrieve coordinate index if dimensionality != 1.");
  }
}

TEST(TriangleProcessorFindOptimalQEFPoint, ScoresPointsInsideTheElementAndMarksReachedEdges) {
  QEFAccumulator qef;
  // The plane is x = 0.6. The candidates below have squared distances 0.01, 1 and 0.0025, and the
  // second one also lies outside the node.
  qef.AddPlane(Eigen::Vector3d(0.6, 0.5, 0.5), Eigen::Vector3d(1, 0, 0));
  const Rect<3, double> node(Eigen::Vector3d::Zero(), Eigen::Vector3d::Ones());
  TriangleProcessorFindOptimalQEFPoint processor(
      node, CubeElementIds::CubeXYZ, qef, Grid::RegularGrid<3, double>(node, Size<3, unsigned int>(4, 4, 4)));
  MHCSimplex<3> simplex;
  simplex.points[0].point = Eigen::Vector3d(0.5, 0, 0);
  simplex.points[1].point = Eigen::Vector3d(1.6, 0.5, 0.5);
  simplex.points[2].point = Eigen::Vector3d(0.65, 0.5, 1.0);
  processor.AddSimplex(simplex);
  ASSERT_TRUE(processor.GetBestPoint());
  EXPECT_EQ(*processor.GetBestPoint(), Eigen::Vector3d(0.65, 0.5, 1.0));
  const CubeEdgeIterable<CubeElementIds::Cube> edges;
  // Only (0.5, 0, 0) lies on an edge of the cube. The winning point sits in the middle of the line
  // y = 0.5 on the face z = 1 and marks none.
  EXPECT_TRUE(processor.GetTouchedEdges()[edges.IndexOf(CubeElementIds::EdgeX00)]);
  EXPECT_EQ(processor.GetTouchedEdges().count(), 1u);
}

} // namespace
