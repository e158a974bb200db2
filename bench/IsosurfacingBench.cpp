// Isosurfacing speed: seeded parallel marching of a sphere over a 128^3 (and 256^3) grid at 1 and 15
// threads, with a cheap field (analytic sphere distance) and an expensive one (signed distance to a
// triangulated sphere); and sharp-feature dual contouring of a rotated box at W/32 to W/256.
// The peers: VTK's vtkFlyingEdges3D on the sampled volume and OpenVDB's volumeToMesh on a narrow-band
// level set of it (its fast mode), each at the same thread count as ours (1 and 15), against our
// marching over the same sampled volume (a field that reads the stored sample), so the field costs the
// same on every side. Before any time counts the surfaces are checked to pass through the same cells.
// Counters: field evaluations (counted in an untimed run) and surface cells per run, time per surface
// cell, and for the expensive field the ratio of wall time to (evaluation time / threads). The table
// at the end puts each ratio of medians beside its target.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

#include <Eigen/Geometry>
#include <tbb/enumerable_thread_specific.h>
#include <tbb/global_control.h>
#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkFlyingEdges3D.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#ifdef KTV_BENCH_WITH_OPENVDB
#include <openvdb/openvdb.h>
#include <openvdb/tools/SignedFloodFill.h>
#include <openvdb/tools/VolumeToMesh.h>
#endif

#include "PeerRatios.h"
#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/TriangleMeshDistanceField.h"
#include "kvtisosurfacing/FindSeedCell.h"
#include "kvtisosurfacing/SeededSurfaceMarchingCubes.h"
#include "kvtisosurfacing/SharpFeatureDualContouring.h"

namespace
{

using namespace kvt;

const Eigen::Vector3d g_centre(0.5, 0.5, 0.5);
constexpr double g_radius = 0.35;

/// Any field, counting its evaluations (shared by clones).
class CountingField : public Clonable<IScalarField<3>, CountingField>
{
public:
    explicit CountingField(std::shared_ptr<const IScalarField<3>> i_field)
        : mp_field(std::move(i_field)), mp_count(std::make_shared<std::atomic<long>>(0))
    {
    }
    long TakeCount() const { return mp_count->exchange(0); }

private:
    double Evaluate_(const Eigen::Vector3d& i_point) const override
    {
        mp_count->fetch_add(1, std::memory_order_relaxed);
        return mp_field->Evaluate(i_point);
    }
    EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override
    {
        mp_count->fetch_add(1, std::memory_order_relaxed);
        return mp_field->EvaluateWithGradient(i_point);
    }
    std::shared_ptr<const IScalarField<3>> mp_field;
    std::shared_ptr<std::atomic<long>> mp_count;
};

class SphereDistance : public Clonable<IScalarField<3>, SphereDistance>
{
    EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override
    {
        const Eigen::Vector3d d = i_point - g_centre;
        return {d.norm() - g_radius, d.normalized()};
    }
    double Evaluate_(const Eigen::Vector3d& i_point) const override
    {
        return (i_point - g_centre).norm() - g_radius;
    }
};

/// A UV sphere of about 20000 triangles, outward.
std::shared_ptr<const SimplexMesh<2, 3, float>> MakeSphereMesh()
{
    auto mesh = std::make_shared<SimplexMesh<2, 3, float>>();
    const unsigned rings = 70;
    const unsigned segments = 140;
    mesh->AddVertex((g_centre + Eigen::Vector3d(0, 0, -g_radius)).cast<float>());
    for (unsigned r = 1; r < rings; ++r)
    {
        const double theta = M_PI * r / rings;
        for (unsigned s = 0; s < segments; ++s)
        {
            const double phi = 2 * M_PI * s / segments;
            mesh->AddVertex(
                (g_centre + g_radius * Eigen::Vector3d(std::sin(theta) * std::cos(phi),
                                                       std::sin(theta) * std::sin(phi), -std::cos(theta)))
                    .cast<float>());
        }
    }
    const unsigned top = mesh->AddVertex((g_centre + Eigen::Vector3d(0, 0, g_radius)).cast<float>());
    const auto id = [&](unsigned r, unsigned s) { return 1 + (r - 1) * segments + s % segments; };
    for (unsigned s = 0; s < segments; ++s)
    {
        mesh->AddTriangle(0, id(1, s + 1), id(1, s));
        mesh->AddTriangle(top, id(rings - 1, s), id(rings - 1, s + 1));
    }
    for (unsigned r = 1; r + 1 < rings; ++r)
    {
        for (unsigned s = 0; s < segments; ++s)
        {
            mesh->AddTriangle(id(r, s), id(r, s + 1), id(r + 1, s + 1));
            mesh->AddTriangle(id(r, s), id(r + 1, s + 1), id(r + 1, s));
        }
    }
    return mesh;
}

const IScalarField<3>& CheapField()
{
    static const SphereDistance field;
    return field;
}

const IScalarField<3>& ExpensiveField()
{
    static const TriangleMeshDistanceField field(MakeSphereMesh());
    return field;
}

Grid::RegularGrid<3, double> UnitGrid(unsigned i_cells)
{
    return Grid::RegularGrid<3, double>(Rect<3, double>(Eigen::Vector3d::Zero(), Eigen::Vector3d::Ones()),
                                        Size<3, unsigned int>(i_cells, i_cells, i_cells));
}

/// Counts triangles per thread, nothing shared on the hot path.
class CountingSink : public Isosurfacing::IMHCSimplexSink<3>
{
public:
    explicit CountingSink(const Grid::RegularGrid<3, double>& i_grid) : m_grid(i_grid) {}
    void AddSimplex(const Isosurfacing::MHCSimplex<3>&) override { ++m_triangles.local(); }
    Grid::RegularGrid<3, double> GetGrid() const override { return m_grid; }
    long GetTriangles() const
    {
        long sum = 0;
        for (long count : m_triangles)
            sum += count;
        return sum;
    }

private:
    Grid::RegularGrid<3, double> m_grid;
    tbb::enumerable_thread_specific<long> m_triangles{0L};
};

using Cell = std::tuple<unsigned, unsigned, unsigned>;
using CellSet = std::set<Cell>;

/// Collects the cells that produced triangles.
class CellSink : public Isosurfacing::IMHCSimplexSink<3>
{
public:
    explicit CellSink(const Grid::RegularGrid<3, double>& i_grid) : m_grid(i_grid) {}
    void AddSimplex(const Isosurfacing::MHCSimplex<3>& i_simplex) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cells.insert({i_simplex.cell[0], i_simplex.cell[1], i_simplex.cell[2]});
    }
    Grid::RegularGrid<3, double> GetGrid() const override { return m_grid; }
    std::size_t GetCells() const { return m_cells.size(); }
    const CellSet& Cells() const { return m_cells; }

private:
    Grid::RegularGrid<3, double> m_grid;
    std::mutex m_mutex;
    CellSet m_cells;
};

/// The cells our marching triangulates for the field.
CellSet MarchedCells(unsigned i_cells, const IScalarField<3>& i_field)
{
    const auto grid = UnitGrid(i_cells);
    CellSink sink(grid);
    const auto seed =
        Isosurfacing::FindSeedCell(i_field, grid, g_centre + Eigen::Vector3d(g_radius, 0, 0), 2);
    Isosurfacing::SeededSurfaceMarchingCubes(i_field, sink, *seed, std::numeric_limits<double>::infinity());
    return sink.Cells();
}

/// The cells our marching triangulates for the cheap field, made once per size.
const CellSet& SurfaceCellSet(unsigned i_cells)
{
    static std::map<unsigned, CellSet> sets;
    auto it = sets.find(i_cells);
    if (it == sets.end())
        it = sets.emplace(i_cells, MarchedCells(i_cells, CheapField())).first;
    return it->second;
}

std::size_t SurfaceCells(unsigned i_cells)
{
    return SurfaceCellSet(i_cells).size();
}

/// The cell (i, j, k) of a point of the unit grid with that many cells per axis.
Cell CellOf(const Eigen::Vector3d& i_point, unsigned i_cells)
{
    const auto axis = [&](double x)
    { return static_cast<unsigned>(std::min<double>(i_cells - 1, std::max(0.0, std::floor(x * i_cells)))); };
    return {axis(i_point.x()), axis(i_point.y()), axis(i_point.z())};
}

/// Fails the benchmark unless the peer's cells are ours.
bool SameCells(benchmark::State& state, const CellSet& i_theirs, const CellSet& i_ours)
{
    std::size_t differing = 0;
    for (const Cell& cell : i_theirs)
        differing += i_ours.count(cell) == 0;
    for (const Cell& cell : i_ours)
        differing += i_theirs.count(cell) == 0;
    state.counters["cells_differing"] = static_cast<double>(differing);
    if (differing == 0)
        return true;
    state.SkipWithError("the surfaces do not pass through the same cells");
    return false;
}

/// Seeded marching; args: cells per axis, threads, expensive field (0/1). The evaluations are counted
/// in a run before the timed ones, which evaluate the field itself.
void BM_SeededMarching(benchmark::State& state)
{
    const unsigned cells = static_cast<unsigned>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const IScalarField<3>& bare = state.range(2) != 0 ? ExpensiveField() : CheapField();
    const CountingField field(std::shared_ptr<const IScalarField<3>>(&bare, [](const IScalarField<3>*) {}));
    const auto grid = UnitGrid(cells);
    const auto seed = Isosurfacing::FindSeedCell(bare, grid, g_centre + Eigen::Vector3d(g_radius, 0, 0), 2);
    const std::size_t surface_cells = SurfaceCells(cells);
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                    static_cast<std::size_t>(threads));
    long evaluations = 0;
    {
        CountingSink sink(grid);
        Isosurfacing::SeededSurfaceMarchingCubes(field, sink, *seed, std::numeric_limits<double>::infinity());
        evaluations = field.TakeCount();
    }
    long triangles = 0;
    for (auto _ : state)
    {
        CountingSink sink(grid);
        Isosurfacing::SeededSurfaceMarchingCubes(bare, sink, *seed, std::numeric_limits<double>::infinity());
        triangles = sink.GetTriangles();
    }
    state.counters["evaluations"] = static_cast<double>(evaluations);
    state.counters["grid_vertices"] = std::pow(cells + 1.0, 3);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["surface_cells"] = static_cast<double>(surface_cells);
    state.counters["time_per_cell"] =
        benchmark::Counter(static_cast<double>(surface_cells),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// Time of evaluating the field at the marching's evaluation points on one thread, for the ratio
/// wall / (evaluation time / threads).
void BM_FieldEvaluations(benchmark::State& state)
{
    const unsigned cells = static_cast<unsigned>(state.range(0));
    const bool expensive = state.range(1) != 0;
    const IScalarField<3>& field = expensive ? ExpensiveField() : CheapField();
    const auto grid = UnitGrid(cells);
    // The marching evaluates the corners of the surface cells: a shell of vertices around the sphere.
    std::vector<Eigen::Vector3d> points;
    const double h = 1.0 / cells;
    for (unsigned z = 0; z <= cells; ++z)
        for (unsigned y = 0; y <= cells; ++y)
            for (unsigned x = 0; x <= cells; ++x)
            {
                const Eigen::Vector3d p = grid.GetVertexPosition(Grid::VertexIndex<3>(x, y, z));
                if (std::abs((p - g_centre).norm() - g_radius) < std::sqrt(3.0) * h)
                    points.push_back(p);
            }
    for (auto _ : state)
    {
        double sum = 0;
        for (const auto& p : points)
            sum += field.Evaluate(p);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["evaluations"] = static_cast<double>(points.size());
}

/// Sampling the whole volume into VTK image data (what FlyingEdges needs first).
vtkSmartPointer<vtkImageData> SampleVolume(const IScalarField<3>& i_field, unsigned i_cells)
{
    auto image = vtkSmartPointer<vtkImageData>::New();
    const int n = static_cast<int>(i_cells) + 1;
    image->SetDimensions(n, n, n);
    image->SetSpacing(1.0 / i_cells, 1.0 / i_cells, 1.0 / i_cells);
    image->SetOrigin(0, 0, 0);
    vtkNew<vtkDoubleArray> values;
    values->SetNumberOfTuples(static_cast<vtkIdType>(n) * n * n);
    vtkIdType index = 0;
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                values->SetValue(index++,
                                 i_field.Evaluate(Eigen::Vector3d(x, y, z) / static_cast<double>(i_cells)));
    image->GetPointData()->SetScalars(values);
    return image;
}

void BM_SampleVolume(benchmark::State& state)
{
    const unsigned cells = static_cast<unsigned>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SampleVolume(CheapField(), cells));
    state.counters["evaluations"] = std::pow(cells + 1.0, 3);
}

/// The cheap field sampled on the unit grid, made once per size.
vtkImageData* SampledVolume(unsigned i_cells)
{
    static std::map<unsigned, vtkSmartPointer<vtkImageData>> volumes;
    auto& volume = volumes[i_cells];
    if (!volume)
        volume = SampleVolume(CheapField(), i_cells);
    return volume;
}

/// The stored samples of a volume as a field: a grid vertex reads its sample, as the peers do.
class SampledField : public Clonable<IScalarField<3>, SampledField>
{
public:
    explicit SampledField(unsigned i_cells)
        : m_cells(i_cells), m_n(static_cast<long>(i_cells) + 1),
          mp_values(static_cast<const double*>(
              SampledVolume(i_cells)->GetPointData()->GetScalars()->GetVoidPointer(0)))
    {
    }

private:
    double Evaluate_(const Eigen::Vector3d& i_point) const override
    {
        const auto index = [&](double x) { return std::lround(x * m_cells); };
        return mp_values[(index(i_point.z()) * m_n + index(i_point.y())) * m_n + index(i_point.x())];
    }
    EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override
    {
        return {Evaluate_(i_point), Eigen::Vector3d::Zero()};
    }
    unsigned m_cells;
    long m_n;
    const double* mp_values;
};

/// Our marching over the sampled volume; args: cells per axis, threads.
void BM_SampledMarching(benchmark::State& state)
{
    const unsigned cells = static_cast<unsigned>(state.range(0));
    const SampledField field(cells);
    const auto grid = UnitGrid(cells);
    const auto seed = Isosurfacing::FindSeedCell(field, grid, g_centre + Eigen::Vector3d(g_radius, 0, 0), 2);
    if (!SameCells(state, MarchedCells(cells, field), SurfaceCellSet(cells)))
        return;
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                    static_cast<std::size_t>(state.range(1)));
    long triangles = 0;
    for (auto _ : state)
    {
        CountingSink sink(grid);
        Isosurfacing::SeededSurfaceMarchingCubes(field, sink, *seed, std::numeric_limits<double>::infinity());
        triangles = sink.GetTriangles();
    }
    const std::size_t surface_cells = SurfaceCells(cells);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["surface_cells"] = static_cast<double>(surface_cells);
    state.counters["time_per_cell"] =
        benchmark::Counter(static_cast<double>(surface_cells),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// vtkFlyingEdges3D over the sampled volume; args: cells per axis, threads (VTK's SMP back end is TBB).
void BM_FlyingEdges(benchmark::State& state)
{
    const unsigned cells = static_cast<unsigned>(state.range(0));
    vtkImageData* image = SampledVolume(cells);
    const std::size_t surface_cells = SurfaceCells(cells);
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                    static_cast<std::size_t>(state.range(1)));
    const auto run = [&]
    {
        vtkNew<vtkFlyingEdges3D> flying_edges;
        flying_edges->SetInputData(image);
        flying_edges->SetValue(0, 0.0);
        flying_edges->ComputeNormalsOff();
        flying_edges->ComputeGradientsOff();
        flying_edges->Update();
        return vtkSmartPointer<vtkPolyData>(flying_edges->GetOutput());
    };
    {
        const vtkSmartPointer<vtkPolyData> surface = run();
        CellSet theirs;
        vtkIdType count = 0;
        const vtkIdType* ids = nullptr;
        vtkCellArray* polys = surface->GetPolys();
        polys->InitTraversal();
        while (polys->GetNextCell(count, ids))
        {
            Eigen::Vector3d centroid = Eigen::Vector3d::Zero();
            for (vtkIdType k = 0; k < count; ++k)
            {
                double x[3];
                surface->GetPoint(ids[k], x);
                centroid += Eigen::Vector3d(x[0], x[1], x[2]) / static_cast<double>(count);
            }
            theirs.insert(CellOf(centroid, cells));
        }
        if (!SameCells(state, theirs, SurfaceCellSet(cells)))
            return;
    }
    vtkIdType triangles = 0;
    for (auto _ : state)
        triangles = run()->GetNumberOfPolys();
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["surface_cells"] = static_cast<double>(surface_cells);
    state.counters["time_per_cell"] =
        benchmark::Counter(static_cast<double>(surface_cells),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

#ifdef KTV_BENCH_WITH_OPENVDB
/// OpenVDB's volumeToMesh over the sampled volume kept as a narrow-band level set (three voxels each
/// side, the inside flood-filled): its fast mode. Args: cells per axis, threads.
void BM_VdbVolumeToMesh(benchmark::State& state)
{
    openvdb::initialize();
    const unsigned cells = static_cast<unsigned>(state.range(0));
    const double h = 1.0 / cells;
    const float band = static_cast<float>(3.0 * h);
    auto grid = openvdb::FloatGrid::create(band);
    grid->setTransform(openvdb::math::Transform::createLinearTransform(h));
    grid->setGridClass(openvdb::GRID_LEVEL_SET);
    auto accessor = grid->getAccessor();
    const auto* values =
        static_cast<const double*>(SampledVolume(cells)->GetPointData()->GetScalars()->GetVoidPointer(0));
    const int n = static_cast<int>(cells) + 1;
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                const double value = values[(static_cast<std::size_t>(z) * n + y) * n + x];
                if (std::abs(value) < band)
                    accessor.setValue(openvdb::Coord(x, y, z), static_cast<float>(value));
            }
    openvdb::tools::signedFloodFill(grid->tree());
    const std::size_t surface_cells = SurfaceCells(cells);
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                    static_cast<std::size_t>(state.range(1)));
    std::vector<openvdb::Vec3s> points;
    std::vector<openvdb::Vec3I> triangles;
    std::vector<openvdb::Vec4I> quads;
    // One point per cell the surface passes through, inside that cell.
    openvdb::tools::volumeToMesh(*grid, points, triangles, quads, 0.0);
    CellSet theirs;
    for (const openvdb::Vec3s& point : points)
        theirs.insert(CellOf(Eigen::Vector3d(point.x(), point.y(), point.z()), cells));
    if (!SameCells(state, theirs, SurfaceCellSet(cells)))
        return;
    std::size_t polygons = 0;
    for (auto _ : state)
    {
        openvdb::tools::volumeToMesh(*grid, points, triangles, quads, 0.0);
        polygons = triangles.size() + quads.size();
    }
    state.counters["polygons"] = static_cast<double>(polygons);
    state.counters["surface_cells"] = static_cast<double>(surface_cells);
    state.counters["time_per_cell"] =
        benchmark::Counter(static_cast<double>(surface_cells),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
#endif

/// Distance from a point to a triangle (closest point by regions).
double PointTriangleDistance(const Eigen::Vector3d& p, const Eigen::Vector3d& a, const Eigen::Vector3d& b,
                             const Eigen::Vector3d& c)
{
    const Eigen::Vector3d ab = b - a, ac = c - a, ap = p - a;
    const double d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0)
        return ap.norm();
    const Eigen::Vector3d bp = p - b;
    const double d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3)
        return bp.norm();
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return (p - (a + d1 / (d1 - d3) * ab)).norm();
    const Eigen::Vector3d cp = p - c;
    const double d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6)
        return cp.norm();
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return (p - (a + d2 / (d2 - d6) * ac)).norm();
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return (p - (b + (d4 - d3) / ((d4 - d3) + (d5 - d6)) * (c - b))).norm();
    const double denominator = 1.0 / (va + vb + vc);
    return (p - (a + ab * vb * denominator + ac * vc * denominator)).norm();
}

/// Sharp-feature dual contouring of a rotated box; arg: W / feature size. Counters: evaluations and the
/// Hausdorff distance from the box's edges to the mesh, in cells and in world units.
void BM_SharpFeatureBox(benchmark::State& state)
{
    const Eigen::Matrix3d rotation =
        Eigen::AngleAxisd(0.5, Eigen::Vector3d(1, 2, 3).normalized()).toRotationMatrix();
    const Eigen::Vector3d half(0.5, 0.35, 0.25);
    class Box : public Clonable<IScalarField<3>, Box>
    {
    public:
        Box(const Eigen::Matrix3d& i_rotation, const Eigen::Vector3d& i_half)
            : m_rotation(i_rotation), m_half(i_half)
        {
        }

    private:
        EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override
        {
            const Eigen::Vector3d local = m_rotation.transpose() * i_point;
            EvaluationAndGradient<3> best{-std::numeric_limits<double>::infinity(), Eigen::Vector3d::Zero()};
            for (int k = 0; k < 3; ++k)
            {
                const double value = std::abs(local[k]) - m_half[k];
                if (value > best.evaluation)
                    best = {value, (local[k] < 0 ? -1.0 : 1.0) * m_rotation.col(k)};
            }
            return best;
        }
        Eigen::Matrix3d m_rotation;
        Eigen::Vector3d m_half;
    };
    const CountingField field(std::make_shared<Box>(rotation, half));
    const Rect<3, double> region(Eigen::Vector3d(-1, -1, -1), Eigen::Vector3d(2, 2, 2));
    const double w = 2.0002;
    const double feature = w / static_cast<double>(state.range(0));
    SimplexMesh<2, 3, float> mesh;
    long evaluations = 0;
    for (auto _ : state)
    {
        mesh = Isosurfacing::SharpFeatureDualContouring(field, region, half.x() * rotation.col(0), feature,
                                                        1e-10);
        evaluations = field.TakeCount();
    }
    double worst = 0;
    for (unsigned a = 0; a < 8; ++a)
        for (unsigned axis = 0; axis < 3; ++axis)
        {
            const unsigned b = a | (1u << axis);
            if (b == a)
                continue;
            const auto corner = [&](unsigned c)
            {
                return Eigen::Vector3d(rotation * Eigen::Vector3d((c & 1) ? half[0] : -half[0],
                                                                  (c & 2) ? half[1] : -half[1],
                                                                  (c & 4) ? half[2] : -half[2]));
            };
            for (double t = 0; t <= 1.0; t += 0.05)
            {
                const Eigen::Vector3d p = (1 - t) * corner(a) + t * corner(b);
                double nearest = std::numeric_limits<double>::infinity();
                for (std::size_t t = 0; t < mesh.GetNumberOfTriangles(); ++t)
                {
                    const auto& tr = mesh.GetTriangles()[t];
                    nearest =
                        std::min(nearest, PointTriangleDistance(p, mesh.GetVertices()[tr[0]].cast<double>(),
                                                                mesh.GetVertices()[tr[1]].cast<double>(),
                                                                mesh.GetVertices()[tr[2]].cast<double>()));
                }
                worst = std::max(worst, nearest);
            }
        }
    state.counters["evaluations"] = static_cast<double>(evaluations);
    state.counters["triangles"] = static_cast<double>(mesh.GetNumberOfTriangles());
    const double cell = w / std::exp2(std::ceil(std::log2(w / feature)));
    state.counters["hausdorff_edges_in_cells"] = worst / cell;
    state.counters["hausdorff_edges"] = worst;
}

} // namespace

BENCHMARK(BM_SeededMarching)
    ->ArgsProduct({{128, 256}, {1, 15}, {0}})
    ->Args({128, 1, 1})
    ->Args({128, 15, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FieldEvaluations)->Args({128, 0})->Args({256, 0})->Args({128, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleVolume)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampledMarching)
    ->ArgsProduct({{128, 256}, {1, 15}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FlyingEdges)->ArgsProduct({{128, 256}, {1, 15}})->Unit(benchmark::kMillisecond)->UseRealTime();
#ifdef KTV_BENCH_WITH_OPENVDB
BENCHMARK(BM_VdbVolumeToMesh)
    ->ArgsProduct({{128, 256}, {1, 15}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#endif
BENCHMARK(BM_SharpFeatureBox)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv)
{
    // All mesh the same surface cells from the same samples at the same thread count, so each time
    // ratio is the ratio per surface cell.
    std::vector<KTV::bench::RatioTarget> targets;
    for (const char* cells : {"128", "256"})
        for (const char* threads : {"1", "15"})
        {
            const std::string suffix = std::string("/") + cells + "/" + threads + "/real_time";
            const std::string ours = "BM_SampledMarching" + suffix;
            targets.push_back({ours, "BM_FlyingEdges" + suffix, 2.0, "<= 2 per surface cell", {}});
            targets.push_back({ours, "BM_VdbVolumeToMesh" + suffix, 1.0, "< 1 (ahead of OpenVDB)", {}});
        }
    return KTV::bench::runWithRatios(argc, argv, targets);
}
