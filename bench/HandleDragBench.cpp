// One drag step of a handle widget against the same move on a bare VTK handle widget, the stop
// latency of the design solver in a long pass, and a camera turn with 150 fading handles against
// VTK dispatching it to 150 empty observers. Run under an X server (xvfb-run).
#include "PeerRatios.h"

#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "editor/3DWidgets/HandleKind.h"
#include "editor/3DWidgets/HandleWidget.h"
#include "editor/base/CaseId.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/model/Component.h"
#include "editor/scene/QuorvaneSceneManager.h"
#include "services/Config.h"
#include "services/Thread.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkAutoInit.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkHandleWidget.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolygonalHandleRepresentation3D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Registers VTK's OpenGL classes and default interactor style with its object factories. Without
// these the abstract rendering classes have no implementation to create.
VTK_MODULE_INIT(vtkRenderingOpenGL2);
VTK_MODULE_INIT(vtkInteractionStyle);

namespace
{

// The least a Component needs to be instantiated: a fixed id and empty geometry, so that no model
// work enters the timings.
class BenchPart : public brandel::Component
{
public:
    explicit BenchPart(Component* parent) : Component(parent, "Part", brandel::CaseId(1), 0) {}
    int getId() const override { return 1; }
    vtkSmartPointer<vtkPolyData> getOutput() override { return vtkSmartPointer<vtkPolyData>::New(); }
};

// A sphere handle at the origin that applies the dragged coordinate; drags need no held button.
class BenchHandle : public brandel::HandleWidget
{
public:
    BenchHandle(brandel::Component* component, const std::string& name) : HandleWidget(component, name)
    {
        m_buttonMask = 0;
    }
    // Stores the value instead of changing a model. BM_OurDragStep later takes a remaining 0.0 as
    // proof that no drag arrived.
    void applyValue(double value) override { applied = value; }
    void getHandlePosition(double p[3]) override { p[0] = p[1] = p[2] = 0.0; }
    void computeValues(const double p[3], int axis, int, int& id, std::vector<int>& ids,
                       std::vector<double>& values) override
    {
        // Appends one id and one value together, so the two lists stay the same length. The value
        // is the point's coordinate along the axis: p = (0.3, 0, 0) with axis 0 gives 0.3.
        ids.push_back(id);
        values.push_back(p[axis]);
    }
    void getLineEnds(double[4], double[4]) override {}
    void getLocalHandlePosition(double p[3]) override { getHandlePosition(p); }
    void defineHandles() override {}
    // The slot is used as an index unchecked, so it must be non-negative and within m_fadeRule.
    void fade(int slot) { m_fadeRule[static_cast<std::size_t>(slot)] = {30.0, 0.2}; }
    double applied = 0.0;
};

QApplication& application()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does; locals
    // of the lambda would dangle.
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = []
    {
        // The default surface format has to be in place before the application and its first
        // OpenGL widget are created.
        QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

// Standard output to /dev/null while alive: each drag step writes two lines.
struct QuietStdout
{
    QuietStdout()
    {
        // Text already buffered belongs to the real output, so it is written out before the
        // descriptor is redirected.
        std::fflush(stdout);
        saved = ::dup(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietStdout()
    {
        // Flushed while descriptor 1 still points to /dev/null; otherwise the buffered drag output
        // would appear once the real output is restored.
        std::fflush(stdout);
        ::dup2(saved, 1);
        ::close(saved);
    }
    int saved;
};

// A shown 400 x 300 widget with the product scene, the parallel camera down -z, 30 pixels a unit.
struct DragScene
{
    DragScene()
    {
        widget.setFixedSize(400, 300);
        widget.show();
        // Lets Qt handle the show and resize events before the scene is attached and rendered.
        QApplication::processEvents();
        scene = std::make_unique<brandel::QuorvaneSceneManager>("BenchScene", &widget, nullptr);
        vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
        camera->ParallelProjectionOn();
        camera->SetPosition(0, 0, 50);
        camera->SetFocalPoint(0, 0, 0);
        camera->SetViewUp(0, 1, 0);
        // The parallel scale is half the view height in world units, so 300 pixels span 10 units.
        // The origin falls on pixel (200, 150).
        camera->SetParallelScale(5);
        scene->render(true);
    }
    ~DragScene()
    {
        // The scene goes first, while the widget and the bus it was created alongside still exist;
        // then the current-bus pointer is cleared before the bus member is destroyed.
        scene.reset();
        brandel::CommandManager::setCurrent(nullptr);
    }
    void event(unsigned long id, int x, int y)
    {
        // Observers read the position from the interactor, so it must be set before the event is
        // invoked.
        widget.interactor()->SetEventInformation(x, y, 0, 0);
        widget.interactor()->InvokeEvent(id);
    }
    // Press on the handle at the centre, then moves back and forth between two points right of it.
    template <class Step> void drag(benchmark::State& state, Step&& step)
    {
        // Starts in a corner, away from the handle, so that the next move enters it and the press
        // finds it under the pointer. All of this happens before timing starts.
        event(vtkCommand::MouseMoveEvent, 3, 3);
        event(vtkCommand::MouseMoveEvent, 200, 150);
        event(vtkCommand::LeftButtonPressEvent, 200, 150);
        int k = 0;
        {
            QuietStdout quiet;
            for (auto _ : state)
            {
                // Alternates between x = 209 and 210, which is 0.3 and about 0.333 units from the
                // centre, so consecutive events differ in position.
                event(vtkCommand::MouseMoveEvent, 200 + 9 + (k & 1), 150);
                step();
                ++k;
            }
        }
        event(vtkCommand::LeftButtonReleaseEvent, 210, 150);
    }

    // Members are built in this order and destroyed in reverse. The application must come first
    // because a QWidget cannot be constructed without one.
    QApplication& app{application()};
    brandel::CommandManager bus{"commandManager"};
    QVTKOpenGLNativeWidget widget;
    BenchPart root{nullptr};
    std::unique_ptr<brandel::QuorvaneSceneManager> scene;
};

void BM_OurDragStep(benchmark::State& state)
{
    KTV::globalSolverRunning = false;
    KTV::CSolver solver(false);
    KTV::globalSolver = &solver;
    {
        // The inner block destroys the scene while the solver behind globalSolver is still alive;
        // the pointer is cleared afterwards, before the solver itself goes out of scope.
        DragScene s;
        auto* handle = new BenchHandle(new BenchPart(&s.root), "Handle#0");
        s.scene->addComponentView(handle, nullptr);
        handle->configure(brandel::Sphere, nullptr, brandel::Color(1, 0, 0, 1, "Color"),
                          brandel::Color(0, 1, 0, 1, "Color"), 0.5, 2.0, false);
        handle->addHandle({0, 0, 1});
        handle->addHandle({1, 1, 1});
        s.drag(state, [] {});
        // Guards against timing moves that missed the handle: the run is then reported as an error
        // instead of a fast result.
        if (handle->applied == 0.0)
            state.SkipWithError("the drag applied nothing");
    }
    KTV::globalSolver = nullptr;
}
BENCHMARK(BM_OurDragStep)->Unit(benchmark::kMicrosecond);

void BM_VtkHandleDragStep(benchmark::State& state)
{
    DragScene s;
    vtkNew<vtkSphereSource> sphere;
    sphere->SetRadius(0.5);
    sphere->SetThetaResolution(10);
    sphere->SetPhiResolution(10);
    // The sphere has no points until the filter runs, and its output is handed over directly below
    // rather than through a pipeline connection.
    sphere->Update();
    vtkNew<vtkPolygonalHandleRepresentation3D> representation;
    representation->SetHandle(sphere->GetOutput());
    double origin[3] = {0, 0, 0};
    representation->SetWorldPosition(origin);
    vtkNew<vtkHandleWidget> widget;
    // The interactor and representation are set before EnabledOn, which needs them to hook up
    // events. A radius of 0.5 covers 15 pixels, so the press at the centre hits the sphere.
    widget->SetInteractor(s.widget.interactor());
    widget->SetCurrentRenderer(s.scene->getRenderer());
    widget->SetRepresentation(representation);
    widget->EnabledOn();
    int steps = 0;
    vtkNew<vtkCallbackCommand> observer;
    // The callback is a plain function pointer and can capture nothing, so the counter reaches it
    // as client data.
    observer->SetClientData(&steps);
    observer->SetCallback([](vtkObject*, unsigned long, void* data, void*) { ++*static_cast<int*>(data); });
    widget->AddObserver(vtkCommand::InteractionEvent, observer);
    s.drag(state, [] {});
    if (steps == 0)
        state.SkipWithError("the drag moved nothing");
    widget->EnabledOff();
}
BENCHMARK(BM_VtkHandleDragStep)->Unit(benchmark::kMicrosecond);

// A rule that holds its pass for 500 ms unless interrupted.
class LongRule : public KTV::Constraint
{
public:
    LongRule() : Constraint("LongRule") {}
    void init(brandel::Component* component, brandel::Component*) override { m_component = component; }
    // Matches by pointer, so the rule applies to the one component given to init.
    bool isFor(brandel::Component* component) override { return component == m_component; }
    void solve() override { KTV::sleepSeconds(0.5); }

private:
    brandel::Component* m_component = nullptr;
};

void BM_StopOfA500msPass(benchmark::State& state)
{
    // Set before the solver is constructed, so it is in effect for both construction and start().
    KTV::Config::overrideItem("Multithreading", "Enable", "yes");
    BenchPart part(nullptr);
    KTV::CSolver solver(false);
    solver.addUnchecked(&part, nullptr, std::make_unique<LongRule>());
    for (auto _ : state)
    {
        state.PauseTiming();
        solver.start();
        // Gives the pass time to reach the rule's sleep. Starting and waiting are untimed; a stop
        // that had to sit out the pass would show close to 500 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        state.ResumeTiming();
        solver.stop();
    }
}
// Waiting uses little processor time, so wall-clock time is measured. The fixed count limits the
// untimed waits, and both settings become part of the name used in main.
BENCHMARK(BM_StopOfA500msPass)->Unit(benchmark::kMicrosecond)->Iterations(50)->UseRealTime();

// The target of the stop: 1 ms.
void BM_OneMillisecond(benchmark::State& state)
{
    // Does no work but reports 0.001 s per iteration, which makes a ratio against it read directly
    // as milliseconds.
    for (auto _ : state)
        state.SetIterationTime(0.001);
}
BENCHMARK(BM_OneMillisecond)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(10);

void BM_OurCameraTurnWith150FadingHandles(benchmark::State& state)
{
    DragScene s;
    for (int i = 0; i < 150; ++i)
    {
        auto* handle = new BenchHandle(new BenchPart(&s.root), "Handle#" + std::to_string(i));
        s.scene->addComponentView(handle, nullptr);
        handle->configure(brandel::Sphere, nullptr, brandel::Color(1, 0, 0, 1, "Color"),
                          brandel::Color(0, 1, 0, 1, "Color"), 0.5, 2.0, false);
        handle->addHandle({0, i % 3, 1});
        handle->fade(5);
    }
    vtkCamera* camera = s.scene->getRenderer()->GetActiveCamera();
    // Small turns back and forth: no handle changes between shown and hidden.
    int k = 0;
    for (auto _ : state)
    {
        // The camera stays 50 units from the origin and alternates between about (14.78, 0, 47.77)
        // and (15.25, 0, 47.62). The position must change each time, since VTK raises no modified
        // event for an unchanged one. Nothing is rendered in the loop.
        const double angle = 0.3 + 0.01 * (k++ & 1);
        camera->SetPosition(50 * std::sin(angle), 0, 50 * std::cos(angle));
    }
}
BENCHMARK(BM_OurCameraTurnWith150FadingHandles)->Unit(benchmark::kMicrosecond);

void BM_VtkCameraTurnTo150EmptyObservers(benchmark::State& state)
{
    vtkNew<vtkCamera> camera;
    std::vector<vtkSmartPointer<vtkCallbackCommand>> observers;
    for (int i = 0; i < 150; ++i)
    {
        observers.push_back(vtkSmartPointer<vtkCallbackCommand>::New());
        // An empty body leaves just VTK's cost of dispatching the event to 150 observers.
        observers.back()->SetCallback([](vtkObject*, unsigned long, void*, void*) {});
        camera->AddObserver(vtkCommand::ModifiedEvent, observers.back());
    }
    int k = 0;
    for (auto _ : state)
    {
        // The same two angles as in the handle benchmark, so both cameras make identical moves.
        const double angle = 0.3 + 0.01 * (k++ & 1);
        camera->SetPosition(50 * std::sin(angle), 0, 50 * std::cos(angle));
    }
}
BENCHMARK(BM_VtkCameraTurnTo150EmptyObservers)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    using KTV::bench::RatioTarget;
    // Each entry names a benchmark, its baseline, the ratio limit and the label for that limit.
    // Names must match the registered ones, including suffixes such as /iterations:50/real_time,
    // so changing a registration means changing its entry. A stop of 200 microseconds against the
    // 1000 microsecond baseline gives 0.2. The camera turn appears twice: once against the
    // absolute limit, once against VTK.
    return KTV::bench::runWithRatios(
        argc, argv,
        {{"BM_OurDragStep", "BM_VtkHandleDragStep", 1.5, "<= 1.5x", {}},
         {"BM_StopOfA500msPass/iterations:50/real_time",
          "BM_OneMillisecond/iterations:10/manual_time",
          1.0,
          "< 1 ms",
          {}},
         {"BM_OurCameraTurnWith150FadingHandles",
          "BM_OneMillisecond/iterations:10/manual_time",
          1.0,
          "< 1 ms",
          {}},
         {"BM_OurCameraTurnWith150FadingHandles", "BM_VtkCameraTurnTo150EmptyObservers", 5.0, "<= 5x", {}}});
}
