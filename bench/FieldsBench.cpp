// Scalar-field speed: the signed mesh distance against VTK's vtkImplicitPolyDataDistance, and the grid
// tricubic field against a hand-written separable Hermite evaluation. Prints the time ratios at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <vtkCellArray.h>
#include <vtkImplicitPolyDataDistance.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include "PeerRatios.h"
#include "kvtfields/GridTricubicInterpolationScalarField.h"
#include "kvtfields/TriangleMeshDistanceField.h"

#ifdef KTV_BENCH_WITH_CGAL
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>
#endif

namespace
{

using Mesh = kvt::SimplexMesh<2, 3, float>;
using Vector = Eigen::Vector3d;

constexpr double g_major_radius = 10.0; // mm
constexpr double g_minor_radius = 4.0;
constexpr std::size_t g_point_count = 100000;

// u turns around the z axis, v around the tube: u = v = 0 gives (14, 0, 0) on the outer rim, u = 0
// with v = pi gives (6, 0, 0) on the inner one. The torus reaches 14 from the origin in x and y
// and 4 in z.
Vector TorusPoint(double u, double v)
{
    return Vector((g_major_radius + g_minor_radius * std::cos(v)) * std::cos(u),
                  (g_major_radius + g_minor_radius * std::cos(v)) * std::sin(u),
                  g_minor_radius * std::sin(v));
}

// A closed torus of 2 * m * n triangles, outward orientation.
std::shared_ptr<const Mesh> MakeTorus(unsigned m, unsigned n)
{
    auto mesh = std::make_shared<Mesh>();
    // Vertices are added with j running fastest, so vertex (i, j) gets index i * n + j, which id()
    // below relies on. Positions are rounded to float, the mesh's type, and the VTK and CGAL
    // copies are made from those rounded values, so the libraries work on the same surface.
    for (unsigned i = 0; i < m; ++i)
        for (unsigned j = 0; j < n; ++j)
            mesh->AddVertex(TorusPoint(2 * M_PI * i / m, 2 * M_PI * j / n).cast<float>());
    // The modulo joins the last row and column to the first, which closes the surface without
    // duplicate seam vertices: for m = n = 100, id(100, 5) is id(0, 5) = 5.
    const auto id = [&](unsigned i, unsigned j) { return (i % m) * n + (j % n); };
    for (unsigned i = 0; i < m; ++i)
        for (unsigned j = 0; j < n; ++j)
        {
            // Both halves of a quad share the diagonal from (i, j) to (i + 1, j + 1) and run the
            // same way round. At u = v = 0 the step in u points along +y and the step in v along
            // +z, whose cross product is +x, away from the tube. Swapping two corners would turn
            // the normal inward.
            mesh->AddTriangle(id(i, j), id(i + 1, j), id(i + 1, j + 1));
            mesh->AddTriangle(id(i, j), id(i + 1, j + 1), id(i, j + 1));
        }
    return mesh;
}

vtkSmartPointer<vtkPolyData> ToPolyData(const Mesh& i_mesh)
{
    vtkNew<vtkPoints> points;
    for (const auto& v : i_mesh.GetVertices())
        points->InsertNextPoint(v.x(), v.y(), v.z());
    vtkNew<vtkCellArray> polys;
    for (const auto& t : i_mesh.GetTriangles())
    {
        const vtkIdType ids[3] = {t[0], t[1], t[2]};
        polys->InsertNextCell(3, ids);
    }
    auto poly_data = vtkSmartPointer<vtkPolyData>::New();
    poly_data->SetPoints(points);
    poly_data->SetPolys(polys);
    return poly_data;
}

// Query points: uniform in 1.2 times the bounding box, or within 1 mm of the surface.
std::vector<Vector> MakePoints(bool i_band)
{
    std::mt19937 rng(i_band ? 5 : 3);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<Vector> points(g_point_count);
    // Half extents of the enlarged box: 1.2 * (14, 14, 4) = (16.8, 16.8, 4.8).
    const Vector half =
        1.2 * Vector(g_major_radius + g_minor_radius, g_major_radius + g_minor_radius, g_minor_radius);
    for (auto& p : points)
    {
        if (i_band)
        {
            const double a = 2 * M_PI * u(rng), b = 2 * M_PI * u(rng);
            // Unit outward normal of the exact torus at angles a and b. The shift along it is
            // between -1 and 1 mm, less than the tube radius of 4, so its size is the point's
            // distance from the exact torus; the flat triangles deviate slightly from that.
            const Vector normal(std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b));
            p = TorusPoint(a, b) + (2 * u(rng) - 1) * normal;
        }
        else
        {
            p = (2 * Vector(u(rng), u(rng), u(rng)) - Vector::Ones()).cwiseProduct(half);
        }
    }
    return points;
}

struct MeshCase
{
    std::shared_ptr<const Mesh> mesh;
    std::unique_ptr<kvt::TriangleMeshDistanceField> field;
    vtkSmartPointer<vtkPolyData> poly_data;
};

// Builds a size on first request and keeps it until the program ends. The benchmarks call this
// before their timed loop, so the build is not in their times. A std::map does not move its
// entries, so a returned reference survives the insertion of further sizes.
MeshCase& Case(unsigned i_quads)
{
    static std::map<unsigned, MeshCase> cases;
    auto it = cases.find(i_quads);
    if (it == cases.end())
    {
        MeshCase c;
        c.mesh = MakeTorus(i_quads, i_quads);
        c.field = std::make_unique<kvt::TriangleMeshDistanceField>(c.mesh);
        c.poly_data = ToPolyData(*c.mesh);
        it = cases.emplace(i_quads, std::move(c)).first;
    }
    return it->second;
}

// Function statics are initialised once even when several benchmark threads arrive together. The
// first call makes both sets, whichever was asked for.
const std::vector<Vector>& Points(bool i_band)
{
    static const std::vector<Vector> box = MakePoints(false);
    static const std::vector<Vector> band = MakePoints(true);
    return i_band ? band : box;
}

// Each benchmark thread takes its share of the points per iteration.
void OursMeshDistance(benchmark::State& state, unsigned i_quads, bool i_band)
{
    const auto& field = *Case(i_quads).field;
    const auto& points = Points(i_band);
    // Neighbouring shares meet without gap or overlap, since a thread's end is the next one's
    // begin. With 100000 points and 15 threads, thread 0 takes 0 to 6665, thread 1 starts at 6666
    // and stops before 13333, and thread 14 ends at 100000.
    const std::size_t begin = points.size() * state.thread_index() / state.threads();
    const std::size_t end = points.size() * (state.thread_index() + 1) / state.threads();
    for (auto _ : state)
    {
        double sum = 0;
        for (std::size_t i = begin; i < end; ++i)
            sum += field.EvaluateWithGradient(points[i]).evaluation;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (end - begin)));
}

void VtkMeshDistance(benchmark::State& state, unsigned i_quads, bool i_band)
{
    // One distance object per thread: its locator keeps per-query scratch state.
    vtkNew<vtkImplicitPolyDataDistance> distance;
    distance->SetInput(Case(i_quads).poly_data);
    const auto& points = Points(i_band);
    const std::size_t begin = points.size() * state.thread_index() / state.threads();
    const std::size_t end = points.size() * (state.thread_index() + 1) / state.threads();
    for (auto _ : state)
    {
        double sum = 0;
        double gradient[3];
        for (std::size_t i = begin; i < end; ++i)
        {
            double x[3] = {points[i].x(), points[i].y(), points[i].z()};
            // The value and the gradient take one call each here, while EvaluateWithGradient
            // returns both at once, so the two benchmarks deliver the same results per point.
            sum += distance->EvaluateFunction(x);
            distance->EvaluateGradient(x, gradient);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (end - begin)));
}

// --- Closest point on the mesh and its tree build against CGAL's AABB tree, single-threaded, on tori of
// about 100k and 1M triangles.

// The query of a mesh, made once per size.
const kvt::ClosestPointOnMeshQuery<double>& Query(unsigned i_quads)
{
    // operator[] adds an empty pointer for a size not seen yet, which the test below then fills.
    // The query itself is on the heap, so the returned reference does not depend on the map's
    // storage.
    static std::map<unsigned, std::unique_ptr<kvt::ClosestPointOnMeshQuery<double>>> queries;
    auto& query = queries[i_quads];
    if (!query)
        query = std::make_unique<kvt::ClosestPointOnMeshQuery<double>>(Case(i_quads).mesh);
    return *query;
}

// Measures the bare search, which yields a squared distance without a sign. OursSignedDistance
// runs the same points through the field, which gives signed value and gradient.
void OursClosestPoint(benchmark::State& state, unsigned i_quads, bool i_band)
{
    const auto& query = Query(i_quads);
    const auto& points = Points(i_band);
    for (auto _ : state)
    {
        double sum = 0;
        for (const auto& p : points)
            sum += query.FindClosestPoint(p)->squared_distance;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * points.size()));
}

void OursSignedDistance(benchmark::State& state, unsigned i_quads, bool i_band)
{
    const auto& field = *Case(i_quads).field;
    const auto& points = Points(i_band);
    for (auto _ : state)
    {
        double sum = 0;
        for (const auto& p : points)
            sum += field.EvaluateWithGradient(p).evaluation;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * points.size()));
}

void OursBuild(benchmark::State& state, unsigned i_quads)
{
    // Fetched before the loop, so that making the torus is not part of the time. The query is
    // built and destroyed within each iteration, and both count.
    const auto& mesh = Case(i_quads).mesh;
    for (auto _ : state)
    {
        kvt::ClosestPointOnMeshQuery<double> query(mesh);
        benchmark::DoNotOptimize(&query);
    }
    state.counters["triangles"] = double(mesh->GetNumberOfTriangles());
}

#ifdef KTV_BENCH_WITH_CGAL
using Kernel = CGAL::Simple_cartesian<double>;
using CgalTriangles = std::vector<Kernel::Triangle_3>;
using CgalTree = CGAL::AABB_tree<
    CGAL::AABB_traits<Kernel, CGAL::AABB_triangle_primitive<Kernel, CgalTriangles::iterator>>>;

// Copies whole triangles out of the indexed mesh, because the tree's primitives are iterators into
// a vector of them. Float to double is exact, so the corners are those of our mesh.
CgalTriangles CgalTrianglesOf(const Mesh& i_mesh)
{
    CgalTriangles out;
    const auto& v = i_mesh.GetVertices();
    auto point = [&](unsigned i) { return Kernel::Point_3(v[i].x(), v[i].y(), v[i].z()); };
    for (const auto& t : i_mesh.GetTriangles())
        out.emplace_back(point(t[0]), point(t[1]), point(t[2]));
    return out;
}

void CgalClosestPoint(benchmark::State& state, unsigned i_quads, bool i_band)
{
    // The tree holds iterators into this vector, so the vector must outlive it and stay unchanged;
    // declared first, it is destroyed last.
    CgalTriangles triangles = CgalTrianglesOf(*Case(i_quads).mesh);
    CgalTree tree(triangles.begin(), triangles.end());
    tree.accelerate_distance_queries();
    const auto& points = Points(i_band);
    const auto& query = Query(i_quads);
    // The same squared distances as ours before any time counts.
    std::size_t mismatches = 0;
    // Besides comparing, this pass makes the first queries, so the tree's lazy construction is
    // over before the timed loop begins.
    for (const auto& p : points)
    {
        const Kernel::Point_3 q(p.x(), p.y(), p.z());
        const double theirs = CGAL::squared_distance(q, tree.closest_point(q));
        const double ours = query.FindClosestPoint(p)->squared_distance;
        // Absolute near the surface and relative far from it: 1e-9 for a squared distance of 0,
        // 1e-7 for 99.
        if (std::fabs(theirs - ours) > 1e-9 * (1.0 + ours))
            ++mismatches;
    }
    state.counters["mismatches"] = double(mismatches);
    if (mismatches > 0)
    {
        state.SkipWithError("answers differ from ours");
        return;
    }
    for (auto _ : state)
    {
        double sum = 0;
        for (const auto& p : points)
        {
            const Kernel::Point_3 q(p.x(), p.y(), p.z());
            sum += tree.closest_point(q).x();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * points.size()));
}

void CgalBuild(benchmark::State& state, unsigned i_quads)
{
    CgalTriangles triangles = CgalTrianglesOf(*Case(i_quads).mesh);
    const Kernel::Point_3 origin(0.0, 0.0, 0.0);
    for (auto _ : state)
    {
        // The tree and its distance search data are made lazily: build() and a first query make
        // both, as our constructor does.
        CgalTree tree(triangles.begin(), triangles.end());
        tree.accelerate_distance_queries();
        tree.build();
        benchmark::DoNotOptimize(tree.closest_point(origin));
    }
}
#endif

// --- Grid tricubic evaluation on a 100 x 100 x 15 grid.

class SampleLayer : public kvt::Grid::MutableLayer<kvt::Grid::VertexIndex<3>, double>
{
public:
    // The topology counts cells, and an axis of n cells has n + 1 vertices: 100 x 100 x 15 cells
    // need 101 * 101 * 16 = 163216 values.
    explicit SampleLayer(const kvt::Size<3, unsigned int>& i_topology)
        : m_topology(i_topology), m_values((i_topology[0] + 1) * (i_topology[1] + 1) * (i_topology[2] + 1))
    {
    }
    const kvt::Size<3, unsigned int>& GetTopology() const override { return m_topology; }
    double& At(const kvt::Grid::VertexIndex<3>& i) override { return m_values[Offset(i)]; }
    const double& At(const kvt::Grid::VertexIndex<3>& i) const override { return m_values[Offset(i)]; }
    std::size_t Offset(const kvt::Grid::VertexIndex<3>& i) const
    {
        // x runs fastest, then y, then z. On the 100 x 100 x 15 grid, vertex (1, 2, 3) is at 1 +
        // 101 * (2 + 101 * 3) = 30806. An index may go up to and including the cell count of its
        // axis.
        return i[0] + (m_topology[0] + 1) * (i[1] + (m_topology[1] + 1) * std::size_t(i[2]));
    }

private:
    kvt::Size<3, unsigned int> m_topology;
    std::vector<double> m_values;
};

// The same storage order as SampleLayer, with a gradient vector per vertex in place of a value.
class GradientSampleLayer : public kvt::Grid::MutableLayer<kvt::Grid::VertexIndex<3>, Vector>
{
public:
    explicit GradientSampleLayer(const kvt::Size<3, unsigned int>& i_topology)
        : m_topology(i_topology), m_values((i_topology[0] + 1) * (i_topology[1] + 1) * (i_topology[2] + 1))
    {
    }
    const kvt::Size<3, unsigned int>& GetTopology() const override { return m_topology; }
    Vector& At(const kvt::Grid::VertexIndex<3>& i) override { return m_values[Offset(i)]; }
    const Vector& At(const kvt::Grid::VertexIndex<3>& i) const override { return m_values[Offset(i)]; }
    std::size_t Offset(const kvt::Grid::VertexIndex<3>& i) const
    {
        return i[0] + (m_topology[0] + 1) * (i[1] + (m_topology[1] + 1) * std::size_t(i[2]));
    }

private:
    kvt::Size<3, unsigned int> m_topology;
    std::vector<Vector> m_values;
};

struct GridCase
{
    // Must stay ahead of the layers: they take their size from it, and members are initialised in
    // declaration order. Cells measure 0.2 x 0.2 x 0.4.
    kvt::Grid::RegularGrid<3, double> grid{kvt::Rect<3, double>(Vector(0, 0, 0), Vector(20, 20, 6)),
                                           kvt::Size<3, unsigned int>(100, 100, 15)};
    std::shared_ptr<SampleLayer> values = std::make_shared<SampleLayer>(grid.GetTopology());
    std::shared_ptr<GradientSampleLayer> gradients =
        std::make_shared<GradientSampleLayer>(grid.GetTopology());
    std::unique_ptr<kvt::GridTricubicInterpolationScalarField> field;
    std::vector<Vector> points;

    GridCase()
    {
        // The bounds are inclusive because vertices are filled, one more than cells per axis. They
        // repeat the grid's 100, 100 and 15, so a new grid size has to be entered here too.
        for (unsigned k = 0; k <= 15; ++k)
            for (unsigned j = 0; j <= 100; ++j)
                for (unsigned i = 0; i <= 100; ++i)
                {
                    const kvt::Grid::VertexIndex<3> v(i, j, k);
                    const Vector p = grid.GetVertexPosition(v);
                    values->At(v) = std::sin(0.3 * p.x()) * std::cos(0.2 * p.y()) + 0.1 * p.z();
                    // The exact partial derivatives of the function above, so that values and
                    // slopes belong together. At the origin the value is 0 and the gradient (0.3,
                    // 0, 0.1).
                    gradients->At(v) = Vector(0.3 * std::cos(0.3 * p.x()) * std::cos(0.2 * p.y()),
                                              -0.2 * std::sin(0.3 * p.x()) * std::sin(0.2 * p.y()), 0.1);
                }
        field = std::make_unique<kvt::GridTricubicInterpolationScalarField>(grid, values, gradients);
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> u(0, 1);
        points.resize(g_point_count);
        for (auto& p : points)
            p = Vector(20 * u(rng), 20 * u(rng), 6 * u(rng));
    }
};

GridCase& Grid()
{
    static GridCase grid_case;
    return grid_case;
}

// Reference: the cubic Hermite bases per axis, summed over the 8 corners (zero mixed derivatives).
kvt::EvaluationAndGradient<3> HandWrittenHermite(const GridCase& c, const Vector& i_point)
{
    const Vector q = c.grid.Clamp(i_point);
    const kvt::Grid::CellIndex<3> cell = c.grid.GetCellIndex(q);
    const Vector size = c.grid.GetCellSize();
    const Vector origin =
        c.grid.GetGeometry().GetOrigin() + size.cwiseProduct(cell.AsVector().cast<double>());
    // Position within the cell as a fraction per axis: x = 0.5 in a cell that starts at 0.4 and is
    // 0.2 wide gives 0.5.
    const Vector t = (q - origin).cwiseQuotient(size);
    double h[3][2], g[3][2], dh[3][2],
        dg[3][2]; // value and slope bases at side 0 and 1, and their derivatives
    for (int a = 0; a < 3; ++a)
    {
        const double s = t[a], s2 = s * s, s3 = s2 * s;
        // h carries the corner values: h[a][0] falls from 1 to 0 and h[a][1] rises from 0 to 1.
        // Both are 0.5 at s = 0.5 and flat at the ends.
        h[a][0] = 1 - 3 * s2 + 2 * s3;
        h[a][1] = 3 * s2 - 2 * s3;
        // g carries the corner slopes. It is 0 at both ends, so it leaves the corner values alone,
        // and it has the factor size because the stored gradients are per unit of length while s
        // runs from 0 to 1 over the cell.
        g[a][0] = (s - 2 * s2 + s3) * size[a];
        g[a][1] = (s3 - s2) * size[a];
        // Derivatives by position, not by s, hence the division by size. In dg that division
        // cancels the factor size of g, so neither appears. The two h sum to 1, so their
        // derivatives are opposite.
        dh[a][0] = (-6 * s + 6 * s2) / size[a];
        dh[a][1] = -dh[a][0];
        dg[a][0] = 1 - 4 * s + 3 * s2;
        dg[a][1] = 3 * s2 - 2 * s;
    }
    kvt::EvaluationAndGradient<3> r{0.0, Vector::Zero()};
    for (unsigned v = 0; v < 8; ++v)
    {
        // The bits of v pick the corner: v = 5 is binary 101, so x = 1, y = 0, z = 1.
        const unsigned x = v & 1, y = (v >> 1) & 1, z = (v >> 2) & 1;
        const kvt::Grid::VertexIndex<3> vertex(cell[0] + x, cell[1] + y, cell[2] + z);
        const double f = c.values->At(vertex);
        const Vector& d = c.gradients->At(vertex);
        // The value is weighted with h on all three axes; a partial derivative takes g on its own
        // axis and h on the other two.
        r.evaluation += f * h[0][x] * h[1][y] * h[2][z] + d.x() * g[0][x] * h[1][y] * h[2][z] +
                        d.y() * h[0][x] * g[1][y] * h[2][z] + d.z() * h[0][x] * h[1][y] * g[2][z];
        // A gradient component is the same sum with the factor of its axis differentiated: h
        // becomes dh and g becomes dg, while the other two axes stay.
        r.gradient.x() += f * dh[0][x] * h[1][y] * h[2][z] + d.x() * dg[0][x] * h[1][y] * h[2][z] +
                          d.y() * dh[0][x] * g[1][y] * h[2][z] + d.z() * dh[0][x] * h[1][y] * g[2][z];
        r.gradient.y() += f * h[0][x] * dh[1][y] * h[2][z] + d.x() * g[0][x] * dh[1][y] * h[2][z] +
                          d.y() * h[0][x] * dg[1][y] * h[2][z] + d.z() * h[0][x] * dh[1][y] * g[2][z];
        r.gradient.z() += f * h[0][x] * h[1][y] * dh[2][z] + d.x() * g[0][x] * h[1][y] * dh[2][z] +
                          d.y() * h[0][x] * g[1][y] * dh[2][z] + d.z() * h[0][x] * h[1][y] * dg[2][z];
    }
    return r;
}

void OursGridTricubic(benchmark::State& state)
{
    const GridCase& c = Grid();
    for (auto _ : state)
    {
        double sum = 0;
        for (const auto& p : c.points)
            sum += c.field->EvaluateWithGradient(p).gradient.x();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * c.points.size()));
}

void HandWrittenGridTricubic(benchmark::State& state)
{
    const GridCase& c = Grid();
    // The two routes must agree, or the comparison means nothing.
    for (std::size_t i = 0; i < 1000; ++i)
    {
        const auto a = c.field->EvaluateWithGradient(c.points[i]);
        const auto b = HandWrittenHermite(c, c.points[i]);
        if (std::abs(a.evaluation - b.evaluation) > 1e-9 || (a.gradient - b.gradient).norm() > 1e-9)
        {
            state.SkipWithError("hand-written Hermite evaluation disagrees with the grid field");
            return;
        }
    }
    for (auto _ : state)
    {
        double sum = 0;
        for (const auto& p : c.points)
            sum += HandWrittenHermite(c, p).gradient.x();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * c.points.size()));
}

// Prints "reference / ours" from the medians for every pair that ran.
class RatioReporter : public KTV::bench::RatioReporter
{
public:
    // Works on the recorded times, so it has to be called after the benchmarks have run. Pairs are
    // matched by name alone.
    void PrintRatios() const
    {
        std::printf("\nRatios (reference time / our time; above 1 means ours is faster):\n");
        const auto times = all();
        for (const auto& [name, seconds] : times)
        {
            for (const auto& [ours, reference] : {std::pair<std::string, std::string>{"Ours", "Vtk"},
                                                  std::pair<std::string, std::string>{"Ours", "HandWritten"}})
            {
                const auto at = name.find(ours);
                if (at == std::string::npos)
                    continue;
                std::string other = name;
                // Turns our name into the partner's: MeshDistance/Ours/20k/box1.2 becomes
                // MeshDistance/Vtk/20k/box1.2. The rest of the two names must be identical. If no
                // such result exists, as when a filter left the partner out, nothing is printed
                // for the pair.
                other.replace(at, ours.size(), reference);
                const auto it = times.find(other);
                if (it != times.end())
                {
                    std::printf("  %-50s %s/%s = %.2f\n", name.c_str(), reference.c_str(), ours.c_str(),
                                it->second / seconds);
                }
            }
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    struct Size
    {
        const char* name;
        unsigned quads;
    };
    // 2 * 100^2 = 20000 and 2 * 317^2 = 200978 triangles.
    for (const Size size : {Size{"20k", 100}, Size{"200k", 317}})
    {
        for (const bool band : {false, true})
        {
            for (const int threads : {1, 15})
            {
                const std::string suffix = std::string("/") + size.name + (band ? "/band1mm" : "/box1.2");
                // Wall-clock time is used, so that the 15-thread runs show the gain from sharing
                // the points. Both sides get the same fixed three iterations.
                benchmark::RegisterBenchmark(("MeshDistance/Ours" + suffix).c_str(), OursMeshDistance,
                                             size.quads, band)
                    ->Threads(threads)
                    ->UseRealTime()
                    ->Iterations(3)
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(("MeshDistance/Vtk" + suffix).c_str(), VtkMeshDistance,
                                             size.quads, band)
                    ->Threads(threads)
                    ->UseRealTime()
                    ->Iterations(3)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::RegisterBenchmark("GridTricubic/Ours/100x100x15", OursGridTricubic)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GridTricubic/HandWritten/100x100x15", HandWrittenGridTricubic)
        ->Unit(benchmark::kMillisecond);
    // Closest point, signed distance and build against CGAL: ~100k and ~1M triangles.
    std::vector<KTV::bench::RatioTarget> targets;
    // 2 * 224^2 = 100352 and 2 * 707^2 = 999698 triangles.
    for (const Size size : {Size{"100k", 224}, Size{"1M", 707}})
    {
        const std::string build = std::string("MeshTreeBuild/Ours/") + size.name;
        benchmark::RegisterBenchmark(build.c_str(), OursBuild, size.quads)->Unit(benchmark::kMillisecond);
        for (const bool band : {false, true})
        {
            const std::string suffix = std::string("/") + size.name + (band ? "/band1mm" : "/box1.2");
            const std::string closest = "MeshClosestPoint/Ours" + suffix,
                              signed_distance = "MeshSignedDistance/Ours" + suffix;
            benchmark::RegisterBenchmark(closest.c_str(), OursClosestPoint, size.quads, band)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(signed_distance.c_str(), OursSignedDistance, size.quads, band)
                ->Unit(benchmark::kMillisecond);
#ifdef KTV_BENCH_WITH_CGAL
            const std::string cgal = "MeshClosestPoint/Cgal" + suffix;
            benchmark::RegisterBenchmark(cgal.c_str(), CgalClosestPoint, size.quads, band)
                ->Unit(benchmark::kMillisecond);
            // Both of our searches are set against the same CGAL result, and the names have to
            // equal the registered ones. The signed distance does more work than its reference,
            // which finds the closest point without a sign.
            targets.push_back({closest, cgal, 1.0, "< 1 (faster than CGAL's closest_point)", {}});
            targets.push_back({signed_distance, cgal, 1.0, "< 1 (faster than CGAL's closest_point)", {}});
#endif
        }
#ifdef KTV_BENCH_WITH_CGAL
        const std::string cgal_build = std::string("MeshTreeBuild/Cgal/") + size.name;
        benchmark::RegisterBenchmark(cgal_build.c_str(), CgalBuild, size.quads)
            ->Unit(benchmark::kMillisecond);
        targets.push_back({build, cgal_build, 1.0, "<= 1 (build at most CGAL's)", {}});
#endif
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The reporter gathers times during the run, so both ratio printouts come after it.
    // PrintRatios handles the Vtk and HandWritten pairs, printRatios the CGAL targets, of which
    // there are none in a build without CGAL.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    reporter.printRatios(targets);
    benchmark::Shutdown();
    return 0;
}
