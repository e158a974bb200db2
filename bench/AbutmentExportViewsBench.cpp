// Abutment export views against bare VTK: the image view's off-screen render and JPEG against
// vtkWindowToImageFilter + vtkJPEGWriter on the same poly data, and the titanium core view's write
// against vtkSTLWriter on the same placed solid. Also counts the solid's rebuilds over the titanium
// geometry views of one file set (printed). The image pair needs an X server (xvfb-run).

#include "PeerRatios.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "design/solids/AbutmentSolid.h"
#include "export/abutment/ExportCBoreCurveIgesView.h"
#include "export/abutment/ExportCoreModelView.h"
#include "export/abutment/ExportImageView.h"
#include "export/abutment/ExportMarginCurveIgesView.h"
#include "export/abutment/TitaniumCoreStlView.h"
#include "export/abutment/TitaniumWilleminStlView.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/vtk/VtkConversions.h"

#include <benchmark/benchmark.h>
#include <vtkActor.h>
#include <vtkAutoInit.h>
#include <vtkCamera.h>
#include <vtkJPEGWriter.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSTLWriter.h>
#include <vtkWindowToImageFilter.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

// Registers VTK's OpenGL classes with its object factory. Without it vtkRenderWindow and
// vtkRenderer have no implementation to create.
VTK_MODULE_INIT(vtkRenderingOpenGL2);

namespace
{

using namespace KTV;

// The process id keeps two runs at the same time from writing over each other's files. With TMPDIR
// unset and process 4242, "vtk.stl" becomes /tmp/ktv-bench-4242-vtk.stl.
std::string scratch(const char* name)
{
    const char* tmp = std::getenv("TMPDIR");
    // The null test has to come first, since getenv returns null for an unset variable. An empty
    // TMPDIR also falls back to /tmp.
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/ktv-bench-" + std::to_string(::getpid()) + "-" + name;
}

// A titanium abutment on the real solid, placed for export; the solid's mesh set by the resolution.
struct BenchAbutment
{
    explicit BenchAbutment(int marginPoints, int profilePoints, double triangleSize)
        : abutment("Abutment", brandel::CaseId(3131), 8, false)
    {
        // By the time this body runs, both members exist, so the solid already has its real
        // models. Placement, resolution and the bore cut are set before the mesh is asked for.
        abutment.prepareExportPlacement();
        abutment.getSolid()->setMeshResolution(marginPoints, profilePoints, triangleSize, false, true, false,
                                               0.32, 0.5, true, 0.2, true, 12);
        abutment.getSolid()->setCBoreCutEnabled(true);
        // Asking for the mesh here gets the building done during setup, outside the timed loops.
        abutment.getSolid()->getSolidMesh();
    }
    TitaniumAbutmentComp abutment;
    // Must stay declared after abutment, because its initialiser takes the solid from it.
    test::RealSolidModels real{*abutment.getSolid()};
};

BenchAbutment& imageAbutment()
{
    // Shared by both image benchmarks, so that they draw the same solid. It is built on first use,
    // before the timed loop.
    static BenchAbutment a(100, 100, 0.1);
    return a;
}

BenchAbutment& largeAbutment()
{
    // Finer than the image case in all three settings, with triangles of 0.02 instead of 0.1, so
    // the two STL benchmarks have a larger mesh to write.
    static BenchAbutment a(600, 600, 0.02);
    return a;
}

// SkipWithError only marks the run as failed and doesn't leave the benchmark, so a caller must
// return when this gives false. Both callers ask before touching the fixture.
bool haveDisplay(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        return true;
    state.SkipWithError("needs an X server (xvfb-run)");
    return false;
}

void BM_AbutmentImageView(benchmark::State& state)
{
    if (!haveDisplay(state))
        return;
    BenchAbutment& a = imageAbutment();
    // The view is made once and only run is timed. Each iteration writes over the same file, which
    // is removed at the end.
    ExportImageView view("ExportImageView", &a.abutment);
    const std::string path = scratch("image.jpg");
    for (auto _ : state)
        benchmark::DoNotOptimize(view.run(path));
    state.counters["triangles"] = a.abutment.getSolid()->getSolidMesh()->getNumberOfTriangles();
    std::remove(path.c_str());
}
BENCHMARK(BM_AbutmentImageView)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same picture through VTK alone: poly data made once, the pipeline built per image.
void BM_VtkOffscreenJpeg(benchmark::State& state)
{
    if (!haveDisplay(state))
        return;
    BenchAbutment& a = imageAbutment();
    // A copy, because the transform below would otherwise move the mesh that BM_AbutmentImageView
    // shares.
    TriangleMesh mesh = *a.abutment.getSolid()->getSolidMesh();
    Transformer poi;
    // The vertices themselves are turned, since the camera below is only reset and ResetCamera
    // keeps its viewing direction.
    makePoiTransform(0.0, 0.0, 90.0, 90.0, poi);
    mesh.transform(poi);
    vtkNew<vtkPolyData> data;
    triangleMeshToPolyData(mesh, data);
    const std::string path = scratch("vtk.jpg");
    for (auto _ : state)
    {
        // These objects go out of scope with each iteration, so creating and tearing down the
        // window and pipeline is part of the measured time.
        vtkNew<vtkPolyDataMapper> mapper;
        mapper->SetInputData(data);
        vtkNew<vtkActor> actor;
        actor->SetMapper(mapper);
        vtkNew<vtkRenderer> renderer;
        renderer->AddActor(actor);
        renderer->SetBackground(1.0, 1.0, 1.0);
        // Has to follow AddActor: it moves the camera to fit the bounds of what the renderer
        // already holds.
        renderer->ResetCamera();
        vtkNew<vtkRenderWindow> window;
        window->AddRenderer(renderer);
        window->SetSize(1200, 1200);
        // Must be set before the first Render, or a visible window would open.
        window->SetOffScreenRendering(1);
        window->Render();
        vtkNew<vtkWindowToImageFilter> image;
        image->SetInput(window);
        vtkNew<vtkJPEGWriter> writer;
        // Connecting the port only links the stages. The pixels are read back when Write pulls on
        // the pipeline.
        writer->SetInputConnection(image->GetOutputPort());
        writer->SetQuality(70);
        writer->ProgressiveOn();
        writer->SetFileName(path.c_str());
        writer->Write();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_VtkOffscreenJpeg)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_TitaniumCoreViewWrite(benchmark::State& state)
{
    BenchAbutment& a = largeAbutment();
    TitaniumCoreStlView view("TitaniumCoreStlView", &a.abutment);
    const std::string path = scratch("core.stl");
    for (auto _ : state)
        benchmark::DoNotOptimize(view.run(path));
    state.counters["triangles"] = a.abutment.getSolid()->getSolidMesh()->getNumberOfTriangles();
    std::remove(path.c_str());
}
BENCHMARK(BM_TitaniumCoreViewWrite)->Unit(benchmark::kMillisecond)->Repetitions(5);

// vtkSTLWriter on the placed solid as poly data (conversion made once).
void BM_VtkStlWriterOfTheSolid(benchmark::State& state)
{
    BenchAbutment& a = largeAbutment();
    // Copied for the same reason as in the image benchmark: the export matrix must not move the
    // shared solid's own mesh.
    TriangleMesh mesh = *a.abutment.getSolid()->getSolidMesh();
    mesh.transform(a.abutment.getExportMatrix(0));
    vtkNew<vtkPolyData> data;
    triangleMeshToPolyData(mesh, data);
    const std::string path = scratch("vtk.stl");
    for (auto _ : state)
    {
        vtkNew<vtkSTLWriter> writer;
        writer->SetInputData(data);
        // vtkSTLWriter writes ASCII by default, which would be larger and slower and make the
        // comparison meaningless.
        writer->SetFileTypeToBinary();
        writer->SetFileName(path.c_str());
        writer->Write();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_VtkStlWriterOfTheSolid)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Rebuilds of the solid over the titanium geometry views of one file set, in the writer's order.
void printSolidRebuilds()
{
    // A separate abutment, so the count doesn't depend on what the benchmarks did to the shared
    // ones.
    BenchAbutment a(40, 40, 0.25);
    // Starts after the constructor has asked for its mesh, so that first build isn't counted and
    // only rebuilds set off by the views are.
    test::LogCapture log("morvane.models.abutmentsolid");
    // Used as a file name prefix and not as a directory, so nothing has to be created: the first
    // file ends in "-set_core.stl".
    const std::string folder = scratch("set");
    TitaniumCoreStlView core("TitaniumCoreStlView", &a.abutment);
    ExportCBoreCurveIgesView cbore("ExportCBoreCurveIgesView", &a.abutment);
    ExportMarginCurveIgesView margin("ExportMarginCurveIgesView", &a.abutment);
    TitaniumWilleminStlView willemin("TitaniumWilleminStlView", &a.abutment);
    ExportCoreModelView coreModel("ExportCoreModelView", &a.abutment);
    core.run(folder + "_core.stl");
    cbore.run(folder + "_cbore.igs");
    margin.run(folder + "_margin.igs");
    willemin.run(folder + "_willemin.stl");
    coreModel.run(folder + "_coremodel.stl");
    int rebuilds = 0;
    // Each exact match adds one. The whole text is compared, so rewording that log message would
    // turn the count into 0 without an error.
    for (const std::string& line : log.messagesAt("DEBUG"))
        rebuilds += line == "+++++ AbutmentSolid Model: recompute geometry";
    std::printf("\nsolid rebuilds over the titanium geometry views (core, cbore, margin, willemin, "
                "coremodel): %d\n",
                rebuilds);
    // Must list the same suffixes as the run calls above, or files stay behind in the temporary
    // directory.
    for (const char* suffix : {"_core.stl", "_cbore.igs", "_margin.igs", "_willemin.stl", "_coremodel.stl"})
        std::remove((folder + suffix).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    // The names carry no real_time suffix because these benchmarks don't call UseRealTime. They
    // must follow any change to the registrations.
    const int result = KTV::bench::runWithRatios(argc, argv,
                                                 {{"BM_AbutmentImageView/repeats:5",
                                                   "BM_VtkOffscreenJpeg/repeats:5",
                                                   1.2,
                                                   "<= 1.2 (within 1.2x of a bare VTK render and JPEG)",
                                                   {}},
                                                  {"BM_TitaniumCoreViewWrite/repeats:5",
                                                   "BM_VtkStlWriterOfTheSolid/repeats:5",
                                                   1.2,
                                                   "<= 1.2 (within 1.2x of vtkSTLWriter)",
                                                   {}}});
    // Runs after the benchmarks and only prints. The exit code comes from the ratios alone.
    printSolidRebuilds();
    return result;
}
