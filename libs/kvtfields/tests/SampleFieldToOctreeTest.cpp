/*
 * Samples a field at the cell corners of an octree over the unit cube and checks the stored
 * values, then the functions that place surface vertices in a cell. A subdivision criterion sets
 * the depth, and the field supplies each expected corner value. Corners and children are numbered
 * alike, with bits 0, 1 and 2 standing for x, y and z. With the default field the zero surface is
 * the plane x = 0.3, which makes the vertex positions easy to work out.
 */
#include "kvtfields/SampleFieldToOctree.h"

#include <gtest/gtest.h>

#include "kvtfields/Clonable.h"

namespace {

using namespace kvt;

/// x - 0.3 + 0.1 y z: affine in x, with a bilinear term so that children differ from interpolation.
class TestField : public Clonable<IScalarField<3>, TestField> {
public:
  explicit TestField(double i_yz = 0.0) : m_yz(i_yz) {}

private:
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& p) const override {
    return {p.x() - 0.3 + m_yz * p.y() * p.z(), Eigen::Vector3d(1, m_yz * p.z(), m_yz * p.y())};
  }
  double m_yz;
};

// Splits cells whose level is below the limit. The root has level 0, so a limit of 0 leaves it a
// leaf and a limit of 2 gives 64 leaves.
class UpToLevel : public octree::ISubdivisionCriterion<CornerValueStepper> {
public:
  explicit UpToLevel(unsigned i_level) : m_level(i_level) {}
  bool ShouldSubdivide(const CornerValueStepper& i_stepper) const override {
    return i_stepper.GetIndexStack().GetLevel() < m_level;
  }

private:
  unsigned m_level;
};

TEST(SampleFieldToOctree, RootOnlyTreeHoldsTheUnitCubeCorners) {
  const CornerValueTree tree = SampleFieldToOctree(TestField(), UpToLevel(0));
  EXPECT_TRUE(tree.GetRoot().IsLeaf());
  // Only bit 0 of the corner number, x, matters here, so the values alternate between 0 - 0.3 and
  // 1 - 0.3.
  const CornerValues expected{-0.3, 0.7, -0.3, 0.7, -0.3, 0.7, -0.3, 0.7};
  for (int v = 0; v < 8; ++v) {
    EXPECT_NEAR(tree.GetRoot().GetData()[v], expected[v], 1e-15);
  }
}

TEST(SampleFieldToOctree, EveryChildCornerAgreesWithTheField) {
  const TestField field(0.1);
  const CornerValueTree tree = SampleFieldToOctree(field, UpToLevel(2));
  const auto& child1 = tree.GetRoot().GetChildren()[1];
  // Child 1 is the upper half in x; its corner 0 is (0.5, 0, 0), where the y z term vanishes.
  EXPECT_NEAR(child1.GetData()[0], 0.2, 1e-15);
  for (unsigned i = 0; i < 8; ++i) {
    for (unsigned j = 0; j < 8; ++j) {
      const auto& node = tree.GetRoot().GetChildren()[i].GetChildren()[j];
      EXPECT_TRUE(node.IsLeaf());
      for (unsigned c = 0; c < 8; ++c) {
        // Counts in quarters: a child offset is worth two, a grandchild or corner offset one. With
        // i = 1, j = 2, c = 4 the corner is (2, 1, 1) / 4, and the field there is 0.2 + 0.1 *
        // 0.0625 = 0.20625.
        const Eigen::Vector3d corner = (Eigen::Vector3d(i & 1, (i >> 1) & 1, (i >> 2) & 1) * 2.0 +
                                        Eigen::Vector3d(j & 1, (j >> 1) & 1, (j >> 2) & 1) +
                                        Eigen::Vector3d(c & 1, (c >> 1) & 1, (c >> 2) & 1)) /
                                       4.0;
        EXPECT_NEAR(node.GetData()[c], field.Evaluate(corner), 1e-15);
      }
    }
  }
}

TEST(SampleFieldToOctree, VertexFunctionsOfTheRootCellOfAPlane) {
  const CornerValueTree tree = SampleFieldToOctree(TestField(), UpToLevel(0));
  const ConstCornerValueStepper root = tree.GetStepper();
  EXPECT_EQ(Isosurfacing::GetCornerEvaluation(root, CubeElementIds::Vertex101), tree.GetRoot().GetData()[5]);
  // Along x the corner values go from -0.3 to 0.7, so linear interpolation crosses zero at 0.3 /
  // (0.3 + 0.7) = 0.3.
  for (const auto edge : {CubeElementIds::EdgeX00, CubeElementIds::EdgeX11}) {
    const Eigen::Vector3d p = Isosurfacing::CalculateEdgeVertex(root, edge);
    EXPECT_NEAR(p.x(), 0.3, 1e-15);
  }
  EXPECT_TRUE(Isosurfacing::CalculateEdgeVertex(root, CubeElementIds::EdgeX11)
                  .tail<2>()
                  .isApprox(Eigen::Vector2d(1, 1)));
  // The plane leaves y and z free. The 0.3 expected in them pins down which point of the plane
  // CalculateCubeVertex picks, and is not a property of the field.
  EXPECT_TRUE(Isosurfacing::CalculateCubeVertex(root).isApprox(Eigen::Vector3d(0.3, 0.3, 0.3)));
  EXPECT_TRUE(Isosurfacing::CalculateFaceVertex(root, CubeElementIds::FaceXZ0)
                  .isApprox(Eigen::Vector3d(0.3, 0, 0.3)));
  // The four corners of the face x = 0 hold -0.3, so the surface does not cross it; the zero
  // vector is the expected answer.
  EXPECT_EQ(Isosurfacing::CalculateFaceVertex(root, CubeElementIds::FaceYZ0), Eigen::Vector3d(0, 0, 0));
  EXPECT_THROW(Isosurfacing::CalculateEdgeVertex(root, static_cast<CubeElementIds::Edge>(24)),
               std::invalid_argument);
}

TEST(SampleFieldToOctree, TriangulationStartsAtTheShorterDiagonal) {
  const CornerValueTree tree = SampleFieldToOctree(TestField(), UpToLevel(0));
  // The same root cell fills the four places, so the two calls below can differ only through the
  // positions.
  const std::array<ConstCornerValueStepper, 4> steppers{tree.GetStepper(), tree.GetStepper(),
                                                        tree.GetStepper(), tree.GetStepper()};
  const std::array<Eigen::Vector3d, 4> square{Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(1, 0, 0),
                                              Eigen::Vector3d(1, 1, 0), Eigen::Vector3d(0, 1, 0)};
  // Both diagonals have length sqrt(2); the tie gives 0.
  EXPECT_EQ(Isosurfacing::GetTriangulationStartIndex(steppers, square), 0u);
  const std::array<Eigen::Vector3d, 4> long_13{Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(2, 0, 0),
                                               Eigen::Vector3d(0.1, 0.1, 0), Eigen::Vector3d(-2, 0, 0)};
  // Points 0 and 2 are about 0.14 apart, points 1 and 3 are 4 apart, and the answer becomes 1.
  EXPECT_EQ(Isosurfacing::GetTriangulationStartIndex(steppers, long_13), 1u);
}

} // namespace
