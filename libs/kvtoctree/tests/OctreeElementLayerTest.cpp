/*
 * Checks an octree layer that keeps data for cubes, faces, edges and vertices, with elements
 * shared between touching cells. Constructing the layer calculates the domain cell, Domain moves a
 * stepper there, and Expand or ExpandTo refines it. CountingCalculator stamps its call number into
 * empty slots, so the tests can see which calculation came first and how many ran.
 */
#include "kvtoctree/OctreeElementLayer.h"

#include <gtest/gtest.h>

namespace {

using namespace kvt;
using Layer = octree::OctreeElementLayer<int, int, int, int>;
using Calculator = octree::PredefinedNodeDataCalculator<int, int, int, int>;

/// Numbers every slot it fills, so that tests can tell which calculation wrote it.
class CountingCalculator : public octree::INodeDataCalculator<int, int, int, int> {
public:
  // Shared vertex, face and edge slots are filled only when empty, so the stamp of the first cell
  // to reach them survives. The cube slot belongs to one cell and is overwritten on every call.
  // Counting starts at 1.
  void CalculateNodeData(const octree::OELStepper<int, int, int, int>& i_stepper) const override {
    ++m_calls;
    for (unsigned v = 0; v < 8; ++v) {
      auto& slot = i_stepper.GetVertexData(static_cast<CubeElementIds::Vertex>(v));
      if (!slot)
        slot = m_calls;
    }
    for (const auto face : CubeFaceIterable<CubeElementIds::Cube>()) {
      auto& slot = i_stepper.GetFaceData(face);
      if (!slot)
        slot = m_calls;
    }
    for (const auto edge : CubeEdgeIterable<CubeElementIds::Cube>()) {
      auto& slot = i_stepper.GetEdgeData(edge);
      if (!slot)
        slot = m_calls;
    }
    i_stepper.GetCubeData() = m_calls;
  }
  // Mutable because the interface makes CalculateNodeData const.
  mutable int m_calls = 0;
};

octree::IndexStack Address(unsigned x, unsigned y, unsigned z, unsigned level) {
  return octree::IndexStack(Eigen::Vector3d(x + 0.5, y + 0.5, z + 0.5) / double(1u << level), level);
}

// The domain is the Vertex000 child of the root, so a cell sits one level deeper in the tree than
// in the domain.
Layer::Stepper Domain(Layer& io_layer) {
  Layer::Stepper domain = io_layer.GetStepper();
  domain.MoveToChild(CubeElementIds::Vertex000);
  return domain;
}

TEST(OctreeElementLayer, ConstructionCalculatesTheDomainCellOnly) {
  const CountingCalculator calculator;
  Layer layer(calculator);
  EXPECT_EQ(calculator.m_calls, 1);
  const Layer::Stepper domain = Domain(layer);
  EXPECT_TRUE(domain.IsLeaf());
  EXPECT_EQ(*domain.GetCubeData(), 1);
  Layer::Stepper other = layer.GetStepper();
  other.MoveToChild(CubeElementIds::Vertex111);
  // This sibling was not calculated and has no cube data, yet its Vertex000 corner is the domain's
  // Vertex111 corner and so carries stamp 1.
  EXPECT_FALSE(other.GetCubeData().has_value());
  EXPECT_EQ(*other.GetVertexData(CubeElementIds::Vertex000), 1);
}

TEST(OctreeElementLayer, NeighbouringCellsShareTheirCommonElements) {
  const CountingCalculator calculator;
  Layer layer(calculator);
  const Layer::Stepper cell = octree::ExpandTo(Domain(layer), Address(1, 1, 1, 2), calculator);
  // Level 2 within the domain plus 1 for the domain itself.
  ASSERT_EQ(cell.GetIndexStack().GetLevel(), 3u);
  Layer::Stepper diagonal(cell);
  ASSERT_TRUE(diagonal.MoveToNeighbor(CubeElementIds::Vertex111));
  // Compares addresses, not values: both cells must reach the same slot, since equal copies would
  // drift apart when one is written.
  EXPECT_EQ(&cell.GetVertexData(CubeElementIds::Vertex111),
            &diagonal.GetVertexData(CubeElementIds::Vertex000));
  Layer::Stepper right(cell);
  ASSERT_TRUE(right.MoveToNeighbor(CubeElementIds::FaceYZ1));
  EXPECT_EQ(&cell.GetFaceData(CubeElementIds::FaceYZ1), &right.GetFaceData(CubeElementIds::FaceYZ0));
  Layer::Stepper across_edge(cell);
  ASSERT_TRUE(across_edge.MoveToNeighbor(CubeElementIds::EdgeZ11));
  EXPECT_EQ(&cell.GetEdgeData(CubeElementIds::EdgeZ11), &across_edge.GetEdgeData(CubeElementIds::EdgeZ00));
  const Layer::ConstStepper read(cell);
  EXPECT_EQ(&read.GetFaceData(CubeElementIds::FaceYZ1), &cell.GetFaceData(CubeElementIds::FaceYZ1));
}

TEST(OctreeElementLayer, ExpandCalculatesExistingChildrenWithoutSplittingAgain) {
  const CountingCalculator calculator;
  Layer layer(calculator);
  Layer::Stepper domain = Domain(layer);
  domain.Expand(calculator);
  EXPECT_FALSE(domain.IsLeaf());
  // Kept to show that the second Expand leaves the existing children in place.
  const auto* children = &domain.GetNode().GetChildren();
  const int calls = calculator.m_calls;
  domain.Expand(calculator);
  EXPECT_EQ(&domain.GetNode().GetChildren(), children);
  // The eight children are calculated again although none is created.
  EXPECT_EQ(calculator.m_calls, calls + 8);
}

TEST(OctreeElementLayer, CellsCreatedForANeighbourAreLeavesUntilCalculated) {
  const CountingCalculator calculator;
  Layer layer(calculator);
  Domain(layer).Expand(calculator);
  Layer::Stepper upper = layer.GetStepper();
  upper.MoveToChild(CubeElementIds::Vertex001);
  // The node has children, needed for elements shared with the refined domain, but the stepper
  // still reports a leaf because leaf state in the layer follows calculation, not the presence of
  // child nodes.
  EXPECT_FALSE(upper.GetNode().IsLeaf());
  EXPECT_TRUE(upper.IsLeaf());
}

TEST(OctreeElementLayer, PredefinedCalculatorKeepsComputedSlotsWhenAsked) {
  const Calculator keep({}, {}, {}, 5, 1);
  Layer layer(keep);
  Layer::Stepper domain = Domain(layer);
  const Calculator overwrite({}, {}, {}, 9, 0);
  keep.CalculateNodeData(domain);
  EXPECT_EQ(*domain.GetCubeData(), 5);
  // The last argument 0 makes this calculator replace the 5 already stored in the cube slot.
  overwrite.CalculateNodeData(domain);
  EXPECT_EQ(*domain.GetCubeData(), 9);
}

} // namespace
