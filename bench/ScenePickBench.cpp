// The scene's pickers, hover computations and view updates against bare VTK doing the same work.
// Run under an X server (xvfb-run): the picks render.
#include "PeerRatios.h"

#include "editor/base/CaseId.h"
#include "editor/bus/CommandManager.h"
#include "editor/model/Component.h"
#include "editor/scene/HandleWidgetPicker.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/views/ActorComponentView.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "editor/scene/vtkPropPickerOptimized.h"

#include <QApplication>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkActor.h>
#include <vtkAutoInit.h>
#include <vtkCamera.h>
#include <vtkCellPicker.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolygonalHandleRepresentation3D.h>
#include <vtkPropCollection.h>
#include <vtkPropPicker.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>

#include <memory>
#include <vector>

// Times picks, hover tests and view refreshes in pairs, one side through the application's scene
// classes and the other through stock VTK classes on equal geometry. Scenes for picking and
// hovering are statics, built and rendered once before the timed loops, since the library may call
// a benchmark function several times. The view benchmark builds its scene anew on each call,
// because its bus, widget and views must be torn down in a fixed order. main hands three of the
// pairs to the ratio table; the cached pick is reported on its own.
VTK_MODULE_INIT(vtkRenderingOpenGL2);
// These macros register VTK's object factories before main runs; without the OpenGL one,
// vtkRenderWindow has no implementation to create.
VTK_MODULE_INIT(vtkInteractionStyle);

namespace
{

// A resolution of r gives 2 * r * (r - 2) triangles: 498,000 for r = 500, 1,056 for 24, 240 for 12
// and 96 for 8.
vtkSmartPointer<vtkPolyData> sphere(double x, double y, double radius, int resolution)
{
    vtkNew<vtkSphereSource> source;
    source->SetCenter(x, y, 0);
    source->SetRadius(radius);
    source->SetThetaResolution(resolution);
    source->SetPhiResolution(resolution);
    source->Update();
    // The returned smart pointer takes its own reference, so the mesh outlives the source that
    // made it.
    return source->GetOutput();
}

// Two casts of about 500,000 triangles and 14 teeth in a 400 x 300 off-screen window.
struct PickScene
{
    PickScene()
    {
        // Must precede the first render, or a window would open on the display.
        window->OffScreenRenderingOn();
        window->SetSize(400, 300);
        window->AddRenderer(renderer);
        auto add = [&](vtkPolyData* data)
        {
            vtkNew<vtkPolyDataMapper> mapper;
            mapper->SetInputData(data);
            auto actor = vtkSmartPointer<vtkActor>::New();
            actor->SetMapper(mapper);
            renderer->AddActor(actor);
            // The pickers consider only the props in this list, so both sides choose among the
            // same 16 actors.
            collection->AddItem(actor);
            return actor;
        };
        // The casts, of radius 10 and centred at y = 8 and -8, overlap around y = 0. The bounds
        // are centred on the origin, so after ResetCamera the picked pixel (200, 150), the middle
        // of the window, falls on them.
        add(sphere(0, 8, 10, 500));
        add(sphere(0, -8, 10, 500));
        // Centres run from x = -13 to 13 in steps of 2; with a radius of 0.9 neighbours stay 0.2
        // apart.
        for (int tooth = 0; tooth < 14; ++tooth)
            add(sphere(-13 + 2 * tooth, 0, 0.9, 24));
        renderer->ResetCamera();
        // Rendering once here uploads the large meshes, which the first timed pick would otherwise
        // pay for.
        window->Render();
    }
    vtkNew<vtkRenderWindow> window;
    vtkNew<vtkRenderer> renderer;
    vtkNew<vtkPropCollection> collection;
};

PickScene& pickScene()
{
    static PickScene scene;
    return scene;
}

void BM_OurPropPick(benchmark::State& state)
{
    PickScene& scene = pickScene();
    vtkNew<vtkPropPickerOptimized> picker;
    for (auto _ : state)
    {
        // The same pixel is picked each time, so without this the loop could measure remembered
        // answers and not picks.
        picker->clearCache();
        benchmark::DoNotOptimize(picker->PickProp(200, 150, scene.renderer, scene.collection));
    }
}
BENCHMARK(BM_OurPropPick)->Unit(benchmark::kMillisecond);

void BM_VtkPropPick(benchmark::State& state)
{
    PickScene& scene = pickScene();
    vtkNew<vtkPropPicker> picker;
    for (auto _ : state)
        benchmark::DoNotOptimize(picker->PickProp(200, 150, scene.renderer, scene.collection));
}
BENCHMARK(BM_VtkPropPick)->Unit(benchmark::kMillisecond);

void BM_OurCachedPropPick(benchmark::State& state)
{
    PickScene& scene = pickScene();
    vtkNew<vtkPropPickerOptimized> picker;
    // This untimed pick fills the cache. The timed ones ask for (200.2, 150.1), which is the same
    // whole pixel, and clearCache is not called in between.
    picker->PickProp(200, 150, scene.renderer, scene.collection);
    for (auto _ : state)
        benchmark::DoNotOptimize(picker->PickProp(200.2, 150.1, scene.renderer, scene.collection));
}
BENCHMARK(BM_OurCachedPropPick)->Unit(benchmark::kNanosecond);

// 150 handles in a row; one mouse move asks every one of them.
template <class Representation> struct HandleRow
{
    // Both representation classes get the same row: centres 0.2 apart from x = -15 to 14.8, each
    // ball 0.2 in radius, so neighbours overlap. One mesh serves all the handles.
    HandleRow()
    {
        window->OffScreenRenderingOn();
        window->SetSize(400, 300);
        window->AddRenderer(renderer);
        vtkSmartPointer<vtkPolyData> ball = sphere(0, 0, 0.2, 12);
        for (int i = 0; i < 150; ++i)
        {
            auto representation = vtkSmartPointer<Representation>::New();
            representation->SetHandle(ball);
            representation->SetRenderer(renderer);
            double position[3] = {-15 + 0.2 * i, 0, 0};
            representation->SetWorldPosition(position);
            representations.push_back(representation);
            renderer->AddViewProp(representation);
        }
        // The camera can be fitted only once all handles are in the renderer.
        renderer->ResetCamera();
        window->Render();
    }
    vtkNew<vtkRenderWindow> window;
    vtkNew<vtkRenderer> renderer;
    std::vector<vtkSmartPointer<Representation>> representations;
};

void BM_OurHoverOf150Handles(benchmark::State& state)
{
    static HandleRow<vtkPolygonalHandleRepresentation3D1> row;
    static vtkNew<HandleWidgetPicker> shared;
    // A static initialiser runs once however often the benchmark is called, and after row, which
    // is declared before it. It gives all 150 handles one picker, which is what sets this side
    // apart from the VTK one.
    static bool once = [&]
    {
        for (auto& representation : row.representations)
            representation->SetHandlePicker(shared);
        return true;
    }();
    (void)once;
    int x = 0;
    for (auto _ : state)
    {
        // x moves one pixel per pass and wraps from 399 to 0, so consecutive passes never ask
        // about the same point. One iteration is one mouse move, that is 150 calls.
        x = (x + 1) % 400;
        for (auto& representation : row.representations)
            benchmark::DoNotOptimize(representation->ComputeInteractionState(x, 150, 0));
    }
}
BENCHMARK(BM_OurHoverOf150Handles)->Unit(benchmark::kMillisecond);

void BM_VtkHoverOf150Handles(benchmark::State& state)
{
    // Here each representation keeps the cell picker VTK created for it, so nothing is shared
    // between handles.
    static HandleRow<vtkPolygonalHandleRepresentation3D> row;
    int x = 0;
    for (auto _ : state)
    {
        x = (x + 1) % 400;
        for (auto& representation : row.representations)
            benchmark::DoNotOptimize(representation->ComputeInteractionState(x, 150, 0));
    }
}
BENCHMARK(BM_VtkHoverOf150Handles)->Unit(benchmark::kMillisecond);

// The least a view needs of a component: a fixed surface, handed out unchanged on each call, so an
// update carries no geometry computation of its own.
class BenchPart : public brandel::Component
{
public:
    BenchPart(brandel::Component* parent, vtkPolyData* surface)
        : Component(parent, "Part", brandel::CaseId(1), 0), m_surface(surface)
    {
    }
    int getId() const override { return 1; }
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }

private:
    vtkSmartPointer<vtkPolyData> m_surface;
};

class BenchView : public brandel::ActorComponentView
{
public:
    BenchView(brandel::Component* component, const std::string& name) : ActorComponentView(component, name)
    {
        m_mapper->SetInputData(component->getOutput());
        // The base class must supply a vtkActor as its prop: SafeDownCast returns null for another
        // type.
        vtkActor::SafeDownCast(getProp())->SetMapper(m_mapper);
    }
    // Repeats the input assignment that the VTK side makes for each actor.
    void updateGeometry() override { m_mapper->SetInputData(getComponent()->getOutput()); }

private:
    vtkNew<vtkPolyDataMapper> m_mapper;
};

void BM_OurUpdateOf1000Views(benchmark::State& state)
{
    // Qt allows one application object at a time and keeps references to these arguments, so all
    // are static. The offscreen platform lets the widget exist without a display.
    static int argc = 3;
    static char name[] = "bench", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QApplication application(argc, argv);
    brandel::CommandManager bus("commandManager");
    QVTKOpenGLNativeWidget widget;
    vtkSmartPointer<vtkPolyData> ball = sphere(0, 0, 1, 8);
    BenchPart root(nullptr, ball);
    {
        // The inner block ends the scene before the widget, the root part and the bus it was built
        // beside.
        brandel::SceneManager scene("BenchScene", &widget, nullptr);
        for (int i = 0; i < 1000; ++i)
            scene.addComponentView(new BenchView(new BenchPart(&root, ball), "View#" + std::to_string(i)),
                                   nullptr);
        for (auto _ : state)
            scene.updateComponentViews(nullptr);
        // Views go while the scene, the widget and the components are all still alive.
        scene.removeAllComponentViews();
    }
    // Leaves no current manager behind that could point to the local bus after it is destroyed.
    brandel::CommandManager::setCurrent(nullptr);
}
BENCHMARK(BM_OurUpdateOf1000Views)->Unit(benchmark::kMicrosecond);

// The peer's work for each actor is one input assignment and one new user matrix; the matrix is
// allocated inside the loop, so its cost counts.
void BM_VtkInputAndMatrixOf1000Actors(benchmark::State& state)
{
    vtkSmartPointer<vtkPolyData> ball = sphere(0, 0, 1, 8);
    std::vector<vtkSmartPointer<vtkActor>> actors;
    std::vector<vtkSmartPointer<vtkPolyDataMapper>> mappers;
    for (int i = 0; i < 1000; ++i)
    {
        mappers.push_back(vtkSmartPointer<vtkPolyDataMapper>::New());
        actors.push_back(vtkSmartPointer<vtkActor>::New());
        actors.back()->SetMapper(mappers.back());
    }
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
        {
            mappers[i]->SetInputData(ball);
            auto matrix = vtkSmartPointer<vtkMatrix4x4>::New();
            actors[i]->SetUserMatrix(matrix);
        }
}
BENCHMARK(BM_VtkInputAndMatrixOf1000Actors)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    using KTV::bench::RatioTarget;
    // Names must equal the registered ones; a pair with a side filtered out on the command line is
    // left out of the table. The empty last member selects the plain quotient: 2.1 ms against 2.0
    // ms gives 1.05, which meets a limit of 1.1.
    return KTV::bench::runWithRatios(
        argc, argv,
        {{"BM_OurPropPick", "BM_VtkPropPick", 1.1, "<= 1.1x", {}},
         {"BM_OurHoverOf150Handles", "BM_VtkHoverOf150Handles", 1.2, "<= 1.2x", {}},
         {"BM_OurUpdateOf1000Views", "BM_VtkInputAndMatrixOf1000Actors", 1.5, "<= 1.5x", {}}});
}
