/*
 * Checks how an element layer built around a seed point answers queries at its limits: slots that
 * were never filled, ties between diagonals, and a tree of a single cell. The tests walk the layer
 * with steppers, which start one level above the domain; the domain itself is child 000.
 */
#include "kvtisosurfacing/QEFElementLayer.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "TestFields.h"
#include "kvtisosurfacing/CreateQEFOctree.h"

namespace {

using namespace kvt;
using namespace kvt::Isosurfacing;

TEST(QEFElementLayer, SlotsWithoutRecordsGiveNanValuesAndRefusePoints) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0.5, 0.5, 0.5), 0.3);
  const QEFElementLayer layer = CreateQEFOctree(sphere, Eigen::Vector3d(0.8, 0.5, 0.5), 2, 1e-9);
  // Child 111 lies outside the domain, so its slot has no records. Reading a corner value there
  // yields NaN, whereas asking for a vertex throws.
  ConstQEFLayerStepper untouched = layer.GetStepper();
  untouched.MoveToChild(CubeElementIds::Vertex111);
  EXPECT_TRUE(std::isnan(GetCornerEvaluation(untouched, CubeElementIds::Vertex000)));
  EXPECT_THROW(CalculateCubeVertex(untouched), std::logic_error);
  EXPECT_THROW(CalculateFaceVertex(untouched, CubeElementIds::FaceXY0), std::logic_error);
  EXPECT_THROW(CalculateEdgeVertex(untouched, CubeElementIds::EdgeX00), std::logic_error);
  // An element whose owning cell lies beyond the root is refused rather than read from another slot.
  try {
    GetCornerEvaluation(untouched, CubeElementIds::Vertex111);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "[OctreeElementLayer] The cell owning the element does not exist");
  }
}

TEST(QEFElementLayer, EqualWeightsAndDiagonalsSplitAlongOneThree) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0.5, 0.5, 0.5), 0.3);
  const QEFElementLayer layer = CreateQEFOctree(sphere, Eigen::Vector3d(0.8, 0.5, 0.5), 2, 1e-9);
  const ConstQEFLayerStepper root = layer.GetStepper();
  // Using the same cell four times makes the weights equal, and the unit square has two diagonals
  // of length √2. Nothing favours either split, so the result must be the fixed index 0.
  const std::array<ConstQEFLayerStepper, 4> cells{root, root, root, root};
  const std::array<Eigen::Vector3d, 4> square{Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(1, 0, 0),
                                              Eigen::Vector3d(1, 1, 0), Eigen::Vector3d(0, 1, 0)};
  EXPECT_EQ(GetTriangulationStartIndex(cells, square), 0u);
}

TEST(QEFElementLayer, LevelZeroComputesTheWholeCubeAsOneCellAndGivesNoTriangles) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0.5, 0.5, 0.5), 0.3);
  const QEFElementLayer layer = CreateQEFOctree(sphere, Eigen::Vector3d(0.8, 0.5, 0.5), 0, 1e-9);
  ConstQEFLayerStepper domain = layer.GetStepper();
  domain.MoveToChild(CubeElementIds::Vertex000);
  // The record is an optional within an optional, and both levels must hold a value for the cell
  // to count as computed.
  ASSERT_TRUE(domain.GetCubeData().has_value() && domain.GetCubeData()->has_value());
  EXPECT_TRUE(domain.IsLeaf());
  // All eight corners lie about 0.87 from the centre, outside the radius 0.3. No edge of the
  // single cell changes sign, so there is nothing to build a triangle around.
  EXPECT_EQ(ContourTree(layer, AffineTransform<double>()).GetNumberOfTriangles(), 0u);
}

} // namespace
