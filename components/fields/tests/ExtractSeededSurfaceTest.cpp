/*
 * Checks the triangle meshes extracted from analytic scalar fields when a surface is followed
 * outward from one seed cell of a regular grid. The helpers reduce a mesh to facts that need no
 * reference mesh: directed edge counts for closedness and orientation, signed volume for facing,
 * sorted positions for duplicates. A typical test builds a cubic grid, turns a point on or near
 * the surface into the seed cell, extracts, and hands the mesh to those helpers. The last tests
 * turn to projecting a point onto a surface, meshing a field in a box without a given seed, and
 * the sink that merges vertices.
 */
#include "components/fields/ExtractSeededSurface.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include "components/fields/BooleanScalarField.h"
#include "components/fields/NegationScalarField.h"
#include "components/fields/SelectionScalarField.h"
#include "components/fields/VertexMergingMHCSimplexSink.h"
#include "components/fields/tests/AnalyticFields.h"
#include "kvtisosurfacing/SeededSurfaceMarchingCubes.h"

namespace
{

using kvt::Grid::CellIndex;
using kvt::Grid::RegularGrid;
using SurfaceMesh = kvt::SimplexMesh<2, 3, float>;
using P3 = Eigen::Vector3d;
// As a tolerance, infinity asks for the linear estimate of each edge crossing. EdgePointRules also
// uses it as a field value, so the name fits only the first role.
const double kLinear = std::numeric_limits<double>::infinity();

// The second Rect argument is an extent, not the far corner: CubeGrid(-2.0, 4.0, 24) spans -2 to 2
// on each axis with cells of 1/6.
RegularGrid<3, double> CubeGrid(double i_origin, double i_size, unsigned i_cells)
{
    return RegularGrid<3, double>(kvt::Rect<3, double>(P3::Constant(i_origin), P3::Constant(i_size)),
                                  kvt::Size<3, unsigned int>(i_cells, i_cells, i_cells));
}

// Both counts are zero exactly when the mesh is closed, consistently oriented and has no edge
// shared by more than two triangles.
struct EdgeCounts
{
    std::size_t boundary = 0; // directed edges without their opposite
    std::size_t repeated = 0; // directed edges used twice
};

// Neighbours with the same orientation walk their shared edge in opposite directions, so each
// directed edge should occur once and have its reverse. Triangles (0,1,2) and (2,1,3) pair up 1-2
// with 2-1 and leave four boundary edges. Flipping one of them would make the shared edge count as
// both repeated and boundary.
EdgeCounts CountEdges(const SurfaceMesh& i_mesh)
{
    std::map<std::pair<unsigned, unsigned>, int> directed;
    for (const auto& triangle : i_mesh.GetTriangles())
    {
        for (unsigned k = 0; k < 3; ++k)
        {
            ++directed[{triangle[k], triangle[(k + 1) % 3]}];
        }
    }
    EdgeCounts counts;
    for (const auto& [edge, count] : directed)
    {
        // Adds one per overused edge, however often it is used: an edge seen three times still
        // counts once.
        counts.repeated += count > 1 ? 1 : 0;
        counts.boundary += directed.count({edge.second, edge.first}) == 0 ? 1 : 0;
    }
    return counts;
}

// Sums the signed tetrahedra between the origin and each triangle. For a closed mesh the parts
// outside the surface cancel, so the result doesn't depend on where the origin lies, and its sign
// tells whether the triangles face outward. An open mesh gives no meaningful volume.
double SignedVolume(const SurfaceMesh& i_mesh)
{
    double volume = 0.0;
    for (const auto& t : i_mesh.GetTriangles())
    {
        const P3 a = i_mesh.GetVertices()[t[0]].cast<double>();
        const P3 b = i_mesh.GetVertices()[t[1]].cast<double>();
        const P3 c = i_mesh.GetVertices()[t[2]].cast<double>();
        volume += a.dot(b.cross(c)) / 6.0;
    }
    return volume;
}

// Lexicographic order by x, y, z makes two meshes comparable whatever order their vertices were
// stored in, and brings equal positions next to each other, as adjacent_find needs. Comparison is
// exact, without tolerance.
std::vector<std::array<float, 3>> SortedVertices(const SurfaceMesh& i_mesh)
{
    std::vector<std::array<float, 3>> vertices;
    for (const Eigen::Vector3f& v : i_mesh.GetVertices())
    {
        vertices.push_back({v.x(), v.y(), v.z()});
    }
    std::sort(vertices.begin(), vertices.end());
    return vertices;
}

// Returns the message so that a test can compare the full text. Only std::invalid_argument is
// caught; another exception type leaves this helper and fails the calling test.
std::string ExtractionText(const std::function<void()>& i_run)
{
    try
    {
        i_run();
    }
    catch (const std::invalid_argument& error)
    {
        return error.what();
    }
    return "nothing thrown";
}

// A sphere distance that records every point it is evaluated at.
class RecordingSphere final : public kvt::Clonable<kvt::IScalarField<3>, RecordingSphere>
{
public:
    RecordingSphere(const P3& i_centre, double i_radius)
        : m_centre(i_centre), m_radius(i_radius), mp_points(std::make_shared<Points>())
    {
    }
    // Copies the list under the lock, so the caller can sort and shrink its own copy without
    // touching the record.
    std::vector<std::array<double, 3>> GetPoints() const
    {
        std::lock_guard<std::mutex> lock(mp_points->mutex);
        return mp_points->points;
    }

private:
    // The mutex and the list live together behind one shared pointer. Copies of the field
    // therefore record into the same list, and the class stays copyable although a mutex is not.
    struct Points
    {
        std::mutex mutex;
        std::vector<std::array<double, 3>> points;
    };
    kvt::EvaluationAndGradient<3> EvaluateWithGradient_(const P3& i_point) const override
    {
        {
            // The inner scope releases the lock before the distance is computed, so concurrent
            // evaluations wait for each other only while recording.
            std::lock_guard<std::mutex> lock(mp_points->mutex);
            mp_points->points.push_back({i_point.x(), i_point.y(), i_point.z()});
        }
        return {(i_point - m_centre).norm() - m_radius, (i_point - m_centre).normalized()};
    }
    P3 m_centre;
    double m_radius;
    std::shared_ptr<Points> mp_points;
};

TEST(ExtractSeededSurface, ClosedSphereFromAnyCrossingSeed)
{
    // Not through any grid vertex: a surface through a vertex puts the points of several edges there.
    const kvt::test::SphereField<3> sphere(P3(0.1, -0.2, 0.3), 1.2937);
    const RegularGrid<3, double> grid = CubeGrid(-2.0, 4.0, 24);
    // Holds the triangle count of the previous seed, with 0 marking the first pass. The same
    // closed surface must come out with the same size whichever of its cells starts the march.
    std::size_t triangles = 0;
    for (const P3& on_surface : {P3(1.39, -0.2, 0.3), P3(0.1, -1.49, 0.3), P3(0.1, -0.2, -0.99),
                                 P3(P3(0.1, -0.2, 0.3) + 1.2937 * P3(1, 1, 1).normalized())})
    {
        const SurfaceMesh mesh =
            kvt::Isosurfacing::ExtractSeededSurface(sphere, grid, grid.GetCellIndex(on_surface), kLinear);
        ASSERT_GT(mesh.GetNumberOfTriangles(), 500u);
        // With every edge paired, E = 3F / 2 holds and V - E + F = 2 becomes 2V - F = 4, which
        // keeps the check below in whole numbers. It would prove nothing on a mesh with boundary
        // edges.
        const EdgeCounts edges = CountEdges(mesh);
        EXPECT_EQ(edges.boundary, 0u);
        EXPECT_EQ(edges.repeated, 0u);
        // Closed genus 0: V - E + F = 2 with E = 3F / 2.
        EXPECT_EQ(2 * static_cast<long>(mesh.GetNumberOfVertices()) -
                      static_cast<long>(mesh.GetNumberOfTriangles()),
                  4);
        // Outward: the enclosed volume is positive and near the sphere's.
        EXPECT_NEAR(SignedVolume(mesh), 4.0 / 3.0 * M_PI * std::pow(1.2937, 3), 0.1);
        // The linear estimate leaves points slightly off the sphere, by roughly h^2 / (8r): about
        // 0.003 for cells of 1/6 and radius 1.2937, well under the bound.
        for (const Eigen::Vector3f& v : mesh.GetVertices())
        {
            EXPECT_NEAR(std::abs(sphere.Evaluate(v.cast<double>())), 0.0, 0.02);
        }
        EXPECT_EQ(SortedVertices(mesh).size(), mesh.GetNumberOfVertices());
        const auto sorted = SortedVertices(mesh);
        // The iterator may be dereferenced in the failure message because gtest evaluates the
        // streamed operands only when the expectation fails, and then it does not equal end.
        const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
        EXPECT_EQ(twice, sorted.end())
            << "a point stored twice: " << (*twice)[0] << " " << (*twice)[1] << " " << (*twice)[2];
        if (triangles != 0)
        {
            EXPECT_EQ(mesh.GetNumberOfTriangles(), triangles);
        }
        triangles = mesh.GetNumberOfTriangles();
    }
}

TEST(ExtractSeededSurface, LeavesADisjointSurfaceAndStopsAtTheGridBoundary)
{
    // On the x axis the first sphere ends at -0.4 and the second begins at 0.7. The seed lies at
    // -0.4, so a vertex with positive x could come only from the surface that the march should not
    // reach.
    const kvt::test::SphereField<3> near(P3(-1.0, 0, 0), 0.6), far(P3(1.2, 0, 0), 0.5);
    const kvt::BooleanUnionScalarField<3> both(near, far);
    const RegularGrid<3, double> grid = CubeGrid(-2.0, 4.0, 32);
    const SurfaceMesh mesh =
        kvt::Isosurfacing::ExtractSeededSurface(both, grid, grid.GetCellIndex(P3(-0.4, 0, 0)), kLinear);
    ASSERT_GT(mesh.GetNumberOfTriangles(), 100u);
    EXPECT_EQ(CountEdges(mesh).boundary, 0u);
    for (const Eigen::Vector3f& v : mesh.GetVertices())
    {
        EXPECT_LT(v.x(), 0.0f);
    }

    // A sphere reaching past the grid's upper x side: an open cap ending on that side.
    const kvt::test::SphereField<3> big(P3(1.5, 0, 0), 1.0);
    // The sphere spans x from 0.5 to 2.5 while the grid ends at 2.0. Cutting it there must leave
    // edges without a partner, but still none used twice.
    const SurfaceMesh open =
        kvt::Isosurfacing::ExtractSeededSurface(big, grid, grid.GetCellIndex(P3(0.5, 0, 0)), kLinear);
    ASSERT_GT(open.GetNumberOfTriangles(), 100u);
    EXPECT_GT(CountEdges(open).boundary, 0u);
    EXPECT_EQ(CountEdges(open).repeated, 0u);
    for (const Eigen::Vector3f& v : open.GetVertices())
    {
        EXPECT_LE(v.x(), 2.0f);
    }
}

// Runs the march once into a sink that stores bare triangles and once through the extraction, then
// compares both as sets of corner positions. Vertex numbering and triangle order drop out, so a
// difference means that merging moved, lost, added or flipped a triangle.
TEST(ExtractSeededSurface, MatchesTheLandedMarchWithAPlainSink)
{
    class PlainSink final : public kvt::Isosurfacing::IMHCSimplexSink<3>
    {
    public:
        explicit PlainSink(const RegularGrid<3, double>& i_grid) : m_grid(i_grid) {}
        void AddSimplex(const kvt::Isosurfacing::MHCSimplex<3>& i_simplex) override
        {
            // The lock covers the whole call, so the set stays intact if simplices arrive from
            // several threads.
            std::lock_guard<std::mutex> lock(m_mutex);
            std::array<std::array<float, 3>, 3> corners;
            for (unsigned k = 0; k < 3; ++k)
            {
                // Rounded to float because the mesh stores float vertices; the set comparison is
                // exact and would fail on double positions.
                const Eigen::Vector3f p = i_simplex.points[k].point.cast<float>();
                corners[k] = {p.x(), p.y(), p.z()};
            }
            // Rotated so the smallest corner leads: the same triangle with the same orientation.
            std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end()), corners.end());
            triangles.insert(corners);
        }
        RegularGrid<3, double> GetGrid() const override { return m_grid; }
        std::set<std::array<std::array<float, 3>, 3>> triangles;

    private:
        RegularGrid<3, double> m_grid;
        std::mutex m_mutex;
    };

    // The spheres span x from -1.1 to 0.5 and from 0.0 to 1.2, so they overlap and blend into one
    // connected surface that a single seed can cover. The seed sits at its left end.
    const kvt::test::SphereField<3> a(P3(-0.3, 0, 0), 0.8), b(P3(0.6, 0.2, 0), 0.6);
    const kvt::RoundedBooleanUnionScalarField<3> blob(a, b, 0.3);
    const RegularGrid<3, double> grid = CubeGrid(-1.5, 3.0, 20);
    const CellIndex<3> seed = grid.GetCellIndex(P3(-1.1, 0, 0));
    for (double tolerance : {kLinear, 1e-6})
    {
        // A new sink for each tolerance, since its set would otherwise keep the triangles of the
        // previous pass.
        PlainSink plain(grid);
        kvt::Isosurfacing::SeededSurfaceMarchingCubes(blob, plain, seed, tolerance);
        const SurfaceMesh mesh = kvt::Isosurfacing::ExtractSeededSurface(blob, grid, seed, tolerance);
        std::set<std::array<std::array<float, 3>, 3>> merged;
        for (const auto& t : mesh.GetTriangles())
        {
            std::array<std::array<float, 3>, 3> corners;
            for (unsigned k = 0; k < 3; ++k)
            {
                const Eigen::Vector3f& p = mesh.GetVertices()[t[k]];
                corners[k] = {p.x(), p.y(), p.z()};
            }
            std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end()), corners.end());
            merged.insert(corners);
        }
        // The set would swallow two triangles with identical corners, so the sizes are compared
        // first; otherwise the equality below could hide a duplicate in the mesh.
        EXPECT_EQ(merged.size(), mesh.GetNumberOfTriangles());
        EXPECT_EQ(merged, plain.triangles);
    }
}

TEST(ExtractSeededSurface, EvaluatesEachGridVertexOnce)
{
    const RecordingSphere sphere(P3(0.05, 0.02, -0.03), 0.7);
    const RegularGrid<3, double> grid = CubeGrid(-1.0, 2.0, 40);
    const SurfaceMesh mesh = kvt::Isosurfacing::ExtractSeededSurface(
        sphere, grid, grid.GetCellIndex(P3(0.74, 0.02, -0.03)), kLinear);
    ASSERT_GT(mesh.GetNumberOfTriangles(), 1000u);
    // Repeats are found by exact comparison: after sorting, unique drops equal neighbours, so an
    // unchanged size means that no position was evaluated twice.
    std::vector<std::array<double, 3>> points = sphere.GetPoints();
    const std::size_t evaluations = points.size();
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    EXPECT_EQ(points.size(), evaluations);
    // Only cells near the surface: far fewer than the grid's 41^3 vertices.
    EXPECT_LT(evaluations, 41u * 41u * 41u / 4u);
}

TEST(ExtractSeededSurface, EdgePointRules)
{
    const RegularGrid<3, double> grid = CubeGrid(0.0, 1.0, 4);
    // -1 on one side of x = 0.4, +infinity on the other: every point sits on the finite end of its edge,
    // whichever end that is.
    const kvt::ConstantScalarField<3> inside(-1.0), infinite(kLinear);
    // Both directions matter because the plain formula t = f0 / (f0 - f1) is not symmetric here:
    // f0 = -1 against infinity gives 0, while f0 = infinity gives infinity / infinity, which is
    // NaN. Grid planes lie 0.25 apart, so the step at 0.4 falls between 0.25 and 0.5, and the
    // finite end is one or the other.
    for (bool low_inside : {true, false})
    {
        const kvt::SelectionScalarField<3> step(inside, infinite,
                                                [low_inside](const P3& i_p)
                                                { return low_inside ? i_p.x() < 0.4 : i_p.x() > 0.4; });
        // Cell (1,1,1) spans 0.25 to 0.5 on each axis, so its corners lie on both sides of the
        // step and it can serve as the seed in both passes.
        const SurfaceMesh mesh =
            kvt::Isosurfacing::ExtractSeededSurface(step, grid, CellIndex<3>(1, 1, 1), kLinear);
        ASSERT_GT(mesh.GetNumberOfTriangles(), 0u);
        for (const Eigen::Vector3f& v : mesh.GetVertices())
        {
            EXPECT_FLOAT_EQ(v.x(), low_inside ? 0.25f : 0.5f);
        }
    }

    // Tolerance 1000 with values below 1000: the first false-position estimate, the linear one.
    const kvt::test::SphereField<3> sphere(P3(0.5, 0.5, 0.5), 0.33);
    const RegularGrid<3, double> fine = CubeGrid(0.0, 1.0, 16);
    const CellIndex<3> seed = fine.GetCellIndex(P3(0.83, 0.5, 0.5));
    EXPECT_EQ(SortedVertices(kvt::Isosurfacing::ExtractSeededSurface(sphere, fine, seed, 1000.0)),
              SortedVertices(kvt::Isosurfacing::ExtractSeededSurface(sphere, fine, seed, kLinear)));
    // A seed whose corners share one sign gives nothing.
    EXPECT_EQ(kvt::Isosurfacing::ExtractSeededSurface(sphere, fine, CellIndex<3>(0, 0, 0), kLinear)
                  .GetNumberOfTriangles(),
              0u);
}

// Vertex pairs a reader welding corners within i_weld of each other on every axis would join, and the
// triangles it would fold (two corners joined).
std::pair<std::size_t, std::size_t> WeldedByAReader(const SurfaceMesh& i_mesh, double i_weld)
{
    // Compares each pair of vertices once, which is quadratic in the vertex count and suits only
    // small test meshes. Pairs are counted, not clusters: five points meeting at one place count
    // as 10.
    const auto& v = i_mesh.GetVertices();
    // Measures each axis separately, so the weld region is a box: points 0.9 of the weld distance
    // apart on all three axes still join.
    const auto near = [&](unsigned a, unsigned b)
    { return ((v[a] - v[b]).cast<double>().cwiseAbs().array() <= i_weld).all(); };
    std::size_t pairs = 0;
    for (unsigned a = 0; a < v.size(); ++a)
        for (unsigned b = a + 1; b < v.size(); ++b)
            pairs += near(a, b) ? 1 : 0;
    std::size_t folded = 0;
    // A triangle counts once even if all three corners join, as || binds tighter than the
    // conditional.
    for (const auto& t : i_mesh.GetTriangles())
        folded += near(t[0], t[1]) || near(t[1], t[2]) || near(t[2], t[0]) ? 1 : 0;
    return {pairs, folded};
}

TEST(ExtractSeededSurface, PointsClearOfTheGridVerticesKeepAWeldingReaderFromFoldingTriangles)
{
    // A sphere around a grid vertex through six others (radius 3 cells of 0.125): on each of them the
    // points of its edges meet, which a reader welding at 1e-4 joins.
    const kvt::test::SphereField<3> sphere(P3(0.0, 0.0, 0.0), 0.375);
    const RegularGrid<3, double> grid = CubeGrid(-1.0, 2.0, 16);
    const CellIndex<3> seed = grid.GetCellIndex(P3(0.36, 0.01, 0.02));
    const SurfaceMesh plain = kvt::Isosurfacing::ExtractSeededSurface(sphere, grid, seed, kLinear);
    // The unadjusted mesh has to show the problem first. Without joined pairs here, the zero
    // counts expected further down would say nothing about the clearance.
    const auto [plainPairs, plainFolded] = WeldedByAReader(plain, 1e-4);
    EXPECT_GT(plainPairs, 0u);
    EXPECT_GT(plainFolded, 0u);

    // The last argument keeps points 2.5e-4 away from grid vertices. Two points on different edges
    // of one vertex then differ by at least that much on an axis, more than the 1e-4 weld. Equal
    // triangle and vertex counts show that points only moved and the connectivity stayed.
    const SurfaceMesh clear = kvt::Isosurfacing::ExtractSeededSurface(sphere, grid, seed, kLinear, 2.5e-4);
    EXPECT_EQ(clear.GetNumberOfTriangles(), plain.GetNumberOfTriangles());
    EXPECT_EQ(clear.GetNumberOfVertices(), plain.GetNumberOfVertices());
    EXPECT_EQ(CountEdges(clear).boundary, 0u);
    EXPECT_EQ(CountEdges(clear).repeated, 0u);
    EXPECT_EQ(WeldedByAReader(clear, 1e-4), (std::pair<std::size_t, std::size_t>(0, 0)));
    // Every point lies on grid planes on two axes and between them on the third, its edge's: there at
    // least the clearance from either plane, and still on the sphere.
    for (const Eigen::Vector3f& v : clear.GetVertices())
    {
        int between = 0;
        for (int axis = 0; axis < 3; ++axis)
        {
            // Converts the coordinate to cell units from the grid origin -1. For example 0.37475
            // gives 10.998, which is 0.002 cells from plane 11, or 2.5e-4 in length.
            const double cells = (v[axis] + 1.0) / 0.125;
            const double fromPlane = std::abs(cells - std::round(cells)) * 0.125;
            // Multiples of 0.125 are exact in float, so a coordinate on a plane gives 0 here and
            // the small threshold separates the two cases clearly.
            if (fromPlane > 1e-9)
            {
                ++between;
                // The 1e-6 slack absorbs the rounding of the stored float vertex.
                EXPECT_GE(fromPlane, 2.5e-4 - 1e-6) << v.transpose();
            }
        }
        EXPECT_EQ(between, 1) << v.transpose();
        EXPECT_LT(std::abs(sphere.Evaluate(v.cast<double>())), 0.02);
    }
}

TEST(ExtractSeededSurface, RefusesEmptyGridsAndOutsideSeeds)
{
    const kvt::test::SphereField<3> sphere(P3(0, 0, 0), 1.0);
    const RegularGrid<3, double> grid = CubeGrid(-2.0, 4.0, 8);
    // Eight cells per axis make 7 the last valid index, so 8 is the first one outside. The second
    // case leaves the grid on z instead of x.
    EXPECT_EQ(ExtractionText(
                  [&]
                  { kvt::Isosurfacing::ExtractSeededSurface(sphere, grid, CellIndex<3>(8, 0, 0), kLinear); }),
              "[Isosurfacing] SSMC: seed index must lie within grid.");
    EXPECT_EQ(ExtractionText(
                  [&]
                  { kvt::Isosurfacing::ExtractSeededSurface(sphere, grid, CellIndex<3>(0, 0, 9), kLinear); }),
              "[Isosurfacing] SSMC: seed index must lie within grid.");
    // With no cells on y, seed (0,0,0) lies outside as well. The expected message is the one about
    // the grid, so the grid has to be checked before the seed.
    const RegularGrid<3, double> flat(kvt::Rect<3, double>(P3::Zero(), P3::Ones()),
                                      kvt::Size<3, unsigned int>(4, 0, 4));
    EXPECT_EQ(ExtractionText(
                  [&]
                  { kvt::Isosurfacing::ExtractSeededSurface(sphere, flat, CellIndex<3>(0, 0, 0), kLinear); }),
              "[Isosurfacing] SSMC: grid must have at least 1 voxel.");
}

TEST(ProjectToSurface, NewtonStepsReachTheLevelOrGiveUp)
{
    const kvt::test::SphereField<3> sphere(P3(1, 2, 3), 2.0);
    // The start is 10 from the centre, where the field is 8 and the gradient (0, 1, 0). One Newton
    // step of 8 against the gradient lands on (1, 4, 3), the nearest point of the sphere.
    const auto projected = kvt::Isosurfacing::ProjectToSurface(sphere, P3(1, 12, 3), 1e-4, 4000);
    ASSERT_TRUE(projected.has_value());
    EXPECT_TRUE(projected.value().first.isApprox(P3(1, 4, 3), 1e-6));
    EXPECT_LE(std::abs(projected.value().second.evaluation), 1e-4);
    EXPECT_TRUE(projected.value().second.gradient.isApprox(P3(0, 1, 0)));
    // Already on the surface: no step needed, even with none allowed.
    EXPECT_TRUE(kvt::Isosurfacing::ProjectToSurface(sphere, P3(3, 2, 3), 1e-4, 0).has_value());
    // A curved field needs more than one step.
    const kvt::test::SphereField<3> inverted(P3(0, 0, 0), 1.0);
    const kvt::NegationScalarField<3> hollow(kvt::test::SphereField<3>(P3(0, 0, 0), 3.0));
    const kvt::BooleanIntersectionScalarField<3> shell(inverted, hollow);
    // Giving up is reported as an empty optional and not as an exception, so callers must test
    // has_value before reading the point.
    EXPECT_FALSE(
        kvt::Isosurfacing::ProjectToSurface(kvt::test::LinearField<3>(P3(0, 0, 0), 1.0), P3(0, 0, 0), 1e-4, 5)
            .has_value());
    EXPECT_THROW(
        kvt::Isosurfacing::ProjectToSurface(kvt::test::LinearField<3>(P3(0, 0, 0), 1.0), P3(0, 0, 0), 1e-4, 5)
            .value(),
        kvt::bad_optional_access);
}

TEST(MeshFieldInBox, MeshesASphereInsideItsBox)
{
    // The box runs from (7.5, 2, -4) to (12.5, 8, 0) and the sphere stays at least 0.5 inside it
    // on each axis, so the mesh must come out closed.
    const kvt::test::SphereField<3> sphere(P3(10.0, 5.0, -2.0), 1.5);
    const kvt::Rect<3, double> box(P3(7.5, 2.0, -4.0), P3(5.0, 6.0, 4.0));
    const SurfaceMesh mesh = KTV::meshFieldInBox(box, sphere, 0.2);
    ASSERT_GT(mesh.GetNumberOfTriangles(), 500u);
    EXPECT_EQ(CountEdges(mesh).boundary, 0u);
    EXPECT_GT(SignedVolume(mesh), 0.0);
    for (const Eigen::Vector3f& v : mesh.GetVertices())
    {
        // 30 cells per axis over the box: cells of 0.2 x 0.2 x 0.13 mm at most.
        EXPECT_LT(std::abs(sphere.Evaluate(v.cast<double>())), 0.05);
    }
    // A cell larger than the box gives no cells.
    try
    {
        // The longest side of the box is 6, so a cell size of 7 fits no cell on any axis.
        KTV::meshFieldInBox(box, sphere, 7.0);
        FAIL() << "a grid of 0 cells was accepted";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_EQ(std::string(error.what()), "[Isosurfacing] SSMC: grid must have at least 1 voxel.");
    }
}

TEST(VertexMergingMHCSimplexSink, CompactionDropsVerticesNoTriangleUses)
{
    const RegularGrid<3, double> grid = CubeGrid(0.0, 1.0, 2);
    kvt::Isosurfacing::VertexMergingMHCSimplexSink<3> sink(grid);
    using kvt::Grid::EdgeIndex;
    using kvt::Grid::VertexIndex;
    // Builds a point on the edge that leaves vertex (0,0,0) along i_axis, so a test triangle can
    // name the same edge with a different position.
    const auto point = [](double i_x, unsigned i_axis) {
        return kvt::Isosurfacing::PointOnEdge<3>{P3(i_x, 0, 0),
                                                 EdgeIndex<3>(VertexIndex<3>(0, 0, 0), i_axis)};
    };
    const kvt::Isosurfacing::PointOnEdge<3> a{P3(0.5, 0, 0), EdgeIndex<3>(VertexIndex<3>(0, 0, 0), 0)};
    const kvt::Isosurfacing::PointOnEdge<3> b{P3(0, 0.5, 0), EdgeIndex<3>(VertexIndex<3>(0, 0, 0), 1)};
    const kvt::Isosurfacing::PointOnEdge<3> c{P3(0, 0, 0.5), EdgeIndex<3>(VertexIndex<3>(0, 0, 0), 2)};
    const kvt::Isosurfacing::PointOnEdge<3> d{P3(1, 0.5, 0), EdgeIndex<3>(VertexIndex<3>(1, 0, 0), 1)};
    // Corners are identified by their edge, not their position, and numbered as they first appear:
    // a, b, c become 0, 1, 2. The next triangle adds d as 3, reuses b as 1, and its last corner
    // lies on the edge of a, so it becomes 0 and keeps x = 0.5 instead of 0.9.
    sink.AddTriangle(a, b, c);
    // The same edge with another position keeps the first point.
    sink.AddTriangle(d, b, point(0.9, 0));
    const SurfaceMesh mesh = sink.CompactMesh();
    ASSERT_EQ(mesh.GetNumberOfVertices(), 4u);
    ASSERT_EQ(mesh.GetNumberOfTriangles(), 2u);
    EXPECT_EQ(mesh.GetTriangles()[0], SurfaceMesh::Triangle(0u, 1u, 2u));
    EXPECT_EQ(mesh.GetTriangles()[1], SurfaceMesh::Triangle(3u, 1u, 0u));
    EXPECT_EQ(mesh.GetVertices()[0], Eigen::Vector3f(0.5f, 0, 0));
    EXPECT_EQ(mesh.GetVertices()[3], Eigen::Vector3f(1, 0.5f, 0));
    // Six corners were passed in, but they name only four different edges.
    EXPECT_EQ(sink.GetNumberOfStoredVertices(), 4u);
}

} // namespace
