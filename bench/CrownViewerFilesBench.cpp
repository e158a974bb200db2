// The crown's viewer model and picture against bare VTK runs on the same poly data: the viewer
// model view (decimation at "0.75", the case frame, a binary STL) against vtkDecimatePro and
// vtkSTLWriter, and the image view against an off-screen render captured by
// vtkWindowToImageFilter and vtkJPEGWriter. The picture needs an X server (run under xvfb-run).

#include "PeerRatios.h"

#include "components/crowns/CementedCrownComp.h"
#include "design/solids/CementedCrownSolid.h"
#include "export/crown/cr/CRCrownImageView.h"
#include "export/crown/cr/CRCrownViewStlView.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "tools/fixtures/LsmTemplates.h"

#include <benchmark/benchmark.h>
#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkDecimatePro.h>
#include <vtkJPEGWriter.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSTLWriter.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>
#include <vtkTextActor.h>
#include <vtkWindowToImageFilter.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace
{

// A crown-sized sphere of about 200,000 triangles.
vtkSmartPointer<vtkPolyData> crownSurface()
{
    // Built on the first call and kept, so the solid, the decimation and the bare picture all
    // start from the same triangles.
    static const vtkSmartPointer<vtkPolyData> surface = []
    {
        auto source = vtkSmartPointer<vtkSphereSource>::New();
        source->SetRadius(5.0);
        // With both resolutions at 318 the sphere has 316 rings between its poles, which gives 2 x
        // 318 x 316 = 200,976 triangles.
        source->SetThetaResolution(318);
        source->SetPhiResolution(318);
        source->Update();
        auto data = vtkSmartPointer<vtkPolyData>::New();
        // The deep copy cuts the data loose from the sphere source, which goes away when this
        // lambda returns.
        data->DeepCopy(source->GetOutput());
        return data;
    }();
    return surface;
}

// A crown solid whose surface is the given poly data and whose update changes nothing.
class FixedSolid : public KTV::CementedCrownSolid
{
public:
    FixedSolid(int tooth, vtkSmartPointer<vtkPolyData> surface) : KTV::CementedCrownSolid(tooth, nullptr)
    {
        output = surface;
    }
    // Marks the solid valid without computing anything, so output stays the surface handed to the
    // constructor.
    int update() override
    {
        valid = true;
        return 0;
    }
    vtkSmartPointer<vtkPolyData> getPolyData() override { return output; }
};

class BenchCrown : public KTV::CementedCrownComp
{
public:
    BenchCrown() : KTV::CementedCrownComp("Crown", brandel::CaseId(5151), 14)
    {
        // The solid that the base constructor left in m_solid is freed before the pointer is
        // replaced, or it would leak.
        delete m_solid;
        m_solid = new FixedSolid(14, crownSurface());
    }
};

// The shape data, the viewer folder and the crown, made once.
struct Setup
{
    // The data folder variable is set before DataPaths is asked for the viewer folder, and the
    // crown is made last, once the templates and the config overrides are in place.
    Setup() : data("bench-crown-viewer")
    {
        KTV::fixtures::writeArchTemplates(data.acm());
        // The string may die with the constructor, because setenv keeps its own copy of the value.
        const std::string dataDir = (data.path() / "data").string();
        ::setenv("QUORVANE_DATA_DIR", dataDir.c_str(), 1);
        std::filesystem::create_directories(KTV::DataPaths::viewer());
        KTV::Config::overrideItem("Export", "ViewModelLOD", "0.75");
        KTV::Config::overrideItem("Export", "ViewModelCS", "Global");
        crown = std::make_unique<BenchCrown>();
    }
    std::string file(const std::string& name) const { return (data.path() / name).string(); }

    // Declared before the crown, so it is built first and destroyed last: the folder is still
    // there while the crown is torn down.
    KTV::fixtures::DataRoot data;
    std::unique_ptr<BenchCrown> crown;
};

Setup& setup()
{
    // The first benchmark to ask pays for the set-up; later ones get the same crown and folder.
    static Setup made;
    return made;
}

void BM_ViewerModelView(benchmark::State& state)
{
    // Fetched ahead of the loop, which keeps template writing and sphere building out of the
    // measured time.
    Setup& s = setup();
    for (auto _ : state)
    {
        // The view is built inside the loop, so its construction counts as part of the cost. It
        // gets a plain pointer, and Setup goes on owning the crown.
        KTV::CRCrownViewStlView view("CementRetainedCrownViewStlView", s.crown.get());
        view.exportName = "5151C-14a";
        if (!view.run("x.stl"))
            state.SkipWithError("the view failed");
    }
}
// Repetitions(5) adds "/repeats:5" to the benchmark's name, and main looks it up by that full
// name. Change the count here and there together.
BENCHMARK(BM_ViewerModelView)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_VtkDecimateAndStl(benchmark::State& state)
{
    Setup& s = setup();
    const std::string path = s.file("bare.stl");
    for (auto _ : state)
    {
        // A filter that has already run keeps its output while nothing changes, so a reused one
        // would decimate only in the first iteration. Hence a new pipeline each time.
        auto decimate = vtkSmartPointer<vtkDecimatePro>::New();
        decimate->SetInputData(crownSurface());
        // Asks for a quarter of the triangles to go: of 200,976 about 150,732 would stay. It is
        // the counterpart of the "0.75" set in Setup.
        decimate->SetTargetReduction(0.25);
        decimate->SetFeatureAngle(10.0);
        decimate->SplittingOn();
        decimate->SetSplitAngle(75.0);
        decimate->PreserveTopologyOn();
        decimate->BoundaryVertexDeletionOff();
        // VTK reads this as a fraction of the longest side of the bounding box. The sphere is
        // about 10 wide, so the limit is about 0.01, and it can stop the reduction before the
        // target is met.
        decimate->SetMaximumError(0.001);
        auto writer = vtkSmartPointer<vtkSTLWriter>::New();
        // Connected by port, so Write below pulls the decimation through and no separate Update is
        // needed.
        writer->SetInputConnection(decimate->GetOutputPort());
        writer->SetFileTypeToBinary();
        writer->SetFileName(path.c_str());
        writer->Write();
    }
}
BENCHMARK(BM_VtkDecimateAndStl)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_CrownImageView(benchmark::State& state)
{
    // Tested before the shared set-up and before a window is made, so a machine without a display
    // reports a skipped benchmark instead of failing inside VTK.
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("no X server (run under xvfb-run)");
        return;
    }
    Setup& s = setup();
    const std::string path = s.file("crown.jpg");
    for (auto _ : state)
    {
        KTV::CRCrownImageView view("CementRetainedCrownImageView", s.crown.get());
        if (!view.run(path))
            state.SkipWithError("the view failed");
        // As for the bare render: Xvfb wants a moment between display connections.
        state.PauseTiming();
        ::usleep(50000);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrownImageView)->Unit(benchmark::kMillisecond)->Repetitions(5);

// A bare off-screen picture of the poly data: window, capture and writer live as long as the
// picture, the renderer and its props as long as the window.
struct BarePicture
{
    // The members at the end of the struct are created by their initialisers before this body
    // runs, so it only has to fill and connect them.
    explicit BarePicture(vtkPolyData* surface)
    {
        data->DeepCopy(surface);
        auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        mapper->SetInputData(data);
        auto actor = vtkSmartPointer<vtkActor>::New();
        actor->SetMapper(mapper);
        auto camera = vtkSmartPointer<vtkCamera>::New();
        // A new VTK camera looks at the origin, where the sphere is centred, so this views it
        // along the x axis from the negative side.
        camera->SetPosition(-30.0, 0.0, 0.0);
        camera->SetViewUp(0.0, -1.0, 0.0);
        camera->ParallelProjectionOn();
        // The scale is half the height of the view in world units. 12 units over 1200 pixels make
        // 100 pixels a unit, so the sphere of diameter 10 covers about 1000.
        camera->SetParallelScale(6.0);
        auto renderer = vtkSmartPointer<vtkRenderer>::New();
        window->AddRenderer(renderer);
        renderer->AddActor(actor);
        auto caption = vtkSmartPointer<vtkTextActor>::New();
        caption->SetInput("FACIAL SIDE");
        caption->SetDisplayPosition(1100, 585);
        renderer->AddActor(caption);
        renderer->SetActiveCamera(camera);
        renderer->SetBackground(1.0, 1.0, 1.0);
        window->SetSize(1200, 1200);
        window->SetPosition(0, 0);
        // Must come before the first Render, which is what creates the window.
        window->SetOffScreenRendering(1);
        window->Render();
        capture->SetInput(window);
        writer->SetInputConnection(capture->GetOutputPort(0));
    }
    // Members are destroyed from the last to the first, so the writer and the capture let go of
    // the window before it is released.
    vtkSmartPointer<vtkPolyData> data = vtkSmartPointer<vtkPolyData>::New();
    vtkSmartPointer<vtkRenderWindow> window = vtkSmartPointer<vtkRenderWindow>::New();
    vtkSmartPointer<vtkWindowToImageFilter> capture = vtkSmartPointer<vtkWindowToImageFilter>::New();
    vtkSmartPointer<vtkJPEGWriter> writer = vtkSmartPointer<vtkJPEGWriter>::New();
};

void BM_VtkOffScreenJpeg(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("no X server (run under xvfb-run)");
        return;
    }
    Setup& s = setup();
    const std::string path = s.file("bare.jpg");
    for (auto _ : state)
    {
        BarePicture picture(crownSurface());
        picture.writer->SetQuality(70);
        picture.writer->ProgressiveOn();
        // Nothing is written until Write, which pulls the image from the capture filter, so
        // quality and name have to be set by then.
        picture.writer->SetFileName(path.c_str());
        picture.writer->Write();
        // Xvfb refuses a display connection opened right after the last one closed.
        state.PauseTiming();
        ::usleep(50000);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VtkOffScreenJpeg)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    // Each entry names the measured benchmark, its peer and the highest ratio allowed: at 1.1, a
    // bare run of 100 ms leaves the view 110 ms. The limit is repeated in the text, so keep both
    // in step.
    return KTV::bench::runWithRatios(argc, argv,
                                     {{"BM_ViewerModelView/repeats:5",
                                       "BM_VtkDecimateAndStl/repeats:5",
                                       1.1,
                                       "<= 1.1 (within 1.1x of vtkDecimatePro and vtkSTLWriter)",
                                       {}},
                                      {"BM_CrownImageView/repeats:5",
                                       "BM_VtkOffScreenJpeg/repeats:5",
                                       1.2,
                                       "<= 1.2 (within 1.2x of a bare off-screen render to JPEG)",
                                       {}}});
}
