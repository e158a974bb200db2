// The counterbore cut of a manufacturing solid against one VTK clip of the same core (its lower
// bound: the cut clips at least once and then builds the wall and floor), and the abutment
// solid's whole rebuild over real models against two VTK clips of its mesh. With CGAL the cut is
// also set against CGAL's clip of the core by the counterbore cylinder (reported, no target).

#include "PeerRatios.h"

#include "design/solids/AbutmentSolid.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/CounterBore.h"
#include "design/solids/tests/RealAbutmentFixture.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"

#include <benchmark/benchmark.h>
#include <vtkClipPolyData.h>
#include <vtkDoubleArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#ifdef KTV_BENCH_WITH_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Surface_mesh.h>
#endif

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::TriangleMesh;

// A closed cylinder core about the y axis: top cap at y = -6 in rings of the given spacing, side
// down to y = 0, bottom closed by a fan.
TriangleMesh makeCore(int segments, double ringSpacing)
{
    const double pi = 3.14159265358979323846;
    std::vector<std::pair<double, double>> profile;
    for (double r = 0.3; r < 3.0 - 1e-9; r += ringSpacing)
        profile.push_back({r, -6.0});
    for (double y = -6.0; y <= 1e-9; y += 1.0)
        profile.push_back({3.0, y});
    TriangleMesh mesh;
    mesh.addVertex(Point3(0.0, -6.0, 0.0));
    for (const auto& p : profile)
        for (int j = 0; j < segments; ++j)
        {
            const double a = 2.0 * pi * j / segments;
            mesh.addVertex(Point3(p.first * std::cos(a), p.second, p.first * std::sin(a)));
        }
    const auto id = [segments](std::size_t ring, int j)
    { return 1 + static_cast<int>(ring) * segments + j % segments; };
    for (int j = 0; j < segments; ++j)
        mesh.addTriangle(0, id(0, j), id(0, j + 1));
    for (std::size_t k = 0; k + 1 < profile.size(); ++k)
        for (int j = 0; j < segments; ++j)
        {
            mesh.addTriangle(id(k, j), id(k + 1, j), id(k + 1, j + 1));
            mesh.addTriangle(id(k, j), id(k + 1, j + 1), id(k, j + 1));
        }
    const std::size_t last = profile.size() - 1;
    for (int j = 1; j + 1 < segments; ++j)
        mesh.addTriangle(id(last, 0), id(last, j + 1), id(last, j));
    return mesh;
}

struct CoreSize
{
    int segments;
    double spacing;
};
const CoreSize kSizes[] = {{256, 0.03}, {512, 0.015}}; // about 50k and 200k triangles

void CounterboreCut(benchmark::State& state)
{
    const CoreSize size = kSizes[state.range(0)];
    TriangleMesh core = makeCore(size.segments, size.spacing);
    KTV::CounterBore bore;
    bore.radius = 1.25;
    bore.height = 1.2;
    bore.minimumWallThickness = 0.5;
    KTV::CBoreCut cut;
    cut.coreMesh = &core;
    cut.counterbore = &bore;
    for (auto _ : state)
        benchmark::DoNotOptimize(cut.computeCut());
    state.counters["triangles"] = core.getNumberOfTriangles();
    if (!cut.valid)
        state.SkipWithError("cut failed");
}

void OneVtkClip(benchmark::State& state)
{
    const CoreSize size = kSizes[state.range(0)];
    const TriangleMesh core = makeCore(size.segments, size.spacing);
    vtkNew<vtkPolyData> polyData;
    KTV::triangleMeshToPolyData(core, polyData);
    vtkNew<vtkDoubleArray> values;
    for (const Point3& p : core.vertexList())
        values->InsertNextValue(std::sqrt(p.x * p.x + p.z * p.z) - 1.75);
    polyData->GetPointData()->SetScalars(values);
    for (auto _ : state)
    {
        vtkNew<vtkClipPolyData> clip;
        clip->SetInputData(polyData);
        clip->SetValue(0.0);
        clip->Update();
        benchmark::DoNotOptimize(clip->GetOutput()->GetNumberOfCells());
    }
    state.counters["triangles"] = core.getNumberOfTriangles();
}

#ifdef KTV_BENCH_WITH_CGAL
using CgalMesh = CGAL::Surface_mesh<CGAL::Exact_predicates_inexact_constructions_kernel::Point_3>;

CgalMesh toCgal(const TriangleMesh& mesh)
{
    CgalMesh out;
    std::vector<CgalMesh::Vertex_index> ids;
    for (const Point3& p : mesh.vertexList())
        ids.push_back(out.add_vertex({p.x, p.y, p.z}));
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int a = 0, b = 0, c = 0;
        mesh.getTriangle(t, a, b, c);
        out.add_face(ids[static_cast<std::size_t>(a)], ids[static_cast<std::size_t>(b)],
                     ids[static_cast<std::size_t>(c)]);
    }
    return out;
}

// The thin-wall cylinder (radius 1.75) about the y axis from y = -8 to y = 2, faces turned inwards
// so that its bounded side is the outside: clipping by it removes the core inside the cylinder.
CgalMesh inwardCylinder(int segments)
{
    const double pi = 3.14159265358979323846;
    TriangleMesh c;
    c.addVertex(Point3(0.0, -8.0, 0.0));
    c.addVertex(Point3(0.0, 2.0, 0.0));
    for (int j = 0; j < segments; ++j)
    {
        const double a = 2.0 * pi * j / segments;
        c.addVertex(Point3(1.75 * std::cos(a), -8.0, 1.75 * std::sin(a)));
        c.addVertex(Point3(1.75 * std::cos(a), 2.0, 1.75 * std::sin(a)));
    }
    for (int j = 0; j < segments; ++j)
    {
        const int b0 = 2 + 2 * j, t0 = b0 + 1;
        const int b1 = 2 + 2 * ((j + 1) % segments), t1 = b1 + 1;
        c.addTriangle(b0, t0, b1);
        c.addTriangle(t0, t1, b1);
        c.addTriangle(0, b0, b1);
        c.addTriangle(1, t1, t0);
    }
    return toCgal(c);
}

void CgalCylinderClip(benchmark::State& state)
{
    const CoreSize size = kSizes[state.range(0)];
    const CgalMesh core = toCgal(makeCore(size.segments, size.spacing));
    const CgalMesh clipper = inwardCylinder(size.segments);
    std::size_t faces = 0;
    for (auto _ : state)
    {
        CgalMesh mesh = core;
        CgalMesh tool = clipper;
        CGAL::Polygon_mesh_processing::clip(mesh, tool);
        faces = mesh.number_of_faces();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["triangles"] = static_cast<double>(core.number_of_faces());
    state.counters["kept"] = static_cast<double>(faces);
}

BENCHMARK(CgalCylinderClip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

// The solid of the real models at the mesh set, or at the export set (120 margin points x 100
// profile points, triangle size 0.15).
struct SolidModels : KTV::test::RealAbutment
{
    explicit SolidModels(int set)
    {
        if (set == 1)
            solid.setMeshResolution(120, 100, 0.15, true, true, false, 0.32, 0.5, true, 0.2, true, 16);
    }
};

void SolidUpdate(benchmark::State& state)
{
    SolidModels a(static_cast<int>(state.range(0)));
    a.solid.update();
    for (auto _ : state)
    {
        a.solid.dirty = true;
        a.solid.update();
    }
    state.counters["triangles"] = a.solid.getMesh()->getNumberOfTriangles();
    if (!a.solid.valid)
        state.SkipWithError("solid invalid");
}

// Two clips of the solid's mesh by the distance from the screw axis.
void TwoVtkClips(benchmark::State& state)
{
    SolidModels a(static_cast<int>(state.range(0)));
    const std::shared_ptr<const TriangleMesh> mesh = a.solid.getMesh();
    vtkNew<vtkPolyData> polyData;
    KTV::triangleMeshToPolyData(*mesh, polyData);
    vtkNew<vtkDoubleArray> values;
    for (const Point3& p : mesh->vertexList())
        values->InsertNextValue(std::sqrt(p.x * p.x + p.z * p.z) - 1.75);
    polyData->GetPointData()->SetScalars(values);
    for (auto _ : state)
        for (double value : {0.0, 0.5})
        {
            vtkNew<vtkClipPolyData> clip;
            clip->SetInputData(polyData);
            clip->SetValue(value);
            clip->Update();
            benchmark::DoNotOptimize(clip->GetOutput()->GetNumberOfCells());
        }
    state.counters["triangles"] = mesh->getNumberOfTriangles();
}

BENCHMARK(CounterboreCut)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OneVtkClip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SolidUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TwoVtkClips)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    std::vector<KTV::bench::RatioTarget> targets;
    for (const std::string arg : {"0", "1"})
    {
        targets.push_back({"CounterboreCut/" + arg, "OneVtkClip/" + arg, 4.0, "<= 4x one VTK clip", nullptr});
        targets.push_back({"SolidUpdate/" + arg, "TwoVtkClips/" + arg, 3.0, "<= 3x two VTK clips", nullptr});
    }
#ifdef KTV_BENCH_WITH_CGAL
    const double report = std::numeric_limits<double>::infinity();
    for (const std::string arg : {"0", "1"})
        targets.push_back({"CounterboreCut/" + arg, "CgalCylinderClip/" + arg, report, "reported", nullptr});
#endif
    // The ratio column holds the mesh-set rebuild's time over 30 ms.
    targets.push_back({"SolidUpdate/0", "TwoVtkClips/0", 1.0, "under 30 ms (time / 30 ms)",
                       [](double ours, double) { return ours / 0.030; }});
    return KTV::bench::runWithRatios(argc, argv, targets);
}
