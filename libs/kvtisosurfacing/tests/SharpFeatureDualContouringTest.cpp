/*
 * Runs dual contouring and its octree builders on spheres and a rotated box whose surfaces are
 * known exactly, then compares the results with those shapes. The mesh tests pass a scalar field,
 * a domain box, a seed point, a feature size and a vertex tolerance, and inspect the returned
 * mesh. The octree tests call CreateQEFOctree directly, either with a seed and a level or with a
 * subdivision criterion. Error tests compare complete exception messages, so rewording a message
 * breaks them.
 */
#include "kvtisosurfacing/SharpFeatureDualContouring.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "TestFields.h"
#include "kvtfields/TransformEvaluationSpaceScalarField.h"
#include "kvtisosurfacing/CalculateTransformToUnitCube.h"
#include "kvtisosurfacing/CreateQEFOctree.h"

namespace {

using namespace kvt;
using Isosurfacing::SharpFeatureDualContouring;

const Rect<3, double> g_cube(Eigen::Vector3d(-1, -1, -1), Eigen::Vector3d(2, 2, 2));
// The longest side of g_cube, 2, enlarged by the factor 1.0001. Dividing it by a power of two
// gives the cell size of that level, so g_edge / 16 asks for level 4.
const double g_edge = 2.0002;

/// A box as the largest of its six face-plane distances, rotated and moved.
struct RotatedBox {
  Eigen::Matrix3d rotation = Eigen::AngleAxisd(0.5, Eigen::Vector3d(1, 2, 3).normalized()).toRotationMatrix();
  Eigen::Vector3d centre = Eigen::Vector3d(0.02, -0.03, 0.01);
  Eigen::Vector3d half = Eigen::Vector3d(0.5, 0.35, 0.25);

  test_fields::MaxOfPlanesField Field() const {
    std::vector<std::pair<Eigen::Vector3d, double>> planes;
    for (int k = 0; k < 3; ++k) {
      for (double sign : {1.0, -1.0}) {
        const Eigen::Vector3d normal = sign * rotation.col(k);
        // The field computes n . p - d, so this d puts the zero plane half[k] away from the
        // centre. At the centre the plane values are -0.5, -0.35 and -0.25, each twice, and their
        // maximum is -0.25.
        planes.emplace_back(normal, normal.dot(centre) + half[k]);
      }
    }
    return test_fields::MaxOfPlanesField(planes);
  }
  /// A point just inside the box, next to the middle of its face with normal +x.
  Eigen::Vector3d FaceSeed() const { return centre + 0.97 * half.x() * rotation.col(0); }
  // Bit k of the index picks the side along local axis k: 5 is binary 101 and gives (+0.5, -0.35,
  // +0.25) before the rotation.
  Eigen::Vector3d Corner(unsigned i_corner) const {
    Eigen::Vector3d local;
    for (int k = 0; k < 3; ++k) {
      local[k] = ((i_corner >> k) & 1u) ? half[k] : -half[k];
    }
    return centre + rotation * local;
  }
};

// Searches all vertices linearly. An empty mesh gives infinity, so an upper-bound check on the
// result fails instead of passing.
double NearestVertexDistance(const SimplexMesh<2, 3, float>& i_mesh, const Eigen::Vector3d& i_point) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t v = 0; v < i_mesh.GetNumberOfVertices(); ++v) {
    best = std::min(best, (i_mesh.GetVertices()[v].cast<double>() - i_point).norm());
  }
  return best;
}

TEST(SharpFeatureDualContouring, SphereIsClosedWithOutwardNormalsOnTheSurface) {
  const Eigen::Vector3d centre(0.1, -0.05, 0.0);
  const test_fields::SphereField sphere(centre, 0.55);
  const SimplexMesh<2, 3, float> mesh =
      SharpFeatureDualContouring(sphere, g_cube, Eigen::Vector3d(0.65, -0.05, 0.0), g_edge / 16, 1e-9);
  // Stops the test on an empty mesh, for which the vertex loop below would check nothing.
  ASSERT_GT(mesh.GetNumberOfTriangles(), 100u);
  EXPECT_TRUE(test_fields::IsClosedAndConsistent(mesh));
  // The ball's volume is about 0.697; flat triangles with their corners on the sphere enclose
  // slightly less, hence the wide tolerance.
  EXPECT_NEAR(test_fields::EnclosedVolume(mesh), 4.0 / 3.0 * M_PI * std::pow(0.55, 3), 0.03);
  for (std::size_t v = 0; v < mesh.GetNumberOfVertices(); ++v) {
    // The bound is wider than the 1e-9 passed in because the mesh stores its vertices as float.
    EXPECT_NEAR((mesh.GetVertices()[v].cast<double>() - centre).norm(), 0.55, 1e-6);
  }
}

TEST(SharpFeatureDualContouring, RotatedBoxKeepsItsEdgesAndCorners) {
  const RotatedBox box;
  const auto field = box.Field();
  // About 0.0625, so the quarter-cell limit below is about 0.0156 and the limit on the mean about
  // 0.0031.
  const double h = g_edge / 32;
  const SimplexMesh<2, 3, float> mesh = SharpFeatureDualContouring(field, g_cube, box.FaceSeed(), h, 1e-10);
  ASSERT_GT(mesh.GetNumberOfTriangles(), 100u);
  // Vertices that two elements place on the same point are welded, so the surface may touch itself;
  // it stays closed and consistently wound.
  EXPECT_TRUE(test_fields::IsClosedWithBalancedEdges(mesh));
  EXPECT_NEAR(test_fields::EnclosedVolume(mesh), 8 * 0.5 * 0.35 * 0.25, 1e-3);
  for (std::size_t v = 0; v < mesh.GetNumberOfVertices(); ++v) {
    EXPECT_LE(std::abs(field.Evaluate(mesh.GetVertices()[v].cast<double>())), 1e-6);
  }
  // Sharp edges are kept: every point of every box edge lies within a quarter of a cell of the mesh and
  // on average within a twentieth; every corner within a quarter of a cell of a mesh vertex (a plain
  // marching surface cuts edges off by up to half a cell).
  for (unsigned c = 0; c < 8; ++c) {
    EXPECT_LT(NearestVertexDistance(mesh, box.Corner(c)), 0.25 * h) << "corner " << c;
  }
  double sum = 0.0;
  int samples = 0;
  for (unsigned a = 0; a < 8; ++a) {
    for (unsigned axis = 0; axis < 3; ++axis) {
      // Setting a bit that is already set returns a itself, and such pairs are skipped. Of the 24
      // pairs 12 remain, one for each box edge: corner 1 skips axis 0 and goes on to corners 3 and
      // 5.
      const unsigned b = a | (1u << axis);
      if (b == a) {
        continue;
      }
      // 0.05 has no exact binary form, so accumulated rounding decides whether t = 1 is still
      // sampled; the mean therefore divides by the counted samples.
      for (double t = 0.0; t <= 1.0; t += 0.05) {
        const Eigen::Vector3d p = (1 - t) * box.Corner(a) + t * box.Corner(b);
        const double distance = test_fields::DistanceToMesh(mesh, p);
        EXPECT_LT(distance, 0.25 * h) << a << "-" << b << " t " << t;
        sum += distance;
        ++samples;
      }
    }
  }
  EXPECT_LT(sum / samples, 0.05 * h);
}

TEST(SharpFeatureDualContouring, SecondSheetIsAbsent) {
  // The spheres span x from -0.8 to -0.2 and from 0.2 to 0.8. The seed lies on the first one, so a
  // vertex with x >= 0 would show that the other sheet was meshed too.
  const test_fields::TwoSpheresField field(Eigen::Vector3d(-0.5, -0.5, -0.5), 0.3,
                                           Eigen::Vector3d(0.5, 0.5, 0.5), 0.3);
  const SimplexMesh<2, 3, float> mesh =
      SharpFeatureDualContouring(field, g_cube, Eigen::Vector3d(-0.2, -0.5, -0.5), g_edge / 16, 1e-9);
  ASSERT_GT(mesh.GetNumberOfVertices(), 0u);
  EXPECT_TRUE(test_fields::IsClosedAndConsistent(mesh));
  for (std::size_t v = 0; v < mesh.GetNumberOfVertices(); ++v) {
    EXPECT_LT(mesh.GetVertices()[v].x(), 0.0f);
  }
}

TEST(SharpFeatureDualContouring, LevelZeroOrAnEmptySeedCellGivesAnEmptyMesh) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0, 0, 0), 0.5);
  // Each of these sizes maps to level 0, as the CalculateFeatureLevel test shows; NaN has to yield
  // an empty mesh too, not an exception.
  for (const double size : {g_edge, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(SharpFeatureDualContouring(sphere, g_cube, Eigen::Vector3d::Zero(), size, 1e-9)
                  .GetNumberOfTriangles(),
              0u);
  }
  // This seed is about 1.06 away from the sphere while a cell is only 0.125 wide, so the surface
  // does not pass through the seed's cell.
  EXPECT_EQ(SharpFeatureDualContouring(sphere, g_cube, Eigen::Vector3d(0.9, 0.9, 0.9), g_edge / 16, 1e-9)
                .GetNumberOfTriangles(),
            0u);
}

TEST(SharpFeatureDualContouring, LevelIsTheCoarsestHalvingNotLargerThanTheFeatureSize) {
  EXPECT_EQ(Isosurfacing::detail::CalculateFeatureLevel(g_edge, g_edge / 8), 3u);
  // Level 3 would give cells of g_edge / 8, larger than the requested g_edge / 10, so the level
  // goes up to 4.
  EXPECT_EQ(Isosurfacing::detail::CalculateFeatureLevel(g_edge, g_edge / 10), 4u);
  EXPECT_EQ(Isosurfacing::detail::CalculateFeatureLevel(g_edge, g_edge), 0u);
  EXPECT_EQ(Isosurfacing::detail::CalculateFeatureLevel(g_edge, 0.0), 0u);
  EXPECT_EQ(Isosurfacing::detail::CalculateFeatureLevel(g_edge, std::numeric_limits<double>::quiet_NaN()),
            0u);
}

TEST(SharpFeatureDualContouring, ReportsBadArgumentsWithTheirMessages) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0, 0, 0), 0.5);
  const Rect<3, double> ten(Eigen::Vector3d::Zero(), Eigen::Vector3d(10, 2, 3));
  // The upper limit is the longest side, 10, times 1.0001.
  const std::string range = "The feature size should be in the range [0, 10.001].";
  // The first case has two bad arguments and fixes the order of the checks: tolerance before size.
  // 10.001 / 4e9 is positive but would need level 32, since 2^31 is only about 2.1e9. A zero
  // tolerance passes the first check and is refused later with the QEFData message.
  const std::tuple<double, double, std::string> cases[] = {
      {-1.0, -0.5, "The vertex tolerance should be >= 0."},
      {-1.0, 1e-9, range},
      {10.01, 1e-9, range},
      {10.001 / 4e9, 1e-9, range},
      {1.0, 0.0, "[QEFData] Edge calculation tolerance must be strictly positive."}};
  for (const auto& [size, tolerance, message] : cases) {
    try {
      SharpFeatureDualContouring(sphere, ten, Eigen::Vector3d(5, 1, 1), size, tolerance);
      // Unlike FAIL, this does not return from the test, so the remaining cases still run.
      ADD_FAILURE() << message;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

TEST(CreateQEFOctree, RejectsNegativeToleranceAndLevelsAnAddressCannotHold) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0.5, 0.5, 0.5), 0.3);
  const std::tuple<unsigned, double, std::string> cases[] = {
      {3, -1.0, "i_vertex_tolerance should be >= 0."}, {32, 1e-9, "i_level should be in the range [0, 31]."}};
  for (const auto& [level, tolerance, message] : cases) {
    try {
      Isosurfacing::CreateQEFOctree(sphere, Eigen::Vector3d(0.5, 0.5, 0.5), level, tolerance);
      ADD_FAILURE() << message;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

TEST(CreateQEFOctree, LayerComputesOnlyTheSeedSheetAndKeepsFeatureRanks) {
  const RotatedBox box;
  const auto field = box.Field();
  const AffineTransform<double> to_unit = CalculateTransformToUnitCube(g_cube);
  // The octree works in unit-cube coordinates: the field maps its points back through the inverse,
  // and the seed must go through to_unit to match.
  const TransformEvaluationSpaceScalarField unit_field(field, to_unit.GetInverse());
  const Isosurfacing::QEFElementLayer layer =
      Isosurfacing::CreateQEFOctree(unit_field, to_unit.TransformPoint(box.FaceSeed()), 4, 1e-10);
  // Walk the level-5 cells of the working region (level 4 below the domain cell): cells on faces have
  // rank 1, on edges 2, at corners 3.
  int ranks[4] = {0, 0, 0, 0};
  for (unsigned x = 0; x < 16; ++x) {
    for (unsigned y = 0; y < 16; ++y) {
      for (unsigned z = 0; z < 16; ++z) {
        Isosurfacing::ConstQEFLayerStepper cell = layer.GetStepper();
        // The region is child 000 of the domain cell, which adds one level: 4 levels below it is
        // level 5.
        cell.MoveToChild(CubeElementIds::Vertex000);
        // Half-integer offsets address cell centres, away from the cell borders: x = 3 gives 3.5 /
        // 16 = 0.21875.
        octree::IndexStack relative(Eigen::Vector3d(x + 0.5, y + 0.5, z + 0.5) / 16.0, 4);
        if (!cell.MoveToDescendant(relative) || cell.GetIndexStack().GetLevel() != 5) {
          continue;
        }
        const auto& cube = cell.GetCubeData();
        if (cube.has_value() && cube->has_value()) {
          // Ranks above 3 are counted as 3, which keeps the index inside the array.
          ++ranks[std::min(3, (*cube)->rank)];
        }
      }
    }
  }
  EXPECT_GT(ranks[1], 0);
  EXPECT_GT(ranks[2], 0);
  EXPECT_GT(ranks[3], 0);
  // A box edge runs through several cells of width 0.125, whereas a corner is a single point.
  EXPECT_GT(ranks[2], ranks[3]);
}

TEST(CreateQEFOctree, TreeFormWithoutSplitsCoversTheRegionCube) {
  class Never : public octree::ISubdivisionCriterion<Isosurfacing::QEFTreeStepper> {
    bool ShouldSubdivide(const Isosurfacing::QEFTreeStepper&) const override { return false; }
  };
  // Splits the cells of levels 0 and 1, so the leaves are at level 2.
  class ToLevelTwo : public octree::ISubdivisionCriterion<Isosurfacing::QEFTreeStepper> {
    bool ShouldSubdivide(const Isosurfacing::QEFTreeStepper& i_stepper) const override {
      return i_stepper.GetIndexStack().GetLevel() < 2;
    }
  };
  const test_fields::SphereField sphere(Eigen::Vector3d(0.1, 0, 0), 0.5);
  const Isosurfacing::QEFTree root = Isosurfacing::CreateQEFOctree(sphere, g_cube, Never(), 1e-9);
  EXPECT_TRUE(root.GetRoot().IsLeaf());
  // The expected value, about 1.232, ignores the sphere's shift of 0.1 along x. A corner near (-1,
  // -1, -1) really gives about 1.292, which the tolerance of 0.1 allows for.
  EXPECT_NEAR(root.GetRoot().GetData().vertices[0].value, std::sqrt(3.0) * 1.0001 - 0.5 + 0.0, 0.1);
  const Isosurfacing::QEFTree tree = Isosurfacing::CreateQEFOctree(sphere, g_cube, ToLevelTwo(), 1e-9);
  const auto& child = tree.GetRoot().GetChildren()[7].GetChildren()[0];
  EXPECT_TRUE(child.IsLeaf());
  const Isosurfacing::ConstQEFTreeStepper stepper = tree.GetStepper();
  // Exact equality is intended: at the root, the stepper must report the very value stored for
  // corner 7.
  EXPECT_EQ(Isosurfacing::GetCornerEvaluation(stepper, CubeElementIds::Vertex111),
            tree.GetRoot().GetData().vertices[7].value);
  try {
    octree::SubdivisionStrategy3DFieldQEF(sphere, 0.0);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "[SubdivisionStrategy3DFieldQEF] Cannot construct with tolerance <= 0.0.");
  }
}

} // namespace
