// The generated 28-tooth case opened through the product's case editor with its main scene built on
// an 800 x 600 widget: one frame after a camera turn and one pick at the pixel of tooth 8's crown,
// against a bare VTK pipeline drawing and picking the same polydata with the same properties,
// transforms and camera in a second widget of that size. The frames agree (thresholded image
// difference with one-pixel shifts allowed) and both picks hit the same crown polydata before timing
// (the bare picker choosing among the copies of the scene's pickable props).
// Also the heat-map refill of a 50k-point crown's view against a memcpy of its distances into a
// bare array plus a bare build of the same colour table: the scalars and the colours agree first,
// and the view's scalar array keeps its storage across refills.
// Run under an X server (xvfb-run).
#include "bench/BenchCaseFolder.h"
#include "bench/PeerRatios.h"

#include "components/crowns/AnteriorComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/caseeditor/tests/GeneratedCaseFolder.h"
#include "editor/scene/QuorvaneMainSceneBuilder.h"
#include "editor/scene/QuorvaneSceneManager.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/crown/CrownComponentView.h"
#include "editor/scene/views/ActorComponentView.h"
#include "services/Config.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <log4cxx/logger.h>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkAssemblyNode.h>
#include <vtkAssemblyPath.h>
#include <vtkCamera.h>
#include <vtkColorTransferFunction.h>
#include <vtkDoubleArray.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkImageData.h>
#include <vtkImageDifference.h>
#include <vtkImageExtractComponents.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkPropPicker.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>
#include <vtkWindowToImageFilter.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int sceneCaseNumber = 4712;
constexpr int heatCaseNumber = 4713;
// Largest thresholded error of two frames that still agree (the scene pictures' allowance).
constexpr double frameAllowance = 10.0;

// On the X server (Qt's offscreen platform draws no VTK view), with VTK's surface format.
QApplication& sceneApplication()
{
    static int argc = 3;
    static char name[] = "bench_case_scene", option[] = "-platform", platform[] = "xcb";
    static char* argv[] = {name, option, platform, nullptr};
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    static QApplication application(argc, argv);
    return application;
}

// Runs the events until the widget's window is exposed; false after ten seconds.
bool exposed(QWidget& widget)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed()))
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

vtkSmartPointer<vtkImageData> frameOf(vtkRenderWindow* window)
{
    vtkNew<vtkWindowToImageFilter> grab;
    grab->SetInput(window);
    grab->ReadFrontBufferOff();
    grab->Update();
    vtkNew<vtkImageExtractComponents> rgb;
    rgb->SetInputConnection(grab->GetOutputPort());
    rgb->SetComponents(0, 1, 2);
    rgb->Update();
    auto image = vtkSmartPointer<vtkImageData>::New();
    image->DeepCopy(rgb->GetOutput());
    return image;
}

// The case opened once for the process, its main scene on one widget and the bare copy on another.
struct CaseScene
{
    std::filesystem::path folder;
    brandel::CommandManager bus{"commandManager"};
    std::unique_ptr<KTV::test::ProductCaseEditor> editor;
    std::unique_ptr<QVTKOpenGLNativeWidget> ourWidget;
    std::unique_ptr<QVTKOpenGLNativeWidget> peerWidget;
    std::unique_ptr<brandel::QuorvaneSceneManager> ownScene;
    brandel::SceneManager* scene = nullptr;
    vtkSmartPointer<vtkRenderer> peerRenderer;
    // The bare actor of each of the scene's actors.
    std::map<vtkProp*, vtkProp*> ourOfPeer;
    std::map<vtkProp*, vtkProp*> peerOfOur;
    // The copies of the scene's pickable views' props: the bare picker chooses among the same.
    vtkSmartPointer<vtkPropCollection> peerPickable = vtkSmartPointer<vtkPropCollection>::New();
    vtkProp* crownActor = nullptr;
    double pixel[2] = {0, 0};
    std::string failure;
    double turnSign = -1.0;
    // The crown both picks hit (the generated units share one place: the front crown of the stack).
    std::string pickedCrown;

    CaseScene()
    {
        sceneApplication();
        folder = KTV::bench::makeBenchCaseFolder("case-scene");
        KTV::test::useGeneratedCaseFolder(folder.string(),
                                          {sceneCaseNumber, KTV::bench::twentyEightTeeth(), ""},
                                          KTV_SHIPPED_DEFAULTS, KTV_CATALOGUE_FIXTURES);
        editor = std::make_unique<KTV::test::ProductCaseEditor>("Editor");
        brandel::OpenCaseCommand open(sceneCaseNumber);
        bus.send(open, "Editor");
        if (!editor->getCaseModel())
        {
            failure = "the case did not open";
            return;
        }
        ourWidget = std::make_unique<QVTKOpenGLNativeWidget>();
        peerWidget = std::make_unique<QVTKOpenGLNativeWidget>();
        for (QVTKOpenGLNativeWidget* widget : {ourWidget.get(), peerWidget.get()})
        {
            widget->resize(800, 600);
            widget->show();
            if (!exposed(*widget))
            {
                failure = "no X server shows the widgets";
                return;
            }
        }
        // The product's scene manager (its selections answer the views' focus questions).
        ownScene =
            std::make_unique<brandel::QuorvaneSceneManager>("MainSceneManager", ourWidget.get(), nullptr);
        scene = ownScene.get();
        brandel::QuorvaneMainSceneBuilder(editor.get(), scene, false).build();
        scene->updateComponentViews(nullptr);
        vtkRenderer* renderer = scene->getRenderer();
        scene->render(false);
        copyScene(renderer);
        findCrownPixel(renderer);
    }
    // Every polygonal actor of the scene again: its polydata in a new mapper, a copy of its
    // property, its transform; the same camera and background.
    void copyScene(vtkRenderer* renderer)
    {
        peerRenderer = vtkSmartPointer<vtkRenderer>::New();
        peerWidget->renderWindow()->AddRenderer(peerRenderer);
        peerRenderer->SetBackground(renderer->GetBackground());
        peerRenderer->SetBackground2(renderer->GetBackground2());
        peerRenderer->SetGradientBackground(renderer->GetGradientBackground());
        // Each drawn part with its whole matrix (assemblies included) as the copy's user matrix.
        vtkPropCollection* props = renderer->GetViewProps();
        props->InitTraversal();
        while (vtkProp* prop = props->GetNextProp())
        {
            prop->InitPathTraversal();
            while (vtkAssemblyPath* path = prop->GetNextPath())
            {
                auto* actor = vtkActor::SafeDownCast(path->GetLastNode()->GetViewProp());
                auto* mapper = actor ? vtkPolyDataMapper::SafeDownCast(actor->GetMapper()) : nullptr;
                if (!mapper || !mapper->GetInput())
                    continue;
                vtkNew<vtkPolyDataMapper> bare;
                bare->SetInputData(mapper->GetInput());
                bare->SetScalarVisibility(mapper->GetScalarVisibility());
                bare->SetScalarMode(mapper->GetScalarMode());
                if (mapper->GetLookupTable())
                    bare->SetLookupTable(mapper->GetLookupTable());
                bare->SetScalarRange(mapper->GetScalarRange());
                auto copy = vtkSmartPointer<vtkActor>::New();
                copy->SetMapper(bare);
                copy->GetProperty()->DeepCopy(actor->GetProperty());
                if (vtkProperty* back = actor->GetBackfaceProperty())
                {
                    vtkNew<vtkProperty> backCopy;
                    backCopy->DeepCopy(back);
                    copy->SetBackfaceProperty(backCopy);
                }
                vtkNew<vtkMatrix4x4> matrix;
                matrix->DeepCopy(path->GetLastNode()->GetMatrix());
                copy->SetUserMatrix(matrix);
                copy->SetVisibility(actor->GetVisibility() && prop->GetVisibility());
                copy->SetPickable(actor->GetPickable() && prop->GetPickable());
                peerRenderer->AddActor(copy);
                ourOfPeer[copy] = actor;
                peerOfOur[actor] = copy;
            }
        }
        peerRenderer->GetActiveCamera()->DeepCopy(renderer->GetActiveCamera());
        peerRenderer->ResetCameraClippingRange();
        peerWidget->renderWindow()->Render();
    }

    // Both cameras on tooth 8's crown, and the display position of its centre.
    void findCrownPixel(vtkRenderer* renderer)
    {
        auto* crown = dynamic_cast<brandel::ActorComponentView*>(scene->getComponentView("CrownView#8"));
        if (!crown || !crown->getProp())
        {
            failure = "no crown view for tooth 8";
            return;
        }
        crownActor = crown->getProp();
        for (const auto& [view, priority] : scene->getPickableViews())
        {
            auto found = peerOfOur.find(view->getProp());
            if (found != peerOfOur.end())
                peerPickable->AddItem(found->second);
        }
        auto copy = peerOfOur.find(crownActor);
        if (copy == peerOfOur.end())
        {
            failure = "tooth 8's crown is not drawn";
            return;
        }
        // Both cameras framing the crown where the scene puts it, seen from the occlusal side.
        double b[6];
        std::copy_n(copy->second->GetBounds(), 6, b);
        vtkCamera* camera = renderer->GetActiveCamera();
        const double centre[3] = {(b[0] + b[1]) / 2, (b[2] + b[3]) / 2, (b[4] + b[5]) / 2};
        camera->SetFocalPoint(centre);
        camera->SetPosition(centre[0], centre[1] + 100.0, centre[2]);
        camera->SetViewUp(0, 0, -1);
        renderer->ResetCamera(b);
        camera->Zoom(0.25);
        renderer->ResetCameraClippingRange();
        peerRenderer->GetActiveCamera()->DeepCopy(camera);
        peerRenderer->ResetCameraClippingRange();
        renderer->SetWorldPoint(centre[0], centre[1], centre[2], 1.0);
        renderer->WorldToDisplay();
        pixel[0] = renderer->GetDisplayPoint()[0];
        pixel[1] = renderer->GetDisplayPoint()[1];
    }

    // A turn of both cameras by the same step, back and forth so that the crown stays in view.
    void turn(double degrees)
    {
        turnSign = -turnSign;
        scene->getRenderer()->GetActiveCamera()->Azimuth(turnSign * degrees);
        peerRenderer->GetActiveCamera()->Azimuth(turnSign * degrees);
        scene->getRenderer()->ResetCameraClippingRange();
        peerRenderer->ResetCameraClippingRange();
    }
};

// Never deleted: the case's teardown after the scene's frames and picks corrupts the heap (seen in
// a crown's octree); only the folder is removed at the end.
CaseScene* openedScene = nullptr;

CaseScene& caseScene()
{
    if (!openedScene)
        openedScene = new CaseScene;
    return *openedScene;
}

vtkProp* ourPickedProp(CaseScene& s)
{
    brandel::ActorComponentView* view = s.scene->pick(int(s.pixel[0]), int(s.pixel[1]), false);
    return view ? view->getProp() : nullptr;
}

vtkProp* peerPickedProp(CaseScene& s, vtkPropPicker* picker)
{
    if (!picker->PickProp(s.pixel[0], s.pixel[1], s.peerRenderer, s.peerPickable))
        return nullptr;
    auto found = s.ourOfPeer.find(picker->GetViewProp());
    return found == s.ourOfPeer.end() ? nullptr : found->second;
}

// Empty when both frames agree and both picks hit tooth 8's crown; else what differs.
std::string checkAnswers(CaseScene& s)
{
    if (!s.failure.empty())
        return s.failure;
    s.scene->render(false);
    s.peerWidget->renderWindow()->Render();
    vtkNew<vtkImageDifference> difference;
    difference->SetInputData(frameOf(s.ourWidget->renderWindow()));
    difference->SetImageData(frameOf(s.peerWidget->renderWindow()));
    difference->SetThreshold(16);
    difference->AllowShiftOn();
    difference->AveragingOn();
    difference->Update();
    if (difference->GetThresholdedError() > frameAllowance)
        return "the frames differ (error " + std::to_string(difference->GetThresholdedError()) + ")";
    brandel::ActorComponentView* view = s.scene->pick(int(s.pixel[0]), int(s.pixel[1]), false);
    if (!view || view->getName().rfind("CrownView#", 0) != 0)
        return "the scene's pick hit no crown";
    vtkNew<vtkPropPicker> picker;
    if (peerPickedProp(s, picker) != view->getProp())
        return "the bare pick hit another polydata than " + view->getName();
    s.pickedCrown = view->getName();
    return "";
}

bool answersAgree(benchmark::State& state)
{
    static const std::string problem = checkAnswers(caseScene());
    if (!problem.empty())
        state.SkipWithError(problem.c_str());
    return problem.empty();
}

void BM_SceneFrame(benchmark::State& state)
{
    if (!answersAgree(state))
        return;
    CaseScene& s = caseScene();
    for (auto _ : state)
    {
        state.PauseTiming();
        s.turn(0.5);
        state.ResumeTiming();
        s.scene->render(false);
    }
    state.counters["actors"] = double(s.ourOfPeer.size());
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BareVtkFrame(benchmark::State& state)
{
    if (!answersAgree(state))
        return;
    CaseScene& s = caseScene();
    for (auto _ : state)
    {
        state.PauseTiming();
        s.turn(0.5);
        state.ResumeTiming();
        s.peerWidget->renderWindow()->Render();
    }
}
BENCHMARK(BM_BareVtkFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ScenePick(benchmark::State& state)
{
    if (!answersAgree(state))
        return;
    CaseScene& s = caseScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(ourPickedProp(s));
    state.SetLabel(s.pickedCrown);
}
BENCHMARK(BM_ScenePick)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BareVtkPropPick(benchmark::State& state)
{
    if (!answersAgree(state))
        return;
    CaseScene& s = caseScene();
    vtkNew<vtkPropPicker> picker;
    for (auto _ : state)
        benchmark::DoNotOptimize(peerPickedProp(s, picker));
}
BENCHMARK(BM_BareVtkPropPick)->Unit(benchmark::kMillisecond)->Repetitions(5);

// An anterior crown whose output is a fixed surface.
class FixedSurfaceCrown : public KTV::AnteriorComp
{
public:
    explicit FixedSurfaceCrown(vtkSmartPointer<vtkPolyData> surface)
        : AnteriorComp("Crown", brandel::CaseId(heatCaseNumber), 8), m_surface(std::move(surface))
    {
    }
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }

private:
    vtkSmartPointer<vtkPolyData> m_surface;
};

// The "CrownUi" thresholds as the settings hold them.
struct HeatThresholds
{
    double red, yellow, green, cyan, blue, navy;
};

HeatThresholds shippedThresholds()
{
    return {
        KTV::Config::getDouble("CrownUi", "HeatMapRed"),   KTV::Config::getDouble("CrownUi", "HeatMapYellow"),
        KTV::Config::getDouble("CrownUi", "HeatMapGreen"), KTV::Config::getDouble("CrownUi", "HeatMapCyan"),
        KTV::Config::getDouble("CrownUi", "HeatMapBlue"),  KTV::Config::getDouble("CrownUi", "HeatMapNavy")};
}

// The gradient map written out with bare VTK: red to yellow, green, cyan, blue and navy in ten steps
// each, then navy darkening into the crown's colour.
vtkSmartPointer<vtkColorTransferFunction> bareGradientTable(const HeatThresholds& h, const double base[3])
{
    auto table = vtkSmartPointer<vtkColorTransferFunction>::New();
    for (int i = 0; i < 10; ++i)
    {
        const double t = i / 10.0;
        table->AddRGBPoint(h.red + (h.yellow - h.red) * t, 1, t, 0);
        table->AddRGBPoint(h.yellow + (h.green - h.yellow) * t, 1 - t, 1, 0);
        table->AddRGBPoint(h.green + (h.cyan - h.green) * t, 0, 1, t);
        table->AddRGBPoint(h.cyan + (h.blue - h.cyan) * t, 0, 1 - t, 1);
        table->AddRGBPoint(h.blue + (h.navy - h.blue) * t, 0, 0, 1 - 0.05 * i);
    }
    for (int i = 0; i <= 10; ++i)
    {
        const double t = i / 10.0;
        table->AddRGBPoint(h.navy + (h.navy - h.blue) * t, base[0] * t, base[1] * t,
                           0.5 + (base[2] - 0.5) * t);
    }
    return table;
}

// Tooth 8's crown of 50,002 points in its view, the active tooth with the heat map on, and one
// distance a point spread over the map's range.
struct HeatMapCrown
{
    std::unique_ptr<KTV::ToothUnitComp> unit;
    KTV::CrownComp* crown = nullptr;
    vtkSmartPointer<vtkPolyData> surface;
    std::unique_ptr<brandel::CrownComponentView> view;
    std::vector<double> distances;
    HeatThresholds thresholds{};
    double base[3] = {0, 0, 0};
    // The bare side's array, sized once.
    vtkNew<vtkDoubleArray> bareArray;
    std::string failure;

    HeatMapCrown()
    {
        vtkNew<vtkSphereSource> sphere;
        sphere->SetRadius(4.0);
        sphere->SetThetaResolution(250);
        sphere->SetPhiResolution(202);
        sphere->Update();
        surface = sphere->GetOutput();
        unit = std::make_unique<KTV::ToothUnitComp>("ToothUnit", brandel::CaseId(heatCaseNumber), 8);
        crown = new FixedSurfaceCrown(surface);
        unit->addChild(crown);
        crown->setModel(new KTV::LSMCrown(8, 2, 0, true));
        view = std::make_unique<brandel::CrownComponentView>(crown, "CrownView#8");
        const auto points = std::size_t(surface->GetNumberOfPoints());
        distances.resize(points);
        for (std::size_t i = 0; i < points; ++i)
            distances[i] = -0.2 + 0.5 * double((i * 7919) % 1000) / 1000.0;
        thresholds = shippedThresholds();
        vtkActor::SafeDownCast(view->getProp())->GetProperty()->GetDiffuseColor(base);
        bareArray->SetNumberOfTuples(vtkIdType(points));
    }
    // The solver's fresh distances, then the view's refill.
    void hand() const
    {
        crown->setDistanceMap(distances);
        crown->setDistanceMapValid(true);
    }
    void refill() const { view->updateColorMap(); }
    vtkDataArray* scalars() const { return surface->GetPointData()->GetScalars(); }
    vtkColorTransferFunction* table() const
    {
        return vtkColorTransferFunction::SafeDownCast(
            vtkActor::SafeDownCast(view->getProp())->GetMapper()->GetLookupTable());
    }
    // The bare side: the distances copied into a sized array, and the table built.
    vtkSmartPointer<vtkColorTransferFunction> bareRefill()
    {
        std::memcpy(bareArray->GetPointer(0), distances.data(), distances.size() * sizeof(double));
        bareArray->Modified();
        return bareGradientTable(thresholds, base);
    }
};

// The heat map's switches for the view's tooth while a benchmark runs.
struct HeatMapShown
{
    int tooth = KTV::activeToothNumber.load();
    bool shown = KTV::crownHeatMapShown.load();
    HeatMapShown()
    {
        KTV::activeToothNumber = 8;
        KTV::crownHeatMapShown = true;
    }
    ~HeatMapShown()
    {
        KTV::activeToothNumber = tooth;
        KTV::crownHeatMapShown = shown;
    }
};

HeatMapCrown& heatMapCrown()
{
    // The settings come with the generated case's folder.
    caseScene();
    static HeatMapCrown crown;
    return crown;
}

// Empty when two refills leave the distances as the view's scalars in one unmoved array and the
// view's colours are the bare table's; else what differs.
std::string checkHeatMap(HeatMapCrown& h)
{
    if (KTV::Config::getString("CrownUi", "HeatMapScheme") != "Skerv")
        return "the settings choose another heat map than the gradient";
    const HeatMapShown shown;
    h.hand();
    h.refill();
    vtkDataArray* first = h.scalars();
    if (!first || std::string(first->GetName() ? first->GetName() : "") != "ColorMap")
        return "the refill made no ColorMap scalars";
    const void* storage = first->GetVoidPointer(0);
    h.hand();
    h.refill();
    if (h.scalars() != first || first->GetVoidPointer(0) != storage)
        return "the second refill moved the scalars";
    if (first->GetNumberOfTuples() != vtkIdType(h.distances.size()))
        return "the scalars have another length than the points";
    for (std::size_t i = 0; i < h.distances.size(); ++i)
        if (first->GetComponent(vtkIdType(i), 0) != h.distances[i])
            return "the scalar of point " + std::to_string(i) + " is not its distance";
    vtkColorTransferFunction* ours = h.table();
    if (!ours)
        return "the view shows no colour table";
    vtkSmartPointer<vtkColorTransferFunction> bare = h.bareRefill();
    for (int i = 0; i <= 1000; ++i)
    {
        const double value = -0.3 + 0.7 * i / 1000.0;
        double a[3], b[3];
        ours->GetColor(value, a);
        bare->GetColor(value, b);
        for (int c = 0; c < 3; ++c)
            if (std::abs(a[c] - b[c]) > 1e-12)
                return "the colours differ at " + std::to_string(value);
    }
    return "";
}

bool heatMapAgrees(benchmark::State& state)
{
    static const std::string problem = checkHeatMap(heatMapCrown());
    if (!problem.empty())
        state.SkipWithError(problem.c_str());
    return problem.empty();
}

void BM_CrownHeatMapRefill(benchmark::State& state)
{
    if (!heatMapAgrees(state))
        return;
    HeatMapCrown& h = heatMapCrown();
    const HeatMapShown shown;
    vtkDataArray* array = h.scalars();
    const void* storage = array->GetVoidPointer(0);
    for (auto _ : state)
    {
        state.PauseTiming();
        h.hand();
        state.ResumeTiming();
        h.refill();
    }
    if (h.scalars() != array || array->GetVoidPointer(0) != storage)
        state.SkipWithError("a refill moved the scalars");
    state.counters["points"] = double(h.distances.size());
}
BENCHMARK(BM_CrownHeatMapRefill)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_MemcpyAndBareTable(benchmark::State& state)
{
    if (!heatMapAgrees(state))
        return;
    HeatMapCrown& h = heatMapCrown();
    for (auto _ : state)
    {
        // The same pause as the refill's, so both carry its cost.
        state.PauseTiming();
        state.ResumeTiming();
        benchmark::DoNotOptimize(h.bareRefill());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyAndBareTable)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getWarn());
    const int result = KTV::bench::runWithRatios(
        argc, argv,
        {{"BM_SceneFrame/repeats:5", "BM_BareVtkFrame/repeats:5", 1.2, "frame <= 1.2 x bare VTK", nullptr},
         {"BM_ScenePick/repeats:5", "BM_BareVtkPropPick/repeats:5", 1.5, "pick <= 1.5 x vtkPropPicker",
          nullptr},
         {"BM_CrownHeatMapRefill/repeats:5", "BM_MemcpyAndBareTable/repeats:5", 2.0,
          "heat-map refill <= 2 x memcpy + bare table", nullptr}});
    if (openedScene)
    {
        std::error_code ignored;
        std::filesystem::remove_all(openedScene->folder, ignored);
    }
    std::fflush(stdout);
    // Skips the static teardown of the editor's singletons, which outlive the leaked case.
    std::_Exit(result);
}
