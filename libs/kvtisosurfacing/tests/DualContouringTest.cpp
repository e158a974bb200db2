/*
 * Extracts triangle meshes from sphere and plane fields whose surfaces are known exactly, and
 * checks the meshes by closure, volume, distance, winding and triangle counts instead of stored
 * vertex lists. The later tests take the steps beneath the extraction one at a time: the rule that
 * splits octree cells, the mapping of a region to the unit cube, multilinear interpolation, and
 * the geometric helpers for cell faces, edges and intersections. Error cases compare the full
 * message text, so rewording a message in the library breaks them.
 */
#include "kvtisosurfacing/DualContouring.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "TestFields.h"
#include "kvtisosurfacing/CalculateTransformToUnitCube.h"
#include "kvtisosurfacing/DualContouringHelpers.h"
#include "kvtisosurfacing/MultilinearInterpolationScalarField.h"
#include "kvtisosurfacing/SubdivisionCriterionTrilinearInterpolationError.h"

namespace {

using namespace kvt;
using Isosurfacing::DualContouring;
namespace dc = Isosurfacing::dc_helpers;

// The second argument of Rect is a size, not the opposite corner; for the unit cube the two happen
// to be equal.
const Rect<3, double> g_unit(Eigen::Vector3d::Zero(), Eigen::Vector3d::Ones());

// The sphere spans x -0.5..0.7, y -0.8..0.4 and z -0.55..0.65. It therefore stays inside the
// region [-1, 1] on each axis, which is what makes a closed mesh a fair demand.
TEST(DualContouring, SphereIsClosedWithOutwardNormals) {
  const Eigen::Vector3d centre(0.1, -0.2, 0.05);
  const test_fields::SphereField sphere(centre, 0.6);
  const Rect<3, double> region(Eigen::Vector3d(-1, -1, -1), Eigen::Vector3d(2, 2, 2));
  // Equal limits give a uniform tree with 16 cells per axis. The second row allows levels 2 to 6,
  // so that cells of different size can meet and the polygons between them must still close
  // without cracks.
  for (const auto& [minimum, maximum, error] :
       {std::make_tuple(4u, 4u, 1.0), std::make_tuple(2u, 6u, 2e-4)}) {
    const SimplexMesh<2, 3, float> mesh = DualContouring(sphere, region, minimum, maximum, error);
    ASSERT_GT(mesh.GetNumberOfTriangles(), 50u);
    EXPECT_TRUE(test_fields::IsClosedAndConsistent(mesh)) << minimum << " " << maximum;
    const double volume = test_fields::EnclosedVolume(mesh);
    EXPECT_NEAR(volume, 4.0 / 3.0 * M_PI * 0.6 * 0.6 * 0.6, 0.05) << minimum << " " << maximum;
    for (std::size_t v = 0; v < mesh.GetNumberOfVertices(); ++v) {
      // The tolerance is a little over half the width of a level-4 cell, which is about 2 / 16 =
      // 0.125.
      EXPECT_NEAR((mesh.GetVertices()[v].cast<double>() - centre).norm(), 0.6, 0.07);
    }
  }
}

TEST(DualContouring, PlaneIsCutAtTheRegionAndFacesPositiveSide) {
  const test_fields::PlaneField plane(Eigen::Vector3d(1, 0, 0), 0.3);
  // The maximum level of 8 leaves room for refinement, so the exact triangle count below shows
  // that the error bound, not the level limit, keeps the tree at level 3.
  const SimplexMesh<2, 3, float> mesh = DualContouring(plane, g_unit, 3, 8, 1e-9);
  ASSERT_GT(mesh.GetNumberOfTriangles(), 0u);
  for (std::size_t v = 0; v < mesh.GetNumberOfVertices(); ++v) {
    EXPECT_NEAR(mesh.GetVertices()[v].x(), 0.3, 1e-5);
  }
  for (std::size_t t = 0; t < mesh.GetNumberOfTriangles(); ++t) {
    const auto& tri = mesh.GetTriangles()[t];
    // The right-hand normal must point to growing x, the positive side of the plane. The strict
    // comparison also rejects triangles without area.
    const Eigen::Vector3f n = (mesh.GetVertices()[tri[1]] - mesh.GetVertices()[tri[0]])
                                  .cross(mesh.GetVertices()[tri[2]] - mesh.GetVertices()[tri[0]]);
    EXPECT_GT(n.x(), 0.0f);
  }
  // A plane is trilinear: no cell beyond level 3, so 7 x 7 inner edges give 2 triangles each.
  EXPECT_EQ(mesh.GetNumberOfTriangles(), 2u * 7u * 7u);
}

// An unsplit root has no inner edge with four cells around it, so nothing can be emitted even
// though the sphere lies wholly inside the region. The second sphere is far outside, which leaves
// the field with one sign over the whole region.
TEST(DualContouring, RootLevelOnlyOrNoSignChangeGivesEmptyMesh) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0.5, 0.5, 0.5), 0.3);
  EXPECT_EQ(DualContouring(sphere, g_unit, 0, 0, 1e-6).GetNumberOfVertices(), 0u);
  const test_fields::SphereField far(Eigen::Vector3d(5, 5, 5), 0.3);
  const SimplexMesh<2, 3, float> mesh = DualContouring(far, g_unit, 3, 3, 1e-6);
  EXPECT_EQ(mesh.GetNumberOfVertices(), 0u);
  EXPECT_EQ(mesh.GetNumberOfTriangles(), 0u);
}

TEST(DualContouring, ReportsLevelErrorsWithTheirMessages) {
  const test_fields::PlaneField plane(Eigen::Vector3d(1, 0, 0), 0.3);
  // In the first row both levels are too large and the minimum is the one reported, so the order
  // of the checks matters. The run of blanks in the third message is part of the expected text.
  const std::tuple<unsigned, unsigned, std::string> cases[] = {
      {33, 40, "[SubdivisionCriterionTrilinearInterpolationError] The minimum level is too large"},
      {3, 33, "[SubdivisionCriterionTrilinearInterpolationError] The maximum level is too large"},
      {5, 4,
       "[SubdivisionCriterionTrilinearInterpolationError] The minimum level may not be higher than the       "
       "    "
       "maximum level"}};
  for (const auto& [minimum, maximum, message] : cases) {
    try {
      DualContouring(plane, g_unit, minimum, maximum, 1e-3);
      ADD_FAILURE() << message;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

// Splitting a leaf replaces it by eight, so a uniform tree of level n has 8^n leaves; 512 below
// means level 3.
unsigned CountLeaves(const octree::Node<CornerValues>& i_node) {
  if (i_node.IsLeaf()) {
    return 1;
  }
  unsigned count = 0;
  for (const auto& child : i_node.GetChildren()) {
    count += CountLeaves(child);
  }
  return count;
}

TEST(SubdivisionCriterionTrilinearInterpolationError, SplitsByLevelLimitsAndInterpolationError) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0.5, 0.5, 0.5), 0.3);
  const test_fields::PlaneField plane(Eigen::Vector3d(1, 0, 0), 0.3);
  const std::tuple<const IScalarField<3>*, unsigned, unsigned, double, unsigned> cases[] = {
      {&sphere, 1, 3, -1.0, 512}, // a negative bound splits everything down to the maximum level
      {&sphere, 2, 2, 1.0, 64},   // equal limits give a uniform tree
      {&plane, 2, 6, 1e-9, 64},   // a trilinear field is never split beyond the minimum level
  };
  for (const auto& [field, minimum, maximum, error, leaves] : cases) {
    const octree::SubdivisionCriterionTrilinearInterpolationError<CornerValueStepper> criterion(
        *field, minimum, maximum, error);
    EXPECT_EQ(CountLeaves(SampleFieldToOctree(*field, criterion).GetRoot()), leaves);
  }
  const octree::SubdivisionCriterionTrilinearInterpolationError<CornerValueStepper> adaptive(sphere, 1, 5,
                                                                                             1e-2);
  const unsigned adaptive_leaves = CountLeaves(SampleFieldToOctree(sphere, adaptive).GetRoot());
  // A uniform tree has 8^2 = 64 leaves at level 2 and 8^5 = 32768 at level 5. A count strictly
  // between them shows that the tree went deeper than level 2 but did not split everywhere down to
  // its maximum.
  EXPECT_GT(adaptive_leaves, 64u);
  EXPECT_LT(adaptive_leaves, 32768u);
}

// The cube takes the longest side, 2, enlarged to 2.0002, and keeps the centre (1, 0.5, 0.5). Its
// lower corner is thus 1 - 1.0001 = -0.0001 in x and 0.5 - 1.0001 = -0.5001 in y and z.
TEST(CalculateTransformToUnitCube, SamplingCubeIsCentredAndSlightlyLarger) {
  const AffineTransform<double> to_unit =
      CalculateTransformToUnitCube(Rect<3, double>(Eigen::Vector3d::Zero(), Eigen::Vector3d(2, 1, 1)));
  const AffineTransform<double> to_world = to_unit.GetInverse();
  EXPECT_TRUE(
      to_world.TransformPoint(Eigen::Vector3d::Zero()).isApprox(Eigen::Vector3d(-0.0001, -0.5001, -0.5001)));
  EXPECT_NEAR(to_world.TransformVector(Eigen::Vector3d(1, 0, 0)).x(), 2.0002, 1e-12);
  // One side longer than zero is enough to give the cube a size. With all sides zero the transform
  // has no inverse, and an empty region is reported separately by another exception type.
  EXPECT_NO_THROW(
      CalculateTransformToUnitCube(Rect<3, double>(Eigen::Vector3d::Zero(), Eigen::Vector3d(1, 0, 0))));
  try {
    CalculateTransformToUnitCube(Rect<3, double>(Eigen::Vector3d::Zero(), Eigen::Vector3d::Zero()));
    FAIL();
  } catch (const std::domain_error& e) {
    EXPECT_STREQ(e.what(), "AffineTransform: attempt to get inverse of non-invertible transform");
  }
  try {
    CalculateTransformToUnitCube(Rect<3, double>::CreateEmpty());
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "[CalculateTransformToUnitCube] the given region of interest may not be empty.");
  }
}

TEST(MultilinearInterpolationScalarField, CentreValueAndGradient) {
  // The values equal x + 2y + 4z at the corners, so the centre gives their mean, 28 / 8 = 3.5, and
  // the gradient is (1, 2, 4). The last check lies outside the cube and expects linear
  // extrapolation; clamping would give 1.
  const MultilinearInterpolationScalarField<3> field({0, 1, 2, 3, 4, 5, 6, 7});
  const auto result = field.EvaluateWithGradient(Eigen::Vector3d(0.5, 0.5, 0.5));
  EXPECT_DOUBLE_EQ(result.evaluation, 3.5);
  EXPECT_DOUBLE_EQ(field.Evaluate(Eigen::Vector3d(0.5, 0.5, 0.5)), 3.5);
  EXPECT_TRUE(result.gradient.isApprox(Eigen::Vector3d(1, 2, 4)));
  EXPECT_DOUBLE_EQ(field.Evaluate(Eigen::Vector3d(2, 0, 0)), 2.0);
}

TEST(DcHelpers, SignFlipCountsZeroAsPositive) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::tuple<double, double, bool> cases[] = {{-1, 0, true}, {0, -1, true}, {0, 0, false},
                                                    {0, 2, false}, {-1, 2, true}, {nan, -1, false}};
  for (const auto& [p, q, flips] : cases) {
    EXPECT_EQ(dc::EdgeHasSignFlip(p, q), flips) << p << " " << q;
  }
}

// The face is named as seen from the first cell. Cells 000 and 100 differ in x and the first is
// the lower one, so it touches its neighbour with its upper x face, FaceYZ1. Swapping the
// arguments changes the side.
TEST(DcHelpers, CommonFaceOfNeighbouringCells) {
  EXPECT_EQ(dc::CalculateCommonFace(CubeElementIds::Vertex000, CubeElementIds::Vertex100),
            CubeElementIds::FaceYZ1);
  EXPECT_EQ(dc::CalculateCommonFace(CubeElementIds::Vertex110, CubeElementIds::Vertex100),
            CubeElementIds::FaceXZ0);
  EXPECT_EQ(dc::CalculateCommonFace(CubeElementIds::Vertex011, CubeElementIds::Vertex010),
            CubeElementIds::FaceXY0);
  // These cells differ in two axes and share only an edge, so there is no common face to return.
  try {
    dc::CalculateCommonFace(CubeElementIds::Vertex000, CubeElementIds::Vertex110);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "[CubeSpace] Cannot return space as orientation.");
  }
}

TEST(DcHelpers, SegmentBoxTestsAreClosed) {
  const Rect<3, double> box(Eigen::Vector3d::Zero(), Eigen::Vector3d::Ones());
  EXPECT_TRUE(dc::SegmentIntersectsBox({Eigen::Vector3d(1, 1, 1), Eigen::Vector3d(1, 1, 1)}, box));
  EXPECT_FALSE(dc::SegmentIntersectsBox({Eigen::Vector3d(1, 1, 1.1), Eigen::Vector3d(1, 1, 1.1)}, box));
  // This segment touches the box only at (1, 1, 1). The next one has x + y = 2.1 along its length,
  // while the box reaches at most 2.
  EXPECT_TRUE(dc::SegmentIntersectsBox({Eigen::Vector3d(2, 0, 1), Eigen::Vector3d(0, 2, 1)}, box));
  EXPECT_FALSE(dc::SegmentIntersectsBox({Eigen::Vector3d(2.1, 0, 1), Eigen::Vector3d(0, 2.1, 1)}, box));
  EXPECT_TRUE(dc::SegmentIntersectsBox({Eigen::Vector3d(0.5, 0.5, -1), Eigen::Vector3d(0.5, 0.5, 2)}, box));
  const dc::Triangle triangle{Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(1, 0, 0), Eigen::Vector3d(0, 1, 0)};
  EXPECT_TRUE(
      dc::SegmentIntersectsTriangle({Eigen::Vector3d(0.2, 0.2, -1), Eigen::Vector3d(0.2, 0.2, 0)}, triangle));
  EXPECT_FALSE(dc::SegmentIntersectsTriangle({Eigen::Vector3d(0.2, 0.2, -1), Eigen::Vector3d(0.2, 0.2, -0.1)},
                                             triangle));
  const double h = 1.0 / 1024.0;
  const dc::Triangle tiny{Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(h, 0, 0), Eigen::Vector3d(0, h, 0)};
  // The segment pierces the interior at (h/4, h/4, 0), yet the expected answer is no hit: the test
  // pins that a triangle with legs of 1/1024 does not count.
  EXPECT_FALSE(dc::SegmentIntersectsTriangle(
      {Eigen::Vector3d(h / 4, h / 4, -h), Eigen::Vector3d(h / 4, h / 4, h)}, tiny));
}

TEST(DcHelpers, EdgeSegmentRunsAlongTheEdgeAxis) {
  // EdgeY11 runs along y at the upper x and upper z side: x = 1 + 0.5, z = 3 + 0.5, y from 2 to
  // 2.5. These numbers are exact in binary, which permits the equality checks.
  const auto segment = dc::CalculateEdgeSegment(
      Rect<3, double>(Eigen::Vector3d(1, 2, 3), Eigen::Vector3d(0.5, 0.5, 0.5)), CubeElementIds::EdgeY11);
  EXPECT_EQ(segment.first, Eigen::Vector3d(1.5, 2, 3.5));
  EXPECT_EQ(segment.second, Eigen::Vector3d(1.5, 2.5, 3.5));
}

} // namespace
