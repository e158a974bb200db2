/*
 * Checks a signed distance field over triangle meshes, and the closest-point query beneath it,
 * against slow reference answers. Random points from fixed seeds go through the field; the
 * magnitude is compared with a brute-force distance and the sign with a winding number or the side
 * of a plane. Further tests pin down exact results on faces, edges and vertices, the sharing of a
 * mesh between copies, repeatability across threads and meshes, and the order in which
 * constructors reject bad input. The last test covers the map that places a region inside the unit
 * cube.
 */
#include "kvtfields/TriangleMeshDistanceField.h"
#include "kvtfields/queries/ClosestPointOnTriangleQuery.h"

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "MeshFixtures.h"
#include "kvtfields/CalculateTransformToUnitCube.h"
#include "kvtmesh/CreateTriangleOctree.h"
#include "kvtmesh/MeshNormals.h"

namespace {

using fixtures::Mesh;
using Field = kvt::TriangleMeshDistanceField;
using Vector = Eigen::Vector3d;

// One mesh with the box its query points are drawn from. The mesh is built by a function, so
// nothing is constructed until the test body calls it.
struct OracleCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  // Selects the sign reference: a winding number needs a closed surface, so the open mesh is
  // judged by the side of its plane instead.
  bool closed;
  Vector low, high; // sampling box
};

class TriangleMeshDistanceFieldOracle : public ::testing::TestWithParam<OracleCase> {};

// The magnitude is checked at every sample, but sign and gradient length only where the point is
// clearly off the surface.
TEST_P(TriangleMeshDistanceFieldOracle, MatchesBruteForceDistanceAndSign) {
  const auto& c = GetParam();
  const std::shared_ptr<const Mesh> mesh = c.make();
  const Field field(mesh);
  std::mt19937 rng(17);
  std::uniform_real_distribution<double> u(0, 1);
  // The box diagonal scales the tolerances. The icosphere box has side 3, so the diagonal is about
  // 5.2 and distances may differ by about 5.2e-6.
  const double size = (c.high - c.low).norm();
  int signed_checks = 0;
  for (int i = 0; i < 3000; ++i) {
    const Vector p = c.low + (c.high - c.low).cwiseProduct(Vector(u(rng), u(rng), u(rng)));
    const auto r = field.EvaluateWithGradient(p);
    const double expected = fixtures::OracleMeshDistance(*mesh, p);
    ASSERT_NEAR(std::abs(r.evaluation), expected, 1e-6 * size) << c.name << " at " << p.transpose();
    // Compared exactly: leaving out the gradient must not change the value in even the last bit.
    EXPECT_EQ(field.Evaluate(p), r.evaluation);
    if (expected < 1e-6 * size)
      continue; // on the surface the sign is not defined
    bool outside;
    if (c.closed) {
      // The winding number is near 1 inside a closed mesh and near 0 outside, so 0.5 separates the
      // two with the widest margin for rounding.
      const double winding = fixtures::WindingNumber(*mesh, p);
      outside = winding < 0.5;
    } else {
      const double side = p.z(); // the quad lies in z = 0 with normal +z
      // This close to the plane, rounding could decide the sign even when the point is far from
      // the quad's edges, so the sample is dropped.
      if (std::abs(side) < 1e-9)
        continue;
      outside = side > 0;
    }
    ++signed_checks;
    EXPECT_EQ(r.evaluation > 0, outside) << c.name << " at " << p.transpose() << " value " << r.evaluation;
    // The gradient of a distance has unit length away from the surface (interior normals are unit too).
    EXPECT_NEAR(r.gradient.norm(), 1.0, 1e-5) << c.name;
  }
  // Guards against a test that passes because it skipped its samples: more than 2500 of the 3000
  // points must have reached the sign check.
  EXPECT_GT(signed_checks, 2500);
}

INSTANTIATE_TEST_SUITE_P(Meshes, TriangleMeshDistanceFieldOracle,
                         ::testing::Values(OracleCase{"icosphere", [] { return fixtures::MakeIcosphere(3); },
                                                      true, Vector(-1.5, -1.5, -1.5), Vector(1.5, 1.5, 1.5)},
                                           OracleCase{"cube", [] { return fixtures::MakeCube(); }, true,
                                                      Vector(-0.5, -0.5, -0.5), Vector(1.5, 1.5, 1.5)},
                                           OracleCase{"open quad", [] { return fixtures::MakeOpenQuad(); },
                                                      false, Vector(-1, -1, -1), Vector(3, 3, 1)}),
                         [](const auto& i_info) {
                           // GoogleTest accepts only letters, digits and underscores in
                           // parameterised test names, so "open quad" becomes "open_quad".
                           std::string name = i_info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST(TriangleMeshDistanceField, IcosphereWithManyLeavesMatchesBruteForceNearTheSurface) {
  const std::shared_ptr<const Mesh> mesh = fixtures::MakeIcosphere(5, 10.0f); // 20480 triangles, deep octree
  const Field field(mesh);
  std::mt19937 rng(23);
  std::normal_distribution<double> normal(0, 1);
  std::uniform_real_distribution<double> band(-0.5, 0.5);
  for (int i = 0; i < 300; ++i) {
    // A normalised Gaussian vector has a uniformly distributed direction. Scaling it by 9.5 to
    // 10.5 keeps the samples in a thin shell around the surface, where many triangles are almost
    // equally near.
    const Vector p = Vector(normal(rng), normal(rng), normal(rng)).normalized() * (10.0 + band(rng));
    const double expected = fixtures::OracleMeshDistance(*mesh, p);
    const double value = field.Evaluate(p);
    ASSERT_NEAR(std::abs(value), expected, 1e-5);
    // The sign is compared only at ten times the distance tolerance or more, since closer points
    // may fall on either side through rounding.
    if (expected > 1e-4) {
      // The macro takes two conditions here, value < 0 and winding number > 0.5, and both must
      // give the same answer about being inside.
      EXPECT_EQ(value<0, fixtures::WindingNumber(*mesh, p)> 0.5);
    }
  }
}

// Below the quad the offset from the nearest point is along -z, and dividing it by the negative
// distance turns it back to +z. In the plane there is no offset to normalise, so the normal itself
// has to supply the gradient.
TEST(TriangleMeshDistanceField, InteriorPointsTakeTheTriangleNormalOnBothSides) {
  const Field field(fixtures::MakeOpenQuad());
  const auto above = field.EvaluateWithGradient(Vector(1.5, 0.5, 0.75));
  EXPECT_NEAR(above.evaluation, 0.75, 1e-12);
  EXPECT_EQ(above.gradient, Vector(0, 0, 1));
  const auto below = field.EvaluateWithGradient(Vector(1.5, 0.5, -0.25));
  EXPECT_NEAR(below.evaluation, -0.25, 1e-12);
  EXPECT_EQ(below.gradient, Vector(0, 0, 1));
  const auto in_plane = field.EvaluateWithGradient(Vector(1.5, 0.5, 0));
  EXPECT_EQ(in_plane.evaluation, 0.0);
  EXPECT_EQ(in_plane.gradient, Vector(0, 0, 1));
}

// Unlike a point in the interior of a triangle, a point on a vertex has no single face normal to
// fall back on, so the expected gradient is zero and not a unit vector.
TEST(TriangleMeshDistanceField, PointAtAVertexGivesZeroAndAZeroGradient) {
  const Field field(fixtures::MakeCube());
  const auto r = field.EvaluateWithGradient(Vector(1, 0, 1));
  EXPECT_EQ(r.evaluation, 0.0);
  EXPECT_EQ(r.gradient, Vector::Zero());
}

TEST(TriangleMeshDistanceField, OpenBoundaryEdgeTakesTheSignOfItsOwnTriangle) {
  const Field field(fixtures::MakeOpenQuad());
  // Beyond the edge x = 2 and below the plane: nearest point on a boundary edge, sign from that triangle.
  const auto below = field.EvaluateWithGradient(Vector(3, 1, -1));
  // The nearest point is (2, 1, 0), so the offset is (1, 0, -1) with length sqrt(2). Its product
  // with the normal +z is -1, which makes the distance negative, and offset / -sqrt(2) gives the
  // gradient (-1, 0, 1) / sqrt(2).
  EXPECT_NEAR(below.evaluation, -std::sqrt(2.0), 1e-12);
  EXPECT_LT((below.gradient - Vector(-1, 0, 1).normalized()).norm(), 1e-12);
  const auto above = field.EvaluateWithGradient(Vector(3, 1, 1));
  EXPECT_NEAR(above.evaluation, std::sqrt(2.0), 1e-12);
  // In the plane beyond the edge the product with the normal is zero: positive.
  EXPECT_NEAR(field.Evaluate(Vector(3, 1, 0)), 1.0, 1e-12);
}

// The source is destroyed before anything is compared, so the clone and the copy must hold all
// they need themselves.
TEST(TriangleMeshDistanceField, CopiesAndClonesEvaluateLikeTheirSourceAndShareItsMesh) {
  auto mesh = fixtures::MakeIcosphere(2);
  std::unique_ptr<kvt::IScalarField<3>> clone;
  std::unique_ptr<Field> copy;
  const Vector p(0.3, -0.7, 0.9);
  double expected;
  {
    const Field source(mesh);
    expected = source.Evaluate(p);
    // Cloned through the interface, as code that knows only the base type would do it.
    clone = static_cast<const kvt::IScalarField<3>&>(source).Clone();
    copy = std::make_unique<Field>(source);
  }
  // The count is 1 + 2 * 2. A copy that duplicated the mesh would lower it, and a reference left
  // over from the destroyed source would raise it.
  EXPECT_EQ(mesh.use_count(), 5); // ours, plus the field and its query in each of the two remaining fields
  EXPECT_EQ(clone->Evaluate(p), expected);
  EXPECT_EQ(copy->Evaluate(p), expected);
}

// Infinite coordinates must give NaN as well, not an infinite distance, and one bad coordinate is
// enough to make all three gradient components NaN.
TEST(TriangleMeshDistanceField, NonFiniteQueryPointGivesNaNValueAndGradient) {
  const Field field(fixtures::MakeCube());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const Vector& p : {Vector(nan, 0.5, 0.5), Vector(0.5, inf, 0.5), Vector(-inf, -inf, 0)}) {
    const auto r = field.EvaluateWithGradient(p);
    EXPECT_TRUE(std::isnan(r.evaluation)) << p.transpose();
    EXPECT_TRUE(r.gradient.array().isNaN().all()) << p.transpose();
    EXPECT_TRUE(std::isnan(field.Evaluate(p)));
  }
}

TEST(TriangleMeshDistanceField, ConcurrentEvaluationEqualsSerial) {
  const Field field(fixtures::MakeIcosphere(4));
  std::mt19937 rng(29);
  std::uniform_real_distribution<double> u(-1.3, 1.3);
  std::vector<Vector> points(4000);
  for (auto& p : points)
    p = Vector(u(rng), u(rng), u(rng));
  // Single-threaded results serve as the reference, stored in point order.
  std::vector<kvt::EvaluationAndGradient<3>> serial;
  for (const auto& p : points)
    serial.push_back(field.EvaluateWithGradient(p));

  const unsigned thread_count = 16;
  // The outer vector gets its full size before any thread starts. Each thread then touches only
  // its own element, so no lock is needed.
  std::vector<std::vector<kvt::EvaluationAndGradient<3>>> parallel(thread_count);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < thread_count; ++t) {
    // The loop counter is captured by value because it changes while earlier threads are still
    // running; the rest is captured by reference and outlives the join below.
    threads.emplace_back([&, t] {
      // Each thread walks the points from its own offset so queries interleave differently.
      parallel[t].resize(points.size());
      for (std::size_t i = 0; i < points.size(); ++i) {
        // Thread 3 starts at point 753, for example. The largest offset is 15 * 251 = 3765, below
        // 4000, so all 16 starting points differ.
        const std::size_t k = (i + t * 251) % points.size();
        // Stored under the point's own index and not the loop index, so that the results line up
        // with the serial ones.
        parallel[t][k] = field.EvaluateWithGradient(points[k]);
      }
    });
  }
  // All threads must have finished before their results are read.
  for (auto& t : threads)
    t.join();
  for (unsigned t = 0; t < thread_count; ++t) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Equality is exact because each query should be the same computation whichever thread runs
      // it.
      ASSERT_EQ(parallel[t][i].evaluation, serial[i].evaluation);
      ASSERT_EQ(parallel[t][i].gradient, serial[i].gradient);
    }
  }
}

TEST(TriangleMeshDistanceField, InterleavedQueriesOnTwoMeshesMatchSeparateRuns) {
  // Visit marks left by one mesh's queries must not hide triangles from the other's.
  const Field small(fixtures::MakeCube());
  const Field large(fixtures::MakeIcosphere(4));
  std::mt19937 rng(31);
  std::uniform_real_distribution<double> u(-1.5, 1.5);
  std::vector<Vector> points(500);
  for (auto& p : points)
    p = Vector(u(rng), u(rng), u(rng));
  // Reference values from runs in which one mesh is queried without interruption by the other.
  std::vector<double> small_alone, large_alone;
  for (const auto& p : points)
    small_alone.push_back(small.Evaluate(p));
  for (const auto& p : points)
    large_alone.push_back(large.Evaluate(p));
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Alternating the meshes on the same thread makes any search state kept between queries pass
    // from one mesh to the other at every step.
    EXPECT_EQ(large.Evaluate(points[i]), large_alone[i]);
    EXPECT_EQ(small.Evaluate(points[i]), small_alone[i]);
  }
}

// Runs the action and requires an exception of the given type, or one derived from it, with
// exactly the given text. A missing exception or another standard one is recorded as a failure
// without stopping the test, so later cases still run.
template <typename Exception>
void ExpectFailure(const std::function<void()>& i_action, const std::string& i_message) {
  try {
    i_action();
    ADD_FAILURE() << "no exception, expected: " << i_message;
  } catch (const Exception& e) {
    // One side is a std::string, so this compares the characters and not the pointers.
    EXPECT_EQ(e.what(), i_message);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "wrong exception type: " << e.what();
  }
}

// A mesh without vertices reports the empty region although it has no triangles either, so the
// transform is worked out before the triangles are counted.
TEST(TriangleMeshDistanceField, ConstructorFromMeshFailsWithOneMessagePerFault) {
  // A proper triangle, but its bounding box is only 0.01 wide. The cube around it has a volume of
  // about 1e-6, which is already refused as non-invertible.
  auto tiny = std::make_shared<Mesh>();
  tiny->AddVertex(Eigen::Vector3f(0, 0, 0));
  tiny->AddVertex(Eigen::Vector3f(0.01f, 0, 0));
  tiny->AddVertex(Eigen::Vector3f(0, 0.01f, 0));
  tiny->AddTriangle(0, 1, 2);
  // Three equal vertices give a region of size zero: it is not empty, but its cube has no volume.
  auto coincident = std::make_shared<Mesh>();
  for (int i = 0; i < 3; ++i)
    coincident->AddVertex(Eigen::Vector3f(1, 2, 3));
  coincident->AddTriangle(0, 1, 2);
  auto no_triangles = fixtures::MakeCube();
  // The vertices stay, so the region and its transform are valid and only the triangle count is
  // left to fail.
  no_triangles->GetTriangles().Clear();

  ExpectFailure<std::invalid_argument>([] { Field field(nullptr); },
                                       "The given mesh cannot be a null pointer.");
  ExpectFailure<std::invalid_argument>(
      [] { Field field(std::make_shared<Mesh>()); },
      "[CalculateTransformToUnitCube] the given region of interest may not be empty.");
  ExpectFailure<std::domain_error>([&] { Field field(tiny); },
                                   "AffineTransform: attempt to get inverse of non-invertible transform");
  ExpectFailure<std::domain_error>([&] { Field field(coincident); },
                                   "AffineTransform: attempt to get inverse of non-invertible transform");
  ExpectFailure<std::invalid_argument>([&] { Field field(no_triangles); },
                                       "The given mesh should have more than zero triangles.");
}

// Each call makes one more argument valid than the call before, so the message shows which check
// comes next. The neighbour layer is tested before both normal layers although it is the last
// parameter.
TEST(TriangleMeshDistanceField, ConstructorFromPartsChecksInOrder) {
  const std::shared_ptr<const Mesh> mesh = fixtures::MakeCube();
  const kvt::ClosestPointOnMeshQuery<double> query(mesh);
  const auto normals = std::make_shared<const Field::NormalLayer>(kvt::CalculateTriangleNormals(*mesh));
  const auto vertex_normals =
      std::make_shared<const Field::NormalLayer>(kvt::CalculateAngleWeightedNormals(*mesh, *normals));
  const auto neighbors = std::make_shared<const kvt::TriangleEdgeLayerNeighbors>(*mesh);
  auto empty_mesh = std::make_shared<Mesh>();

  ExpectFailure<std::invalid_argument>([&] { Field f(nullptr, query, nullptr, nullptr, nullptr); },
                                       "The given mesh cannot be a null pointer.");
  ExpectFailure<std::invalid_argument>([&] { Field f(empty_mesh, query, nullptr, nullptr, nullptr); },
                                       "The given mesh should have more than zero triangles.");
  ExpectFailure<std::invalid_argument>([&] { Field f(mesh, query, nullptr, nullptr, nullptr); },
                                       "The given triangle edge neighbor layer cannot be a null pointer.");
  ExpectFailure<std::invalid_argument>([&] { Field f(mesh, query, nullptr, nullptr, neighbors); },
                                       "The given triangle normal layer cannot be a null pointer.");
  ExpectFailure<std::invalid_argument>([&] { Field f(mesh, query, normals, nullptr, neighbors); },
                                       "The given vertex normal layer cannot be a null pointer.");
  const Field built(mesh, query, normals, vertex_normals, neighbors);
  // The point is 1 above the top face of the unit cube. The next one is inside, nearest to the
  // face y = 0 at 0.25, hence the negative value.
  EXPECT_NEAR(built.Evaluate(Vector(0.5, 0.5, 2)), 1.0, 1e-12);
  EXPECT_NEAR(built.Evaluate(Vector(0.5, 0.25, 0.5)), -0.25, 1e-12);

  ExpectFailure<std::invalid_argument>(
      [&] {
        // The octree and transform come from a working query, so the null mesh is the only
        // possible cause of the exception.
        kvt::ClosestPointOnMeshQuery<double> q(nullptr, query.GetTriangleOctree(), query.GetTransform());
      },
      "ip_mesh cannot be a null pointer");
  ExpectFailure<std::invalid_argument>(
      [&] { kvt::ClosestPointOnMeshQuery<double> q(mesh, nullptr, query.GetTransform()); },
      "ip_triangle_octree cannot be a null pointer");
}

TEST(ClosestPointOnMeshQuery, MaximumDistanceLimitsTheSearch) {
  const std::shared_ptr<const Mesh> mesh = fixtures::MakeIcosphere(3);
  const kvt::ClosestPointOnMeshQuery<double> query(mesh);
  const Vector p(0.2, 1.6, -0.1);
  const auto unlimited = query.FindClosestPoint(p);
  ASSERT_TRUE(unlimited.has_value());
  // The result holds a squared distance while the search limit is a plain one, hence the root.
  const double distance = std::sqrt(unlimited->squared_distance);
  // With the limit below the true distance nothing qualifies, and the result is an empty optional
  // instead of the nearest triangle beyond the limit.
  EXPECT_FALSE(query.FindClosestPoint(p, 0.9 * distance).has_value());
  const auto limited = query.FindClosestPoint(p, 1.1 * distance);
  ASSERT_TRUE(limited.has_value());
  // A limit that does not exclude the answer must not alter it, so triangle and distance are
  // compared exactly.
  EXPECT_EQ(limited->triangle, unlimited->triangle);
  EXPECT_EQ(limited->squared_distance, unlimited->squared_distance);
  // The weights are barycentric coordinates of the closest point and therefore sum to 1.
  EXPECT_NEAR(unlimited->w0 + unlimited->w1 + unlimited->w2, 1.0, 1e-12);
}

TEST(ClosestPointOnMeshQuery, NearestTriangleEqualsTestingEveryTriangle) {
  // Small meshes are searched from one tree, large ones from subtrees made on threads.
  for (const int levels : {2, 5}) {
    const std::shared_ptr<const Mesh> mesh = fixtures::MakeIcosphere(levels, 10.0f);
    const kvt::ClosestPointOnMeshQuery<double> query(mesh);
    const auto& vertices = mesh->GetVertices();
    std::mt19937 rng(29);
    std::uniform_real_distribution<double> u(-25.0, 25.0);
    for (int i = 0; i < 150; ++i) {
      // Every third point lies exactly in the plane z = 0; the others fill the whole box.
      const Vector p(u(rng), u(rng), i % 3 == 0 ? 0.0 : u(rng));
      double expected = std::numeric_limits<double>::infinity();
      for (const auto& t : mesh->GetTriangles()) {
        // Vertices are stored as floats and widened first, so that the reference is computed in
        // double precision.
        const kvt::ClosestPointOnTriangleQuery<double> triangle(
            vertices[t[0]].cast<double>(), vertices[t[1]].cast<double>(), vertices[t[2]].cast<double>());
        expected = std::min(expected, triangle.FindClosestPoint(p).squared_distance);
      }
      const auto found = query.FindClosestPoint(p);
      ASSERT_TRUE(found.has_value());
      // Distances are compared in the unit-cube frame: ones that its scaling rounds together tie.
      ASSERT_NEAR(found->squared_distance, expected, 1e-12 * expected) << levels << " " << i;
      // Two triangles can be equally near, so the index is not compared with the brute-force
      // winner. Instead the reported triangle must itself yield the reported distance.
      const auto& t = mesh->GetTriangles()[found->triangle];
      const kvt::ClosestPointOnTriangleQuery<double> own(
          vertices[t[0]].cast<double>(), vertices[t[1]].cast<double>(), vertices[t[2]].cast<double>());
      ASSERT_EQ(own.FindClosestPoint(p).squared_distance, found->squared_distance) << levels << " " << i;
    }
  }
}

TEST(CalculateTransformToUnitCube, MapsTheRegionIntoACentredSlightlyLargerCube) {
  // The arguments are origin and size, so the centre is (3, 3, 3). The zero size along z is
  // allowed, since only the largest size sets the cube's edge.
  const kvt::Rect<3, float> region(Eigen::Vector3f(1, 2, 3), Eigen::Vector3f(4, 2, 0));
  const auto transform = kvt::CalculateTransformToUnitCube(region);
  const float edge = 4.0f * 1.0001f;
  EXPECT_FLOAT_EQ(transform.GetMatrix()(0, 0), 1.0f / edge);
  const Eigen::Vector3f centre = transform.TransformPoint(Eigen::Vector3f(3, 3, 3));
  EXPECT_LT((centre - Eigen::Vector3f::Constant(0.5f)).norm(), 1e-6f);
  const Eigen::Vector3f corner = transform.TransformPoint(Eigen::Vector3f(1, 2, 3));
  // The cube's edge is 4.0004 and starts at x = 0.9998, so x = 1 maps to 0.0002 / 4.0004, about
  // 5e-5: just inside the cube and not on its border.
  EXPECT_GT(corner.x(), 0.0f);
  EXPECT_LT(corner.x(), 1e-4f);
}

} // namespace
