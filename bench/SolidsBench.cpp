// The counterbore cut of a manufacturing solid against one VTK clip of the same core (its lower
// bound: the cut clips at least once and then builds the wall and floor), and the abutment
// solid's whole rebuild over real models against two VTK clips of its mesh.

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

#include <cmath>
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
    // The ratio column holds the mesh-set rebuild's time over 30 ms.
    targets.push_back({"SolidUpdate/0", "TwoVtkClips/0", 1.0, "under 30 ms (time / 30 ms)",
                       [](double ours, double) { return ours / 0.030; }});
    return KTV::bench::runWithRatios(argc, argv, targets);
}
