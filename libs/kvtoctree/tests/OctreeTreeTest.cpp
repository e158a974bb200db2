/*
 * Checks the octree from its nodes up to the walks built on it: steppers, pre-order iteration,
 * subdivision and distance-ordered traversal. Payloads encode where a node came from, so a list of
 * integers is enough to verify a visiting order. MakeTree and PreOrder supply the usual tree and
 * walk; small strategy classes steer iteration and refinement. Several tests also check where a
 * stepper stands after a refused move, since that differs between moves.
 */
#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "kvtoctree/DistanceOrderedTraversal.h"
#include "kvtoctree/ITreeElementVisitor.h"
#include "kvtoctree/SquaredDistanceToPoint.h"
#include "kvtoctree/SubdivideTree.h"
#include "kvtoctree/Tree.h"
#include "kvtoctree/TreeIterable.h"

namespace {

using kvt::octree::IndexStack;
using Tree = kvt::octree::Tree<int>;
using MutableStepper = kvt::octree::Stepper<Tree::NodeType>;
using ConstStepper = kvt::octree::Stepper<const Tree::NodeType>;
using V = kvt::CubeElementIds::Vertex;

// Adds the vertex number to the base, so 25 means vertex 5 of the split made with base 20.
std::array<int, 8> Payloads(int i_base) {
  std::array<int, 8> data;
  for (int v = 0; v < 8; ++v)
    data[v] = i_base + v;
  return data;
}

// Root 0; children 10..17; child 2 split into 20..27.
Tree MakeTree() {
  Tree tree(0);
  tree.GetRoot().Subdivide(Payloads(10));
  // The root must be split first, because GetChildren throws on a leaf.
  tree.GetRoot().GetChildren()[2].Subdivide(Payloads(20));
  return tree;
}

// Takes the tree as const, so the walk uses read-only steppers. The strategy is shared by the
// iterable and its iterators, which lets callers pass a temporary.
std::vector<int> PreOrder(const Tree& i_tree,
                          std::shared_ptr<const kvt::octree::IIteratorStrategy<ConstStepper>> i_strategy) {
  std::vector<int> order;
  const kvt::octree::TreeIterable<ConstStepper> iterable(i_tree.GetStepper(), std::move(i_strategy));
  // The reference points at the stepper inside the iterator, which the next increment moves, so
  // the payload is read at once.
  for (const auto& stepper : iterable)
    order.push_back(stepper.GetNode().GetData());
  return order;
}

TEST(OctreeTree, SingleLeafTreeRefusesEveryMove) {
  Tree tree(5);
  auto stepper = tree.GetStepper();
  EXPECT_FALSE(stepper.MoveToChild(V(0)));
  EXPECT_FALSE(stepper.MoveToNextSibling());
  // With neither a child nor a next subtree, the first increment ends the iteration, which is why
  // the walk below yields the root alone.
  EXPECT_FALSE(stepper.MoveToNextSubtree());
  EXPECT_EQ(PreOrder(tree, std::make_shared<kvt::octree::IteratorStrategyAlwaysTrue<ConstStepper>>()),
            std::vector<int>{5});
  try {
    tree.GetRoot().GetChildren();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Tried to get the children of a leaf node");
  }
}

TEST(OctreeTree, PreOrderVisitsChildrenInVertexOrderDepthFirst) {
  const Tree tree = MakeTree();
  // After 12 come its children 20 to 27, then the walk climbs back up to 13.
  EXPECT_EQ(PreOrder(tree, std::make_shared<kvt::octree::IteratorStrategyAlwaysTrue<ConstStepper>>()),
            (std::vector<int>{0, 10, 11, 12, 20, 21, 22, 23, 24, 25, 26, 27, 13, 14, 15, 16, 17}));
}

// Listing a payload also hides its descendants, since TreeIterator goes from a rejected node to
// the next subtree without trying its children.
class RejectPayloads : public kvt::octree::IIteratorStrategy<ConstStepper> {
public:
  explicit RejectPayloads(std::vector<int> i_rejected) : m_rejected(std::move(i_rejected)) {}
  bool Accept(const ConstStepper& i_stepper) const override {
    return std::find(m_rejected.begin(), m_rejected.end(), i_stepper.GetNode().GetData()) == m_rejected.end();
  }

private:
  std::vector<int> m_rejected;
};

TEST(OctreeTree, RejectedNodePrunesItsSubtreeAndRejectedStartGivesEmptyIteration) {
  const Tree tree = MakeTree();
  // Rejecting 12 also removes 20 to 27. Rejecting 17, the last node, covers the case where the
  // skipping loop runs out of subtrees and must end the iteration itself.
  EXPECT_EQ(PreOrder(tree, std::make_shared<RejectPayloads>(std::vector<int>{12, 17})),
            (std::vector<int>{0, 10, 11, 13, 14, 15, 16}));
  const kvt::octree::TreeIterable<ConstStepper> iterable(
      tree.GetStepper(), std::make_shared<RejectPayloads>(std::vector<int>{0}));
  // A rejected start marks the iterator as ended in its constructor, so begin equals end before
  // any step.
  EXPECT_FALSE(iterable.begin() != iterable.end());
}

TEST(OctreeTree, SiblingMovesStopAtTheLastChild) {
  Tree tree = MakeTree();
  auto stepper = tree.GetStepper();
  ASSERT_TRUE(stepper.MoveToChild(V(3)));
  ASSERT_TRUE(stepper.MoveToNextSibling());
  EXPECT_EQ(stepper.GetNode().GetData(), 14);
  EXPECT_EQ(stepper.GetIndexStack().GetIndexBottom(), V(4));
  ASSERT_TRUE(stepper.MoveToParent(1));
  ASSERT_TRUE(stepper.MoveToChild(V(7)));
  // Vertex 7 is the last child, and unlike MoveToNextSubtree this move never climbs; a refusal
  // leaves the stepper where it was.
  EXPECT_FALSE(stepper.MoveToNextSibling());
  EXPECT_EQ(stepper.GetNode().GetData(), 17);
  // The stepper is at level 1, so two levels up is refused as a whole, with no partial climb to
  // the root. Zero levels counts as success.
  EXPECT_FALSE(stepper.MoveToParent(2));
  EXPECT_EQ(stepper.GetNode().GetData(), 17);
  EXPECT_TRUE(stepper.MoveToParent(0));
}

TEST(OctreeTree, NeighbourMovesStopAtTheCubeBoundaryAndOnCoarserLeaves) {
  Tree tree(0);
  tree.GetRoot().Subdivide(Payloads(10));
  tree.GetRoot().GetChildren()[0].Subdivide(Payloads(20));
  tree.GetRoot().GetChildren()[0].GetChildren()[1].Subdivide(Payloads(30));
  auto stepper = tree.GetStepper();
  // Level 3 cell at the upper x side of child 1 of child 0: its +x neighbour lies in root child 1, a leaf.
  ASSERT_TRUE(stepper.MoveToDescendant(IndexStack(Eigen::Vector3d(0.45, 0.1, 0.1), 3)));
  // x 0.45 * 8 = 3.6 gives cell 3, bits 0, 1, 1, while y and z give 0. The path is child 0, child
  // 1, child 1, hence payload 31.
  EXPECT_EQ(stepper.GetNode().GetData(), 31);
  // The neighbour has no node at level 3, so the stepper ends on the coarser leaf 11 and returns
  // false. A false result therefore does not mean that the stepper stayed in place; the level
  // tells the cases apart.
  EXPECT_FALSE(stepper.MoveToNeighbor(kvt::CubeElementIds::FaceYZ1));
  EXPECT_EQ(stepper.GetNode().GetData(), 11);
  EXPECT_EQ(stepper.GetIndexStack().GetLevel(), 1u);
  // At the upper x boundary of the cube nothing moves.
  EXPECT_FALSE(stepper.MoveToNeighbor(kvt::CubeElementIds::FaceYZ1));
  EXPECT_EQ(stepper.GetNode().GetData(), 11);
  EXPECT_TRUE(stepper.MoveToNeighbor(kvt::CubeElementIds::FaceYZ0));
  EXPECT_EQ(stepper.GetNode().GetData(), 10);
  // Crosses on all three axes at once, from child 0 to child 7.
  EXPECT_TRUE(stepper.MoveToNeighbor(kvt::CubeElementIds::Vertex111));
  EXPECT_EQ(stepper.GetNode().GetData(), 17);
}

TEST(OctreeTree, SubdivideReplacesTheWholeSubtreeAndCopiesAreDeep) {
  Tree tree = MakeTree();
  // Copied before the second split, so any node shared between the trees would show up in the
  // checks on the copy.
  const Tree copy = tree;
  tree.GetRoot().Subdivide(Payloads(40));
  // The node that held 12 and the children 20 to 27 is now a leaf with payload 42.
  EXPECT_TRUE(tree.GetRoot().GetChildren()[2].IsLeaf());
  EXPECT_EQ(tree.GetRoot().GetChildren()[2].GetData(), 42);
  EXPECT_FALSE(copy.GetRoot().GetChildren()[2].IsLeaf());
  EXPECT_EQ(copy.GetRoot().GetChildren()[2].GetChildren()[5].GetData(), 25);
}

TEST(OctreeTree, ReadOnlyConversionKeepsPathAndAddress) {
  Tree tree = MakeTree();
  MutableStepper stepper = tree.GetStepper();
  ASSERT_TRUE(stepper.MoveToChild(V(2)));
  ASSERT_TRUE(stepper.MoveToChild(V(6)));
  // Converts to a read-only stepper with its own position, so the moves below leave the original
  // on 26.
  ConstStepper read_only = stepper;
  EXPECT_EQ(read_only.GetNode().GetData(), 26);
  EXPECT_EQ(read_only.GetIndexStack(), stepper.GetIndexStack());
  ASSERT_TRUE(read_only.MoveToNextSubtree());
  EXPECT_EQ(read_only.GetNode().GetData(), 27);
  // 27 is the last child of 12, so the next subtree is found one level up, at 13.
  ASSERT_TRUE(read_only.MoveToNextSubtree());
  EXPECT_EQ(read_only.GetNode().GetData(), 13);
  EXPECT_EQ(stepper.GetNode().GetData(), 26);
}

// Accepts only nodes above the given level whose last step was vertex 0, so at most one node per
// level is split. The root passes too, as its bottom index reads 0.
class SplitAboveLevel : public kvt::octree::ISubdivisionCriterion<MutableStepper> {
public:
  explicit SplitAboveLevel(unsigned i_level) : m_level(i_level) {}
  bool ShouldSubdivide(const MutableStepper& i_stepper) const override {
    ++m_calls;
    return i_stepper.GetIndexStack().GetLevel() < m_level && i_stepper.GetIndexStack().GetIndexBottom() == 0;
  }
  // Counts the nodes asked about, whether split or not.
  mutable int m_calls = 0;

private:
  unsigned m_level;
};

class LevelPayloads : public kvt::octree::ISubdivisionStrategy<MutableStepper> {
public:
  std::array<int, 8> CalculateChildrenData(const MutableStepper& i_stepper) const override {
    // The payload is ten times the child's level plus its vertex number.
    return Payloads(10 * static_cast<int>(i_stepper.GetIndexStack().GetLevel() + 1));
  }
};

TEST(SubdivideTree, RefinesDepthFirstAndCountsSplits) {
  Tree single(1);
  SplitAboveLevel never(0);
  EXPECT_EQ(kvt::octree::SubdivideTree(single.GetStepper(), never, LevelPayloads()), 0u);
  // Even a refused root is asked about once.
  EXPECT_EQ(never.m_calls, 1);

  Tree tree(1);
  SplitAboveLevel criterion(3);
  EXPECT_EQ(kvt::octree::SubdivideTree(tree.GetStepper(), criterion, LevelPayloads()), 3u);
  // Root, then its child 0, then that node's child 0 are split; 1 + 3 * 8 leaves and inner nodes asked.
  EXPECT_EQ(criterion.m_calls, 1 + 8 + 8 + 8);
  // Vertex 3 at level 3 gives 10 * 3 + 3.
  EXPECT_EQ(tree.GetRoot().GetChildren()[0].GetChildren()[0].GetChildren()[3].GetData(), 33);
}

TEST(DistanceOrderedTraversal, VisitsNodesInIncreasingMetricAndPrunesOnLoweredMaximum) {
  Tree tree(0);
  tree.GetRoot().Subdivide(Payloads(10));
  // The point lies inside child 0, so the root and child 0 both have metric 0.
  auto metric = std::make_shared<const kvt::octree::SquaredDistanceToPoint>(Eigen::Vector3d(0.1, 0.1, 0.1));
  // An infinite maximum prunes nothing, so all nine nodes are visited.
  kvt::octree::DistanceOrderedTraversal<ConstStepper> traversal(
      static_cast<const Tree&>(tree).GetStepper(), metric, std::numeric_limits<double>::infinity());
  std::vector<int> order;
  std::vector<double> metrics;
  for (; traversal != traversal.end(); ++traversal) {
    order.push_back((*traversal).GetNode().GetData());
    metrics.push_back(traversal.GetFrontMetric());
  }
  ASSERT_EQ(order.size(), 9u);
  // The root shares its metric with child 0 but must come first, since children are queued only
  // when their parent is expanded.
  EXPECT_EQ(order[0], 0);
  EXPECT_EQ(order[1], 10);
  EXPECT_TRUE(std::is_sorted(metrics.begin(), metrics.end()));
  // Child 7 differs from the point on all three axes: 3 * 0.4 * 0.4 = 0.48, against 0.32 or less
  // for the others.
  EXPECT_EQ(order.back(), 17);

  kvt::octree::DistanceOrderedTraversal<ConstStepper> pruned(static_cast<const Tree&>(tree).GetStepper(),
                                                             metric, 1.0);
  ++pruned; // root expanded
  // By now the children are queued under the old maximum of 1.0, so this checks that lowering it
  // also affects entries already waiting.
  pruned.SetMaximumDistanceMetric(0.1);
  int visited = 0;
  for (; pruned != pruned.end(); ++pruned)
    ++visited;
  // Child 0 (metric 0), then the new front (metric 0.16, beyond the maximum), which the next step drops.
  EXPECT_EQ(visited, 2);
}

TEST(DistanceOrderedTraversal, RejectsNullMetricAndRaisingTheMaximum) {
  const Tree tree(0);
  try {
    kvt::octree::DistanceOrderedTraversal<ConstStepper> traversal(tree.GetStepper(), nullptr, 1.0);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "ip_distance_metric cannot be a null pointer");
  }
  // The point is 1 away from the unit cube, so the start node's metric of 1 is already beyond the
  // maximum of 0.5.
  kvt::octree::DistanceOrderedTraversal<ConstStepper> traversal(
      tree.GetStepper(),
      std::make_shared<const kvt::octree::SquaredDistanceToPoint>(Eigen::Vector3d(2, 0, 0)), 0.5);
  try {
    // An equal value is refused as well; the maximum may only shrink.
    traversal.SetMaximumDistanceMetric(0.5);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "The current maximum distance metric is already smaller than or equal to the "
                           "given maximum distance metric.");
  }
  // The start node is visited whatever its metric; the next step ends the walk.
  EXPECT_TRUE(traversal != traversal.end());
  ++traversal;
  EXPECT_FALSE(traversal != traversal.end());
}

// Counts what a traversal reports; shows the visitor interface can be implemented over read-only steppers.
class CountingVisitor : public kvt::octree::ITreeElementVisitor<ConstStepper> {
public:
  void VisitCell(const ConstStepper&) override { ++cells; }
  void VisitFace(const std::array<ConstStepper, 8>&, const std::array<kvt::CubeElementIds::Vertex, 2>&,
                 kvt::CubeSpaceIds::Orientation) override {
    ++faces;
  }
  void VisitEdge(const std::array<ConstStepper, 8>&, const std::array<kvt::CubeElementIds::Vertex, 4>&,
                 kvt::CubeSpaceIds::Orientation) override {
    ++edges;
  }
  void VisitVertex(const std::array<ConstStepper, 8>&) override { ++vertices; }
  int cells = 0, faces = 0, edges = 0, vertices = 0;
};

TEST(OctreeTree, VisitorReceivesCellsThroughItsInterface) {
  const Tree tree = MakeTree();
  CountingVisitor visitor;
  // Calling through the base reference shows that the overrides are reached by virtual dispatch.
  kvt::octree::ITreeElementVisitor<ConstStepper>& as_interface = visitor;
  const kvt::octree::TreeIterable<ConstStepper> iterable(
      tree.GetStepper(), std::make_shared<kvt::octree::IteratorStrategyAlwaysTrue<ConstStepper>>());
  for (const auto& stepper : iterable) {
    if (stepper.GetNode().IsLeaf())
      as_interface.VisitCell(stepper);
  }
  // The tree has 1 + 8 + 8 = 17 nodes, and the root and child 2 are not leaves.
  EXPECT_EQ(visitor.cells, 15);
}

} // namespace
