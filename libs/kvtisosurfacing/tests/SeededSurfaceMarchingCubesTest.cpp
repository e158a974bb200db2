/*
 * Tests a marching algorithm that starts at one seed cell and follows the surface from cell to
 * cell, sending triangles to a sink. Sinks here record what arrives under a lock, since worker
 * threads may deliver at the same time. Fields that count or record their evaluations show which
 * grid vertices were visited and how often. A plain single-threaded march serves as the reference
 * that the parallel result must match exactly. Most runs pass an infinite tolerance, which selects
 * linear interpolation, while a finite one starts a root search along each crossed edge.
 */
#include "kvtisosurfacing/SeededSurfaceMarchingCubes.h"

#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <Eigen/Geometry>
#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include "TestFields.h"
#include "kvtisosurfacing/FindSeedCell.h"

namespace {

using namespace kvt;
using Grid::CellIndex;
using Grid::EdgeIndex;
using Isosurfacing::MHCSimplex;
using Isosurfacing::SeededSurfaceMarchingCubes;

// Stores triangles in order of arrival, which varies between parallel runs. Only AddSimplex takes
// the lock, so GetSimplices may be read only after the march has returned.
class CollectingSink : public Isosurfacing::IMHCSimplexSink<3> {
public:
  explicit CollectingSink(const Grid::RegularGrid<3, double>& i_grid) : m_grid(i_grid) {}
  void AddSimplex(const MHCSimplex<3>& i_simplex) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_simplices.push_back(i_simplex);
  }
  Grid::RegularGrid<3, double> GetGrid() const override { return m_grid; }
  const std::vector<MHCSimplex<3>>& GetSimplices() const { return m_simplices; }

private:
  Grid::RegularGrid<3, double> m_grid;
  std::mutex m_mutex;
  std::vector<MHCSimplex<3>> m_simplices;
};

using EdgeKey = std::tuple<unsigned, unsigned, unsigned, unsigned>;
// A start vertex and an axis identify a grid edge independently of the cell that refers to it, so
// neighbouring cells produce equal keys for a shared edge.
EdgeKey Key(const EdgeIndex<3>& i_edge) {
  return EdgeKey(i_edge.GetStart()[0], i_edge.GetStart()[1], i_edge.GetStart()[2], i_edge.GetAxis());
}

Grid::RegularGrid<3, double> UnitGrid(unsigned i_cells) {
  // The argument counts cells, so there is one more vertex than that along each axis.
  return Grid::RegularGrid<3, double>(Rect<3, double>(Eigen::Vector3d::Zero(), Eigen::Vector3d::Ones()),
                                      Size<3, unsigned int>(i_cells, i_cells, i_cells));
}

TEST(SeededSurfaceMarchingCubes, ClosedSphereIsWatertightWithOutwardNormalsAndSharedEdgePoints) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0.5, 0.5, 0.5), 0.3);
  CollectingSink sink(UnitGrid(16));
  // The seed point lies on the sphere, at 0.5 + 0.3 along x.
  const auto seed = Isosurfacing::FindSeedCell(sphere, sink.GetGrid(), Eigen::Vector3d(0.8, 0.5, 0.5), 4);
  ASSERT_TRUE(seed);
  SeededSurfaceMarchingCubes(sphere, sink, *seed, std::numeric_limits<double>::infinity());
  ASSERT_GT(sink.GetSimplices().size(), 100u);

  std::map<EdgeKey, Eigen::Vector3d> points;
  std::map<std::pair<EdgeKey, EdgeKey>, int> directed;
  for (const auto& simplex : sink.GetSimplices()) {
    for (const auto& p : simplex.points) {
      const auto inserted = points.emplace(Key(p.edge), p.point);
      // emplace keeps the first point stored for an edge, so every later use is compared with it.
      // The comparison is exact: even a difference in the last bit would open a crack between
      // cells.
      EXPECT_EQ(inserted.first->second, p.point);
      // Linear interpolation over cells of size 1/16 is off by about h²/(8r) = 0.0039 / 2.4 =
      // 0.0016, well within the bound.
      EXPECT_NEAR((p.point - Eigen::Vector3d(0.5, 0.5, 0.5)).norm(), 0.3, 0.01);
    }
    const Eigen::Vector3d normal = (simplex.points[1].point - simplex.points[0].point)
                                       .cross(simplex.points[2].point - simplex.points[0].point);
    const Eigen::Vector3d centroid =
        (simplex.points[0].point + simplex.points[1].point + simplex.points[2].point) / 3.0;
    // The winding is outward when the normal points away from the centre of the sphere.
    EXPECT_GT(normal.dot(centroid - Eigen::Vector3d(0.5, 0.5, 0.5)), 0.0);
    for (int k = 0; k < 3; ++k) {
      // Edges are counted by grid edge keys instead of coordinates, so this tests connectivity
      // without comparing floating-point numbers.
      ++directed[{Key(simplex.points[k].edge), Key(simplex.points[(k + 1) % 3].edge)}];
    }
  }
  for (const auto& [edge, count] : directed) {
    EXPECT_EQ(count, 1);
    EXPECT_EQ(directed.count({edge.second, edge.first}), 1u);
  }
}

TEST(SeededSurfaceMarchingCubes, DisconnectedSecondSphereIsNeverTouched) {
  const Eigen::Vector3d a(0.25, 0.25, 0.25);
  const Eigen::Vector3d b(0.75, 0.75, 0.75);
  const test_fields::TwoSpheresField field(a, 0.15, b, 0.15);
  const auto grid = UnitGrid(20);
  CollectingSink sink(grid);
  // The seed cell spans x = 0.35 to 0.4 and touches the first sphere, whose surface meets this
  // axis at 0.4.
  SeededSurfaceMarchingCubes(field, sink, grid.GetCellIndex(Eigen::Vector3d(0.39, 0.25, 0.25)), 1e-9);
  ASSERT_FALSE(sink.GetSimplices().empty());
  for (const auto& simplex : sink.GetSimplices()) {
    for (const auto& p : simplex.points) {
      EXPECT_NEAR((p.point - a).norm(), 0.15, 1e-6);
    }
  }
  const double cell_diagonal = std::sqrt(3.0) / 20.0;
  for (const Eigen::Vector3d& p : field.GetPoints()) {
    // Two cell diagonals are about 0.17, while the second sphere comes no closer than 0.57 to the
    // surface of the first. An evaluation near the second sphere would therefore fail here.
    EXPECT_LT(std::abs((p - a).norm() - 0.15), 2.0 * cell_diagonal);
  }
}

TEST(SeededSurfaceMarchingCubes, EvaluatesEachGridVertexAtMostOnce) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0.5, 0.5, 0.5), 0.3);
  const auto grid = UnitGrid(24);
  CollectingSink sink(grid);
  // An arena with one thread makes the march run serially, so the count does not depend on how
  // work is divided.
  tbb::task_arena single(1);
  single.execute([&] {
    SeededSurfaceMarchingCubes(sphere, sink, grid.GetCellIndex(Eigen::Vector3d(0.8, 0.5, 0.5)),
                               std::numeric_limits<double>::infinity());
  });
  std::set<std::tuple<unsigned, unsigned, unsigned>> cells;
  for (const auto& simplex : sink.GetSimplices()) {
    cells.insert({simplex.cell[0], simplex.cell[1], simplex.cell[2]});
  }
  std::set<std::tuple<unsigned, unsigned, unsigned>> corners;
  for (const auto& [x, y, z] : cells) {
    for (unsigned c = 0; c < 8; ++c) {
      // The low three bits of c are the x, y and z offsets: c = 5 gives the corner (x + 1, y, z +
      // 1).
      corners.insert({x + (c & 1), y + ((c >> 1) & 1), z + ((c >> 2) & 1)});
    }
  }
  // Equality says two things: no vertex is evaluated twice, and no cell without triangles has a
  // corner evaluated that its neighbours did not need. The infinite tolerance matters, as a root
  // search would add evaluations along the edges.
  EXPECT_EQ(sphere.GetCount(), static_cast<long>(corners.size()));
  EXPECT_LT(sphere.GetCount(), 25 * 25 * 25 / 4);
}

/// A field that is +infinity on x > 0.5 and -1 elsewhere.
class StepField : public Clonable<IScalarField<3>, StepField> {
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override {
    // The comparison is strict, so a grid vertex at exactly x = 0.5 belongs to the finite side.
    return {i_point.x() > 0.5 ? std::numeric_limits<double>::infinity() : -1.0, Eigen::Vector3d::Zero()};
  }
};

using CellKey = std::tuple<unsigned, unsigned, unsigned>;
using TrianglesByCell = std::map<CellKey, std::vector<MHCSimplex<3>>>;

// Overload for cells; its three-part key cannot be mixed up with the four-part key of an edge.
CellKey Key(const CellIndex<3>& i_cell) {
  return CellKey(i_cell[0], i_cell[1], i_cell[2]);
}

/// Groups the triangles by the cell that produced them, keeping their order within a cell.
class GroupingSink : public Isosurfacing::IMHCSimplexSink<3> {
public:
  explicit GroupingSink(const Grid::RegularGrid<3, double>& i_grid) : m_grid(i_grid) {}
  void AddSimplex(const MHCSimplex<3>& i_simplex) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Grouping by cell removes the arrival order of cells, which differs between runs, but keeps
    // the order of the triangles within a cell, which must be reproducible.
    m_triangles[Key(i_simplex.cell)].push_back(i_simplex);
  }
  Grid::RegularGrid<3, double> GetGrid() const override { return m_grid; }
  const TrianglesByCell& GetTriangles() const { return m_triangles; }

private:
  Grid::RegularGrid<3, double> m_grid;
  std::mutex m_mutex;
  TrianglesByCell m_triangles;
};

/// The marching done the plain way on one thread: breadth first from the seed over ordered sets and maps,
/// corner values and edge points computed straight from the grid.
TrianglesByCell MarchPlainly(const IScalarField<3>& i_field, const Grid::RegularGrid<3, double>& i_grid,
                             const CellIndex<3>& i_seed, double i_tolerance) {
  std::map<CellKey, double> values;
  // Remembers each corner value, so cells sharing a vertex work with the same number and the field
  // is asked only once per grid vertex.
  const auto value = [&](const Grid::VertexIndex<3>& i_vertex) {
    const CellKey key(i_vertex[0], i_vertex[1], i_vertex[2]);
    const auto found = values.find(key);
    if (found != values.end()) {
      return found->second;
    }
    return values[key] = i_field.Evaluate(i_grid.GetVertexPosition(i_vertex));
  };
  const auto edge_point = [&](const CellIndex<3>& i_cell, const CubeElement<3>& i_edge) {
    Isosurfacing::PointOnEdge<3> result;
    result.edge = Grid::GetEdgeIndex(i_cell, i_edge);
    const auto ends = Grid::GetEdgeEndpoints(i_grid, result.edge);
    const double t = Isosurfacing::detail::CalculateEdgeParameter(i_field, value(result.edge.GetStart()),
                                                                  value(result.edge.GetEnd()), ends.first,
                                                                  ends.second, i_tolerance);
    // The results are compared bit for bit, so the form of this expression matters. Rewriting it
    // as first + t * (second - first) could change the last digits and make equal runs look
    // different.
    result.point = (1.0 - t) * ends.first + t * ends.second;
    return result;
  };
  GroupingSink sink(i_grid);
  // The seed is marked before the loop and neighbours are marked when queued, not when taken out.
  // A cell reached from several sides is thus queued only once.
  std::set<CellKey> visited{Key(i_seed)};
  std::deque<CellIndex<3>> queue{i_seed};
  while (!queue.empty()) {
    const CellIndex<3> cell = queue.front();
    queue.pop_front();
    std::array<double, 8> corners;
    for (unsigned corner = 0; corner < 8; ++corner) {
      corners[corner] = value(Grid::GetVertexIndex(cell, corner));
    }
    const unsigned char configuration = MarchingHypercubesTableBase<3>::CalculateConfiguration(corners);
    // The configuration, formed from the corner values, decides which neighbours the surface
    // continues into. This keeps the search on the surface instead of flooding the grid.
    for (const auto& element : Isosurfacing::GetMarchingHypercubesNeighbors<3>(configuration)) {
      const auto neighbour = Grid::GetNeighborCell(cell, element, i_grid.GetTopology());
      // The neighbour is empty at the border of the grid, where the march simply stops.
      if (neighbour && visited.insert(Key(*neighbour)).second) {
        queue.push_back(*neighbour);
      }
    }
    Isosurfacing::TriangulateCell(cell, sink, edge_point, configuration);
  }
  return sink.GetTriangles();
}

// One input for the comparison of both marches. The pointer to the base class lets different
// fields share a table, and an infinite tolerance means plain interpolation.
struct MarchingCase {
  const char* name;
  std::shared_ptr<const IScalarField<3>> field;
  Grid::RegularGrid<3, double> grid;
  Eigen::Vector3d seed_point;
  double tolerance;
};

TEST(SeededSurfaceMarchingCubes, ParallelRunDeliversExactlyThePlainMarchingsTriangles) {
  const double infinity = std::numeric_limits<double>::infinity();
  const Eigen::Vector3d centre(0.5, 0.5, 0.5);
  // Rect takes an origin and a size, so x runs from -0.1 to 1.1. The uneven cell sizes make vertex
  // positions inexact, which exposes any difference in how the two marches compute them.
  const Grid::RegularGrid<3, double> odd(
      Rect<3, double>(Eigen::Vector3d(-0.1, 0.05, 0.0), Eigen::Vector3d(1.2, 1.1, 0.9)),
      Size<3, unsigned int>(37, 29, 23));
  // Thin along z and wide in x and y, so the grid holds far more vertices than any dense store would want.
  const Grid::RegularGrid<3, double> wide(Rect<3, double>(Eigen::Vector3d::Zero(), Eigen::Vector3d::Ones()),
                                          Size<3, unsigned int>(4000, 4000, 3));
  // Long along x, so its x coordinates are too many to tabulate.
  const Grid::RegularGrid<3, double> long_grid(
      Rect<3, double>(Eigen::Vector3d::Zero(), Eigen::Vector3d::Ones()), Size<3, unsigned int>(70000, 3, 3));
  // Together the planes bound a tube along z, from 0.4969 to 0.5031 in x and from 0.4973 to 0.5027
  // in y. That is only about 25 by 22 cells of the wide grid, so few cells are visited.
  const auto square_tube = std::make_shared<test_fields::MaxOfPlanesField>(
      std::vector<std::pair<Eigen::Vector3d, double>>{{Eigen::Vector3d(1, 0, 0), 0.5031},
                                                      {Eigen::Vector3d(-1, 0, 0), -0.4969},
                                                      {Eigen::Vector3d(0, 1, 0), 0.5027},
                                                      {Eigen::Vector3d(0, -1, 0), -0.4973}});
  const std::vector<MarchingCase> cases{
      {"sphere", std::make_shared<test_fields::SphereField>(centre, 0.37), UnitGrid(40),
       Eigen::Vector3d(0.87, 0.5, 0.5), infinity},
      {"sphere with root search", std::make_shared<test_fields::SphereField>(centre, 0.33), odd,
       Eigen::Vector3d(0.83, 0.5, 0.5), 1e-9},
      {"sphere cut by the grid",
       std::make_shared<test_fields::SphereField>(Eigen::Vector3d(0.1, 0.2, 0.5), 0.45), odd,
       Eigen::Vector3d(0.55, 0.2, 0.5), infinity},
      {"infinite corners", std::make_shared<StepField>(), UnitGrid(20), Eigen::Vector3d(0.52, 0.5, 0.5),
       infinity},
      {"tube in a wide grid", square_tube, wide, Eigen::Vector3d(0.5031, 0.5, 0.5), 1e-12},
      {"plane in a long grid",
       std::make_shared<test_fields::PlaneField>(Eigen::Vector3d(1, 0.0002, 0.0003), 0.5), long_grid,
       Eigen::Vector3d(0.49975, 0.5, 0.5), infinity}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CellIndex<3> seed = c.grid.GetCellIndex(c.seed_point);
    const TrianglesByCell expected = MarchPlainly(*c.field, c.grid, seed, c.tolerance);
    // Makes sure the reference itself found a real surface; two empty results would also agree.
    ASSERT_GT(expected.size(), 20u);
    GroupingSink sink(c.grid);
    SeededSurfaceMarchingCubes(*c.field, sink, seed, c.tolerance);
    // Equal sizes, together with finding each expected cell below, prove that both sets of cells
    // are the same, with no extra cell in the parallel result.
    ASSERT_EQ(sink.GetTriangles().size(), expected.size());
    for (const auto& [cell, triangles] : expected) {
      const auto found = sink.GetTriangles().find(cell);
      ASSERT_NE(found, sink.GetTriangles().end());
      ASSERT_EQ(found->second.size(), triangles.size());
      for (std::size_t t = 0; t < triangles.size(); ++t) {
        EXPECT_EQ(found->second[t].cell, triangles[t].cell);
        for (unsigned k = 0; k < 3; ++k) {
          EXPECT_EQ(found->second[t].points[k].edge, triangles[t].points[k].edge);
          // Exact comparison on purpose: the thread that computes a point must not influence its
          // value.
          EXPECT_EQ(found->second[t].points[k].point, triangles[t].points[k].point);
        }
      }
    }
  }
}

TEST(SeededSurfaceMarchingCubes, ParallelRunEvaluatesEachGridVertexOnce) {
  // The second sphere lies outside the unit grid. The field is used here because it records the
  // points at which it was evaluated.
  const test_fields::TwoSpheresField field(Eigen::Vector3d(0.5, 0.5, 0.5), 0.4, Eigen::Vector3d(5, 5, 5),
                                           0.1);
  const auto grid = UnitGrid(64);
  CollectingSink sink(grid);
  // Field and sink are kept across the runs, so the evaluations add up to one per run and vertex.
  // Two threads evaluating the same vertex in one run would push its count to 4.
  for (int run = 0; run < 3; ++run) {
    SeededSurfaceMarchingCubes(field, sink, grid.GetCellIndex(Eigen::Vector3d(0.9, 0.5, 0.5)),
                               std::numeric_limits<double>::infinity());
  }
  std::map<std::tuple<double, double, double>, int> evaluations;
  for (const auto& p : field.GetPoints()) {
    // Exact coordinates work as keys because a grid vertex gets the same position in each run.
    ++evaluations[{p.x(), p.y(), p.z()}];
  }
  ASSERT_GT(evaluations.size(), 1000u);
  for (const auto& [point, count] : evaluations) {
    EXPECT_EQ(count, 3);
  }
}

/// A sphere distance that throws beyond x = 0.7.
class ThrowingSphereField : public Clonable<IScalarField<3>, ThrowingSphereField> {
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override {
    if (i_point.x() > 0.7) {
      throw std::runtime_error("field failed");
    }
    return {(i_point - Eigen::Vector3d(0.5, 0.5, 0.5)).norm() - 0.4, Eigen::Vector3d::Zero()};
  }
};

TEST(SeededSurfaceMarchingCubes, FieldErrorDuringAParallelRunReachesTheCaller) {
  const auto grid = UnitGrid(64);
  // Repeated because the thread that meets the error, and the work still running at that moment,
  // can change from run to run.
  for (int run = 0; run < 5; ++run) {
    CollectingSink sink(grid);
    try {
      SeededSurfaceMarchingCubes(ThrowingSphereField(), sink,
                                 grid.GetCellIndex(Eigen::Vector3d(0.1, 0.5, 0.5)),
                                 std::numeric_limits<double>::infinity());
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      // Both the type and the message must survive the way from a worker thread to the caller.
      EXPECT_EQ(std::string(e.what()), "field failed");
    }
  }
}

TEST(SeededSurfaceMarchingCubes, PlaneLeavingTheGridIsCutAtItsBorder) {
  const test_fields::PlaneField plane(Eigen::Vector3d(1, 0, 0), 0.53);
  const auto grid = UnitGrid(10);
  CollectingSink sink(grid);
  // Cell 5 spans x = 0.5 to 0.6 and so contains the plane at 0.53.
  SeededSurfaceMarchingCubes(plane, sink, CellIndex<3>(5, 3, 3), std::numeric_limits<double>::infinity());
  // The plane crosses one layer of 10 by 10 cells, each cut into two triangles, which makes 200.
  EXPECT_EQ(sink.GetSimplices().size(), 2u * 10u * 10u);
  for (const auto& simplex : sink.GetSimplices()) {
    EXPECT_EQ(simplex.cell[0], 5u);
    for (const auto& p : simplex.points) {
      EXPECT_NEAR(p.point.x(), 0.53, 1e-12);
    }
  }
}

TEST(SeededSurfaceMarchingCubes, FiniteToleranceBoundsTheFieldAtEveryPoint) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0.5, 0.5, 0.5), 0.31);
  const auto grid = UnitGrid(8);
  CollectingSink sink(grid);
  SeededSurfaceMarchingCubes(sphere, sink, grid.GetCellIndex(Eigen::Vector3d(0.81, 0.5, 0.5)), 1e-7);
  ASSERT_FALSE(sink.GetSimplices().empty());
  for (const auto& simplex : sink.GetSimplices()) {
    for (const auto& p : simplex.points) {
      // Linear interpolation alone would miss by roughly 0.125² / (8 · 0.31) = 0.006 on this
      // coarse grid, so only the root search can meet the bound.
      EXPECT_LE(std::abs(sphere.Evaluate(p.point)), 1e-7);
    }
  }
}

TEST(SeededSurfaceMarchingCubes, EmptySeedCellDeliversNothing) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0.5, 0.5, 0.5), 0.3);
  const auto grid = UnitGrid(10);
  CollectingSink sink(grid);
  // The cell at the origin lies wholly outside the sphere and has no crossing to follow.
  SeededSurfaceMarchingCubes(sphere, sink, CellIndex<3>(0, 0, 0), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(sink.GetSimplices().empty());
  // Only the eight corners of the seed cell are evaluated, so the march does not go looking for a
  // surface elsewhere.
  EXPECT_EQ(sphere.GetCount(), 8);
}

TEST(SeededSurfaceMarchingCubes, InfiniteCornerPutsLinearPointAtTheFiniteEnd) {
  const auto grid = UnitGrid(4);
  CollectingSink sink(grid);
  // The cell spans x = 0.5 to 0.75, with -1 on its lower side and infinity on its upper side. The
  // interpolation weight -1 / (-1 - infinity) is 0, which puts the point at the finite end.
  SeededSurfaceMarchingCubes(StepField(), sink, CellIndex<3>(2, 1, 1),
                             std::numeric_limits<double>::infinity());
  ASSERT_FALSE(sink.GetSimplices().empty());
  for (const auto& simplex : sink.GetSimplices()) {
    for (const auto& p : simplex.points) {
      EXPECT_EQ(p.point.x(), 0.5);
    }
  }
}

TEST(SeededSurfaceMarchingCubes, ReportsBadGridSeedAndToleranceWithTheirMessages) {
  const test_fields::SphereField sphere(Eigen::Vector3d(0.5, 0.5, 0.5), 0.3);
  const Grid::RegularGrid<3, double> flat(Rect<3, double>(Eigen::Vector3d::Zero(), Eigen::Vector3d::Ones()),
                                          Size<3, unsigned int>(4, 0, 4));
  CollectingSink flat_sink(flat);
  CollectingSink sink(UnitGrid(4));
  // The table points to the sinks because their mutex makes them impossible to copy.
  const std::vector<std::tuple<CollectingSink*, CellIndex<3>, double, std::string>> cases{
      {&flat_sink, CellIndex<3>(0, 0, 0), 1e-6, "[Isosurfacing] SSMC: grid must have at least 1 voxel."},
      {&sink, CellIndex<3>(0, 4, 0), 1e-6, "[Isosurfacing] SSMC: seed index must lie within grid."},
      {&sink, CellIndex<3>(3, 1, 1), 0.0, "[RootFinding] Cannot find a root with tolerance <= 0.0."}};
  for (const auto& [target, seed, tolerance, message] : cases) {
    try {
      SeededSurfaceMarchingCubes(sphere, *target, seed, tolerance);
      ADD_FAILURE() << message;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // 70000 · 70000 is 4.9 billion cells, more than the 4294967295 that an unsigned 32-bit number
  // can hold. This case raises a different exception type and therefore stands apart from the
  // table.
  const Grid::RegularGrid<3, double> huge(Rect<3, double>(Eigen::Vector3d::Zero(), Eigen::Vector3d::Ones()),
                                          Size<3, unsigned int>(70000, 70000, 1));
  CollectingSink huge_sink(huge);
  EXPECT_THROW(SeededSurfaceMarchingCubes(sphere, huge_sink, CellIndex<3>(0, 0, 0), 1e-6),
               bad_optional_access);
}

} // namespace
