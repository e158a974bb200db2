// The conus indexing features on a 270k-triangle core against vtkClipPolyData cutting the same
// core by the same capsule and groove as implicit functions (the kept areas agree first); the conus
// structure export of ten sockets with the combination against vtkSTLWriter writing the same meshes.

#include "PeerRatios.h"

#include "components/abutments/ConusAbutmentComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/tests/CutFixtures.h"
#include "editor/tools/ConusCapSocketComponent.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/Vector3.h"
#include "geometry/vtk/MeshFilters.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"
#include "services/Session.h"

#include <benchmark/benchmark.h>
#include <vtkAppendPolyData.h>
#include <vtkClipPolyData.h>
#include <vtkCylinder.h>
#include <vtkImplicitBoolean.h>
#include <vtkMassProperties.h>
#include <vtkNew.h>
#include <vtkPlane.h>
#include <vtkPolyData.h>
#include <vtkSTLWriter.h>
#include <vtkSphere.h>
#include <vtkSphereSource.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>
#include <vtkTriangleFilter.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::TriangleMesh;

// About 270k triangles: 512 segments, top rings every 0.0125 mm on the conus top's radius 2.5.
TriangleMesh conusCore()
{
    // The profile has 260 rings: 199 across the top, one at the edge and 60 along the side. At two
    // triangles per segment, the 259 bands between them give 259 * 512 * 2 = 265,216 triangles.
    std::vector<KTV::test::ProfilePoint> profile;
    // The 1e-9 keeps rounding from placing a ring almost on the edge ring, which is added
    // separately below. The last ring of this loop lies at r = 2.495.
    for (double r = 0.02; r < 2.5 - 1e-9; r += 0.0125)
        profile.push_back({r, -6.0});
    profile.push_back({2.5, -6.0});
    // Adding 0.1 repeatedly gathers rounding error, so the bound lies slightly above 0 to let the
    // ring at y = 0 in.
    for (double y = -5.9; y <= 1e-9; y += 0.1)
        profile.push_back({2.5, y});
    return KTV::test::makeRevolvedCore(-6.0, profile, 512);
}

KTV::AbutmentSolid& conusSolid()
{
    // One solid serves all calls, and its parameters are written again on each call. They must
    // match the literal numbers in capsule(), groove() and areasAgree(): cusp height 6 puts the
    // top at y = -6, the sphere centre lies at -6 + 0.75 = -5.25 and the groove axis at 2.25 - 6 =
    // -3.75.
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
    // Clipping can leave polygons with more than three corners, and vtkMassProperties measures
    // triangles only, so the mesh is triangulated first.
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
    // Reading only the first triangles works because the caller relies on the feature putting the
    // kept part of its input ahead of the surface it adds. A count beyond the end of the mesh
    // stops at its last triangle.
    double area = 0.0;
    for (int t = 0; t < count && t < mesh.getNumberOfTriangles(); ++t)
    {
        int a = 0, b = 0, c = 0;
        mesh.getTriangle(t, a, b, c);
        const Point3 pa = mesh.getVertex(a), pb = mesh.getVertex(b), pc = mesh.getVertex(c);
        // Half the length of the cross product of two edges: a right angle with legs 3 and 4 gives
        // 12 / 2 = 6.
        area += KTV::Vector3(pa, pb).cross(KTV::Vector3(pa, pc)).length() / 2.0;
    }
    return area;
}

// The capsule of the bore (vertical cylinder above the sphere centre, sphere below) and the groove
// (horizontal cylinder at the dimple's place) as VTK implicit functions.
vtkSmartPointer<vtkImplicitFunction> capsule()
{
    // A vtkCylinder has no ends, so the plane below has to bound it. VTK's implicit functions are
    // negative inside, and this sign decides what the clip removes.
    auto cylinder = vtkSmartPointer<vtkCylinder>::New();
    cylinder->SetCenter(0.0, -6.0, 2.5);
    cylinder->SetRadius(1.5);
    cylinder->SetAxis(0.0, 1.0, 0.0);
    auto above = vtkSmartPointer<vtkPlane>::New();
    above->SetOrigin(0.0, -5.25, 0.0);
    // The core's top is at y = -6, so "above" means more negative y. The plane gives -0.75 at y =
    // -6, which leaves the shaft to the cylinder, and 0.25 at y = -5, where only the sphere can
    // still cut.
    above->SetNormal(0.0, 1.0, 0.0);
    auto shaft = vtkSmartPointer<vtkImplicitBoolean>::New();
    // An intersection takes the larger of its functions' values and a union the smaller, so a
    // point is in the bore when it lies in the bounded shaft or in the sphere.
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
    // The axis runs along x without ends, so only y and z matter. The groove reaches z = -3.25 +
    // 1.5 = -1.75, which is 0.75 mm into the core's wall at z = -2.5.
    auto cylinder = vtkSmartPointer<vtkCylinder>::New();
    cylinder->SetCenter(0.0, 2.25 - 6.0, -3.25);
    cylinder->SetRadius(1.5);
    cylinder->SetAxis(1.0, 0.0, 0.0);
    return cylinder;
}

vtkSmartPointer<vtkPolyData> vtkCut(vtkPolyData* input, vtkImplicitFunction* function)
{
    // The filter is new on each call, so VTK can't reuse an earlier result and every timed pass
    // does the full clip. With its default settings it keeps the part where the function is
    // positive, that is outside the cut.
    vtkNew<vtkClipPolyData> clip;
    clip->SetInputData(input);
    clip->SetClipFunction(function);
    clip->Update();
    // The returned smart pointer takes its own reference to the output before the local filter is
    // destroyed.
    return clip->GetOutput();
}

// Ours against the peer's kept area, checked once before timing; false (and an error) when they
// differ by more than 0.5 %.
bool areasAgree(benchmark::State& state, bool cylinder)
{
    // The check runs in two steps. It first clips a copy of the core by hand to learn how many
    // triangles survive, then runs the real feature on a fresh core and measures that many
    // triangles of its result against VTK's clip.
    TriangleMesh work = conusCore();
    vtkNew<vtkPolyData> input;
    KTV::triangleMeshToPolyData(work, input);
    TriangleMesh clipped;
    std::vector<std::int32_t> rim;
    std::vector<Point3> second;
    std::vector<double> values;
    // Either branch yields one value per vertex in the order of vertexList(), negative within the
    // cut. For the groove, a vertex at y = -3.75, z = -2.5 gets 0.75 - 1.5 = -0.75.
    if (cylinder)
        KTV::AbutmentSolid::capsuleDistances(work.vertexList(), Point3(0.0, -6.0, 2.5), 1.5, 0.75, values);
    else
        for (const Point3& p : work.vertexList())
            values.push_back(std::hypot(p.y - (2.25 - 6.0), p.z + 3.25) - 1.5);
    // Old vertex data is dropped first, so the distances become channel 0 before the clip at level
    // 0.
    work.clearVertexData();
    work.setVertexData(0, values);
    KTV::clipMeshAndTraceCut(work, 0.0, clipped, rim, second, false);
    // The feature takes its input by non-const reference, and work has already been used for the
    // clip, so it gets a newly built core.
    TriangleMesh source = conusCore(), result;
    const bool ok = cylinder ? conusSolid().addIndexingCylinder(source, result)
                             : conusSolid().addIndexingDimple(source, result);
    // Of the hand-made clip only the triangle count is used. It tells keptArea where the kept
    // surface ends and the added one begins.
    const double ours = keptArea(result, clipped.getNumberOfTriangles());
    const double peer = areaOf(vtkCut(input, cylinder ? capsule() : groove()));
    state.counters["kept area"] = ours;
    state.counters["peer kept area"] = peer;
    // The tolerance is relative to the peer: for a peer area of 100, a difference of up to 0.5
    // passes. A feature that returns false fails whatever the areas are.
    if (!ok || std::fabs(ours - peer) > 0.005 * peer)
    {
        // Static, so that the text outlives this function; SkipWithError is handed only a pointer
        // to it.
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
    // After SkipWithError the benchmark returns without entering its loop, so no time is recorded
    // for a feature that disagrees with the peer.
    if (!areasAgree(state, true))
        return;
    const TriangleMesh core = conusCore();
    for (auto _ : state)
    {
        // The feature may change its input, so each pass needs its own copy of the core. Copying
        // happens with the clock stopped, to keep it out of the ratio.
        state.PauseTiming();
        TriangleMesh work = core, result;
        state.ResumeTiming();
        benchmark::DoNotOptimize(conusSolid().addIndexingCylinder(work, result));
    }
    state.counters["triangles"] = core.getNumberOfTriangles();
}

void IndexingDimple(benchmark::State& state)
{
    // false selects the groove, both for the distances and for the VTK function it is compared
    // with.
    if (!areasAgree(state, false))
        return;
    const TriangleMesh core = conusCore();
    for (auto _ : state)
    {
        state.PauseTiming();
        // Without a new copy, later passes could cut a core that already has its groove.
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
    // The conversion and the implicit function are prepared once outside the loop, so the time
    // covers the clip alone. The clip filter leaves its input unchanged, so one input serves all
    // passes.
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
    // The same function object is used for all passes; only the filter inside vtkCut is rebuilt.
    const vtkSmartPointer<vtkImplicitFunction> cut = groove();
    for (auto _ : state)
        benchmark::DoNotOptimize(vtkCut(input, cut)->GetNumberOfCells());
}

// The conus structure export: ten conus abutments with their sockets in an installation whose
// templates are spheres of 19.6k triangles; the templates are loaded before timing.
constexpr int kSocketCase = 4711;
// Ten teeth, so the fixture holds ten sockets and, with four templates, 40 placed meshes.
const std::vector<int> kSocketTeeth{3, 4, 5, 6, 7, 10, 11, 12, 13, 14};
// The position in this list sets the sphere's radius: 1.0, 1.25, 1.5 and 1.75. The files written
// for the sockets and the peer's meshes both use this rule and have to stay in step.
const std::vector<std::string> kStructureTemplates{"Connection-Cavity-Closed", "Conus-Cap",
                                                   "Venting-Boolean-Bridge", "Venting-Boolean"};

vtkSmartPointer<vtkPolyData> templateMesh(double radius)
{
    vtkNew<vtkSphereSource> sphere;
    sphere->SetRadius(radius);
    // vtkSphereSource makes 2 * theta * (phi - 2) triangles, here 2 * 140 * 70 = 19,600.
    sphere->SetThetaResolution(140);
    sphere->SetPhiResolution(72);
    sphere->Update();
    return sphere->GetOutput();
}

void writeBinaryStl(vtkPolyData* mesh, const std::string& path)
{
    vtkNew<vtkSTLWriter> writer;
    writer->SetInputData(mesh);
    // In binary form a file takes 84 bytes plus 50 per triangle, so a template of 19,600 triangles
    // is 980,084 bytes. An ASCII file would make the peer do other work.
    writer->SetFileTypeToBinary();
    writer->SetFileName(path.c_str());
    if (writer->Write() != 1)
        throw std::runtime_error("cannot write " + path);
}

// Prepares both sides of the export comparison in one temporary folder: real components with their
// template files, and the meshes the peer writes. The constructor must run in its given order,
// since each step uses what the previous ones put into the environment or on disk.
struct SocketCase
{
    SocketCase()
    {
        // The process id keeps two runs at the same time from sharing, and at the end deleting,
        // one folder.
        folder = std::filesystem::temp_directory_path() / ("ktv-bench-conus-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "root");
        KTV::setEnv("QUORVANE_ROOT", (folder / "root").string());
        KTV::setEnv("QUORVANE_APP", "");
        KTV::setEnv("QUORVANE_DATA_DIR", (folder / "data").string());
        KTV::setEnv("QUORVANE_ENV", "");
        // The variables are set before the session is reset and before the first path is asked
        // for, so whatever reads them from here on sees the temporary folder.
        KTV::Session::reset();
        const std::string templates = KTV::DataPaths::conusStructureTemplates();
        std::filesystem::create_directories(templates);
        // This template isn't in kStructureTemplates, so the peer's meshes have no counterpart to
        // it.
        writeBinaryStl(templateMesh(1.0), templates + "/Connection-Cavity.stl");
        for (std::size_t i = 0; i < kStructureTemplates.size(); ++i)
            writeBinaryStl(templateMesh(1.0 + 0.25 * static_cast<double>(i)),
                           templates + "/" + kStructureTemplates[i] + ".stl");
        // The template files have to be on disk before this call.
        brandel::ConusCapSocketComponent::loadConusStructureTemplates();
        for (int tooth : kSocketTeeth)
        {
            // units owns each tooth unit. The abutment and the socket are attached as children and
            // not deleted here, so the raw pointers in sockets must not be used once units is
            // cleared.
            auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(kSocketCase), tooth);
            units.emplace_back(unit);
            auto* abutment = new KTV::ConusAbutmentComp("ConusAbutment", brandel::CaseId(kSocketCase), tooth);
            unit->addChild(abutment);
            // Each tooth gets its own height, 5.3 for tooth 3 up to 6.4 for tooth 14. The peer's
            // translation below repeats this formula.
            abutment->getParams().setCuspHeightFacial(5.0 + 0.1 * tooth);
            auto* socket = new brandel::ConusCapSocketComponent(
                "ConusCapSocket", brandel::CaseId(kSocketCase), tooth, abutment, abutment);
            abutment->addChild(socket);
            sockets.push_back(socket);
        }
        // The peer's meshes: each template placed as the socket places it, and the combinations.
        for (std::size_t i = 0; i < kStructureTemplates.size(); ++i)
        {
            const vtkSmartPointer<vtkPolyData> source = templateMesh(1.0 + 0.25 * static_cast<double>(i));
            vtkNew<vtkAppendPolyData> all;
            for (int tooth : kSocketTeeth)
            {
                auto mesh = vtkSmartPointer<vtkPolyData>::New();
                vtkNew<vtkTransform> place;
                // PostMultiply applies the steps in the order written: rotate, then shift along z.
                // In VTK's default order the rotation would also turn the shift, and 5.3 along z
                // would end up as -5.3 along y.
                place->PostMultiply();
                place->RotateX(90.0);
                place->Translate(0.0, 0.0, 5.0 + 0.1 * tooth);
                vtkNew<vtkTransformPolyDataFilter> moved;
                moved->SetInputData(source);
                moved->SetTransform(place);
                moved->Update();
                // The deep copy separates the stored mesh from the filter's output.
                mesh->DeepCopy(moved->GetOutput());
                placed.push_back(mesh);
                all->AddInputData(mesh);
            }
            all->Update();
            auto combination = vtkSmartPointer<vtkPolyData>::New();
            // Each combination holds all ten placed copies of one template, 196,000 triangles.
            combination->DeepCopy(all->GetOutput());
            combined.push_back(combination);
        }
    }
    ~SocketCase()
    {
        // The components go first, then the folder they worked in. The error_code form of
        // remove_all reports failure without throwing, which matters in a destructor.
        units.clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string exportFolder() const
    {
        return KTV::DataPaths::join(KTV::DataPaths::conusStructure(), std::to_string(kSocketCase));
    }

    std::filesystem::path folder;
    std::vector<std::unique_ptr<KTV::ToothUnitComp>> units;
    std::vector<brandel::ConusCapSocketComponent*> sockets;
    // Grouped by template, then by tooth: the mesh of template i and the tooth at position t is at
    // 10 * i + t.
    std::vector<vtkSmartPointer<vtkPolyData>> placed;
    std::vector<vtkSmartPointer<vtkPolyData>> combined;
};

SocketCase& socketCase()
{
    // Built on first use, before either caller's timed loop, so a run filtered to the clip
    // benchmarks doesn't pay for it. Both export benchmarks share it.
    static SocketCase instance;
    return instance;
}

void SocketExport(benchmark::State& state)
{
    SocketCase& conus = socketCase();
    for (auto _ : state)
    {
        // All sockets export before the combination is made, since combining comes after the
        // single parts. Each pass writes the same case number again.
        for (brandel::ConusCapSocketComponent* socket : conus.sockets)
            socket->exportConusStructureFiles();
        brandel::ConusCapSocketComponent::combineConusStructureFiles(kSocketCase, kSocketTeeth);
    }
    // With 40 parts and four combinations the counter shows 44. It is worked out from the peer's
    // meshes, not counted on disk.
    state.counters["files"] = static_cast<double>(conus.placed.size() + conus.combined.size());
    state.counters["triangles per part"] = static_cast<double>(conus.placed.front()->GetNumberOfCells());
}

void VtkStlWrites(benchmark::State& state)
{
    SocketCase& conus = socketCase();
    // A folder beside the real export, so the peer's files never replace the sockets' files.
    const std::string folder = conus.exportFolder() + "-peer";
    std::filesystem::create_directories(folder);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < conus.placed.size(); ++i)
            writeBinaryStl(conus.placed[i], folder + "/part-" + std::to_string(i) + ".stl");
        for (std::size_t i = 0; i < conus.combined.size(); ++i)
            writeBinaryStl(conus.combined[i], folder + "/combined-" + std::to_string(i) + ".stl");
        // The part files are removed inside the timed loop, so the peer's time includes these
        // deletions and only the four combinations stay behind.
        for (std::size_t i = 0; i < conus.placed.size(); ++i)
            std::filesystem::remove(folder + "/part-" + std::to_string(i) + ".stl");
    }
}

BENCHMARK(IndexingCylinder)->Unit(benchmark::kMillisecond);
BENCHMARK(VtkCapsuleClip)->Unit(benchmark::kMillisecond);
BENCHMARK(IndexingDimple)->Unit(benchmark::kMillisecond);
BENCHMARK(VtkGrooveClip)->Unit(benchmark::kMillisecond);
BENCHMARK(SocketExport)->Unit(benchmark::kMillisecond);
BENCHMARK(VtkStlWrites)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // These benchmarks have no arguments or repetitions, so the bare function names are the
    // registered names. The export has a tighter limit than the features: at a peer time of 10 ms
    // it may take 12 ms.
    const std::vector<KTV::bench::RatioTarget> targets{
        {"IndexingCylinder", "VtkCapsuleClip", 4.0, "<= 4x the VTK clip", nullptr},
        {"IndexingDimple", "VtkGrooveClip", 4.0, "<= 4x the VTK clip", nullptr},
        {"SocketExport", "VtkStlWrites", 1.2, "<= 1.2x the vtkSTLWriter calls", nullptr}};
    return KTV::bench::runWithRatios(argc, argv, targets);
}
