// The conus indexing features on a 270k-triangle core against vtkClipPolyData cutting the same
// core by the same capsule and groove as implicit functions (the kept areas agree first).

#include "PeerRatios.h"

#include "design/solids/AbutmentSolid.h"
#include "design/solids/tests/CutFixtures.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/Vector3.h"
#include "geometry/vtk/MeshFilters.h"
#include "geometry/vtk/VtkConversions.h"

#include <benchmark/benchmark.h>
#include <vtkClipPolyData.h>
#include <vtkCylinder.h>
#include <vtkImplicitBoolean.h>
#include <vtkMassProperties.h>
#include <vtkNew.h>
#include <vtkPlane.h>
#include <vtkPolyData.h>
#include <vtkSphere.h>
#include <vtkTriangleFilter.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::TriangleMesh;

// About 270k triangles: 512 segments, top rings every 0.0125 mm on the conus top's radius 2.5.
TriangleMesh conusCore()
{
    std::vector<KTV::test::ProfilePoint> profile;
    for (double r = 0.02; r < 2.5 - 1e-9; r += 0.0125)
        profile.push_back({r, -6.0});
    profile.push_back({2.5, -6.0});
    for (double y = -5.9; y <= 1e-9; y += 0.1)
        profile.push_back({2.5, y});
    return KTV::test::makeRevolvedCore(-6.0, profile, 512);
}

KTV::AbutmentSolid& conusSolid()
{
    static KTV::AbutmentSolid solid(true);
    solid.abutmentParameters.setCuspHeightFacial(6.0);
    solid.indexingDistance = 2.5;
    solid.indexingRadius = 1.5;
    solid.indexingCylinderHeight = 0.75;
    solid.dimpleRadius = 1.5;
    solid.dimpleDistance = 3.25;
    solid.dimpleHeight = 2.25;
    solid.dimpleAngle = 0.0;
    return solid;
}

double areaOf(vtkPolyData* mesh)
{
    vtkNew<vtkTriangleFilter> triangles;
    triangles->SetInputData(mesh);
    vtkNew<vtkMassProperties> mass;
    mass->SetInputConnection(triangles->GetOutputPort());
    mass->Update();
    return mass->GetSurfaceArea();
}

// The area of the first count triangles of the mesh: what a feature kept of its input.
double keptArea(const TriangleMesh& mesh, int count)
{
    double area = 0.0;
    for (int t = 0; t < count && t < mesh.getNumberOfTriangles(); ++t)
    {
        int a = 0, b = 0, c = 0;
        mesh.getTriangle(t, a, b, c);
        const Point3 pa = mesh.getVertex(a), pb = mesh.getVertex(b), pc = mesh.getVertex(c);
        area += KTV::Vector3(pa, pb).cross(KTV::Vector3(pa, pc)).length() / 2.0;
    }
    return area;
}

// The capsule of the bore (vertical cylinder above the sphere centre, sphere below) and the groove
// (horizontal cylinder at the dimple's place) as VTK implicit functions.
vtkSmartPointer<vtkImplicitFunction> capsule()
{
    auto cylinder = vtkSmartPointer<vtkCylinder>::New();
    cylinder->SetCenter(0.0, -6.0, 2.5);
    cylinder->SetRadius(1.5);
    cylinder->SetAxis(0.0, 1.0, 0.0);
    auto above = vtkSmartPointer<vtkPlane>::New();
    above->SetOrigin(0.0, -5.25, 0.0);
    above->SetNormal(0.0, 1.0, 0.0);
    auto shaft = vtkSmartPointer<vtkImplicitBoolean>::New();
    shaft->SetOperationTypeToIntersection();
    shaft->AddFunction(cylinder);
    shaft->AddFunction(above);
    auto sphere = vtkSmartPointer<vtkSphere>::New();
    sphere->SetCenter(0.0, -5.25, 2.5);
    sphere->SetRadius(1.5);
    auto bore = vtkSmartPointer<vtkImplicitBoolean>::New();
    bore->SetOperationTypeToUnion();
    bore->AddFunction(shaft);
    bore->AddFunction(sphere);
    return bore;
}

vtkSmartPointer<vtkImplicitFunction> groove()
{
    auto cylinder = vtkSmartPointer<vtkCylinder>::New();
    cylinder->SetCenter(0.0, 2.25 - 6.0, -3.25);
    cylinder->SetRadius(1.5);
    cylinder->SetAxis(1.0, 0.0, 0.0);
    return cylinder;
}

vtkSmartPointer<vtkPolyData> vtkCut(vtkPolyData* input, vtkImplicitFunction* function)
{
    vtkNew<vtkClipPolyData> clip;
    clip->SetInputData(input);
    clip->SetClipFunction(function);
    clip->Update();
    return clip->GetOutput();
}

// Ours against the peer's kept area, checked once before timing; false (and an error) when they
// differ by more than 0.5 %.
bool areasAgree(benchmark::State& state, bool cylinder)
{
    TriangleMesh work = conusCore();
    vtkNew<vtkPolyData> input;
    KTV::triangleMeshToPolyData(work, input);
    TriangleMesh clipped;
    std::vector<std::int32_t> rim;
    std::vector<Point3> second;
    std::vector<double> values;
    if (cylinder)
        KTV::AbutmentSolid::capsuleDistances(work.vertexList(), Point3(0.0, -6.0, 2.5), 1.5, 0.75, values);
    else
        for (const Point3& p : work.vertexList())
            values.push_back(std::hypot(p.y - (2.25 - 6.0), p.z + 3.25) - 1.5);
    work.clearVertexData();
    work.setVertexData(0, values);
    KTV::clipMeshAndTraceCut(work, 0.0, clipped, rim, second, false);
    TriangleMesh source = conusCore(), result;
    const bool ok = cylinder ? conusSolid().addIndexingCylinder(source, result)
                             : conusSolid().addIndexingDimple(source, result);
    const double ours = keptArea(result, clipped.getNumberOfTriangles());
    const double peer = areaOf(vtkCut(input, cylinder ? capsule() : groove()));
    state.counters["kept area"] = ours;
    state.counters["peer kept area"] = peer;
    if (!ok || std::fabs(ours - peer) > 0.005 * peer)
    {
        static std::string message;
        message = "kept areas differ: " + std::to_string(ours) + " against " + std::to_string(peer) +
                  (ok ? "" : " (feature failed)");
        state.SkipWithError(message.c_str());
        return false;
    }
    return true;
}

void IndexingCylinder(benchmark::State& state)
{
    if (!areasAgree(state, true))
        return;
    const TriangleMesh core = conusCore();
    for (auto _ : state)
    {
        state.PauseTiming();
        TriangleMesh work = core, result;
        state.ResumeTiming();
        benchmark::DoNotOptimize(conusSolid().addIndexingCylinder(work, result));
    }
    state.counters["triangles"] = core.getNumberOfTriangles();
}

void IndexingDimple(benchmark::State& state)
{
    if (!areasAgree(state, false))
        return;
    const TriangleMesh core = conusCore();
    for (auto _ : state)
    {
        state.PauseTiming();
        TriangleMesh work = core, result;
        state.ResumeTiming();
        benchmark::DoNotOptimize(conusSolid().addIndexingDimple(work, result));
    }
    state.counters["triangles"] = core.getNumberOfTriangles();
}

void VtkCapsuleClip(benchmark::State& state)
{
    const TriangleMesh core = conusCore();
    vtkNew<vtkPolyData> input;
    KTV::triangleMeshToPolyData(core, input);
    const vtkSmartPointer<vtkImplicitFunction> bore = capsule();
    for (auto _ : state)
        benchmark::DoNotOptimize(vtkCut(input, bore)->GetNumberOfCells());
}

void VtkGrooveClip(benchmark::State& state)
{
    const TriangleMesh core = conusCore();
    vtkNew<vtkPolyData> input;
    KTV::triangleMeshToPolyData(core, input);
    const vtkSmartPointer<vtkImplicitFunction> cut = groove();
    for (auto _ : state)
        benchmark::DoNotOptimize(vtkCut(input, cut)->GetNumberOfCells());
}

BENCHMARK(IndexingCylinder)->Unit(benchmark::kMillisecond);
BENCHMARK(VtkCapsuleClip)->Unit(benchmark::kMillisecond);
BENCHMARK(IndexingDimple)->Unit(benchmark::kMillisecond);
BENCHMARK(VtkGrooveClip)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const std::vector<KTV::bench::RatioTarget> targets{
        {"IndexingCylinder", "VtkCapsuleClip", 4.0, "<= 4x the VTK clip", nullptr},
        {"IndexingDimple", "VtkGrooveClip", 4.0, "<= 4x the VTK clip", nullptr}};
    return KTV::bench::runWithRatios(argc, argv, targets);
}
