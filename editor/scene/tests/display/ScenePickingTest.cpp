// Picks, caches and the camera of real scenes rendered under an X server: the pickers alone in an
// off-screen window, the scene manager on a shown widget.
#include "editor/base/NotifyEventCommand.h"
#include "editor/base/ResetCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/scene/BrandelInteractorStyleZoomSelection.h"
#include "editor/scene/HandleWidgetPicker.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/case/ToothUnitComponentView.h"
#include "editor/scene/tests/SceneTestSupport.h"
#include "editor/scene/vtkCellPickerOptimized.h"
#include "editor/scene/vtkPropPickerOptimized.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vtk/VtkLogOutput.h"

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkAutoInit.h>
#include <vtkCamera.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkOutputWindow.h>
#include <vtkPNGReader.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// Spheres stand in for teeth, casts and handles, so each expected pick, camera position or pixel
// follows from simple arithmetic. The picker tests build an off-screen scene, project world points
// to display positions and ask again after moving an actor, which tells a cached answer from a
// fresh one. The scene manager tests go through a fixture that makes the application, widget, bus,
// part tree and scene in that order, and takes them down with the scene first. A derived fixture
// adds tooth units and clippable casts for the predefined views. The solver flag, the fallback
// flag, the current bus and VTK's output window are process-wide, so a test that changes one can
// affect the next.
VTK_MODULE_INIT(vtkRenderingOpenGL2);
// These macros register the OpenGL and interaction factories at start-up. Without them VTK's
// abstract render window and interactor classes have no implementation to create in a build that
// does not register its modules by itself.
VTK_MODULE_INIT(vtkInteractionStyle);

namespace brandel
{
namespace
{

using scenetest::ClipSphereView;
using scenetest::SpherePart;
using scenetest::SphereView;

// The centre goes into the sphere's points, not into the actor's position. A later SetPosition is
// therefore an offset: for a sphere made at the origin, SetPosition(3, 0, 0) puts its middle at x
// = 3. The actor keeps the mapper and, through the connection, the source alive after the local
// pointers are gone.
vtkSmartPointer<vtkActor> sphereActor(double x, double y, double z, double radius)
{
    vtkNew<vtkSphereSource> source;
    source->SetCenter(x, y, z);
    source->SetRadius(radius);
    source->SetThetaResolution(24);
    source->SetPhiResolution(24);
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(source->GetOutputPort());
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    return actor;
}

// A 400 x 300 off-screen window looking down -z at the origin, parallel scale 5.
struct OffscreenScene
{
    OffscreenScene()
    {
        // This has to come before the first Render, which creates the native window.
        window->OffScreenRenderingOn();
        window->SetSize(400, 300);
        window->AddRenderer(renderer);
        // Asking for the camera creates it now, while the renderer is still empty. Otherwise the
        // first Render would make one and fit it to the actors, and the pixel arithmetic of the
        // tests would no longer hold.
        renderer->GetActiveCamera()->ParallelProjectionOn();
        renderer->GetActiveCamera()->SetPosition(0, 0, 50);
        renderer->GetActiveCamera()->SetFocalPoint(0, 0, 0);
        // The parallel scale is half the visible height in world units: 300 pixels show 10 units,
        // so one unit is 30 pixels and a sphere of radius 1 covers a disc of 30 pixels around its
        // centre.
        renderer->GetActiveCamera()->SetParallelScale(5);
    }
    // The display position of a world point.
    std::array<double, 2> display(double x, double y, double z)
    {
        // The conversion uses the renderer's current camera and window size, so the result holds
        // only until one of them changes. The fourth coordinate is the homogeneous 1 of a point.
        renderer->SetWorldPoint(x, y, z, 1);
        renderer->WorldToDisplay();
        return {renderer->GetDisplayPoint()[0], renderer->GetDisplayPoint()[1]};
    }
    vtkNew<vtkRenderWindow> window;
    vtkNew<vtkRenderer> renderer;
};

TEST(ScenePickers, TheCellPickerAnswersFromItsCacheWithinATenth)
{
    OffscreenScene scene;
    auto actor = sphereActor(0, 0, 0, 1);
    scene.renderer->AddActor(actor);
    scene.renderer->ResetCameraClippingRange();
    scene.window->Render();
    vtkNew<vtkCellPickerOptimized> picker;
    const auto centre = scene.display(0, 0, 0);
    ASSERT_EQ(picker->Pick(centre[0], centre[1], 0, scene.renderer), 1);
    // The scene changes; the cache still answers near the last position.
    actor->SetPosition(20, 0, 0);
    // Twenty units are 600 pixels, far outside the window. From here a hit near the centre can
    // only be a remembered one.
    scene.window->Render();
    EXPECT_EQ(picker->Pick(centre[0] + 0.3, centre[1], 0, scene.renderer), 1);
    EXPECT_EQ(picker->Pick(centre[0], centre[1], 0, scene.renderer), 1);
    // The reuse limit lies between 0.3 and 0.4 pixels. The squares, 0.09 and 0.16, fall on either
    // side of a tenth.
    EXPECT_EQ(picker->Pick(centre[0] + 0.4, centre[1], 0, scene.renderer), 0);
    // Another renderer never shares the cache.
    vtkNew<vtkRenderer> other;
    scene.window->AddRenderer(other);
    EXPECT_EQ(picker->Pick(centre[0] + 0.4, centre[1], 0, other), 0);
}

TEST(ScenePickers, ThePropPickerCachesCollectionPicksUntilCleared)
{
    OffscreenScene scene;
    auto actor = sphereActor(0, 0, 0, 1);
    scene.renderer->AddActor(actor);
    scene.window->Render();
    vtkNew<vtkPropPickerOptimized> picker;
    vtkNew<vtkPropCollection> collection;
    collection->AddItem(actor);
    const auto centre = scene.display(0, 0, 0);
    ASSERT_EQ(picker->PickProp(centre[0], centre[1], scene.renderer, collection), 1);
    EXPECT_EQ(picker->GetViewProp(), actor.GetPointer());
    actor->SetPosition(3, 0, 0);
    // The sphere is now 90 pixels to the right with a radius of 30, so nothing is drawn at the old
    // centre and the hit expected next has to come from the cache.
    scene.window->Render();
    EXPECT_EQ(picker->PickProp(centre[0] + 0.3, centre[1], scene.renderer, collection), 1);
    // A collection of another size is another question.
    vtkNew<vtkPropCollection> larger;
    larger->AddItem(actor);
    // This sphere is not in the renderer, and the collection holds the only reference to it. It
    // serves to make the count two; neither member covers the centre, so a fresh pick must miss.
    larger->AddItem(sphereActor(-3, 0, 0, 1));
    EXPECT_EQ(picker->PickProp(centre[0] + 0.3, centre[1], scene.renderer, larger), 0);
    picker->clearCache();
    // The same position and collection gave a hit before the cache was cleared. Now the scene
    // itself is asked, and the sphere is gone from there.
    EXPECT_EQ(picker->PickProp(centre[0] + 0.3, centre[1], scene.renderer, collection), 0);
    // Without a collection nothing is cached: the moved sphere is found at once.
    const auto moved = scene.display(3, 0, 0);
    EXPECT_EQ(picker->PickProp(moved[0], moved[1], scene.renderer), 1);
    actor->SetPosition(0, 0, 0);
    scene.window->Render();
    // The position that was just hit is asked again with the sphere back at the origin. A
    // remembered hit would give 1 here.
    EXPECT_EQ(picker->PickProp(moved[0], moved[1], scene.renderer), 0);
    // Pick picks from the pick list when that is on (a pixel away from the cached miss).
    picker->PickFromListOn();
    picker->AddPickList(actor);
    EXPECT_EQ(picker->Pick(centre[0], centre[1] + 1, 0, scene.renderer), 1);
    // The overload taking an array of display coordinates is asked one more pixel to the right,
    // still well inside the 30 pixel disc.
    double point[3] = {centre[0] + 1, centre[1] + 1, 0};
    EXPECT_EQ(picker->Pick(point, scene.renderer), 1);
}

TEST(ScenePickers, TheHandlePickerRefusesWhileTheSolverRunsAndFallsBackOnce)
{
    OffscreenScene scene;
    auto handle = sphereActor(0, 0, 0, 1);
    auto priority = sphereActor(3, 0, 0, 1);
    auto other = sphereActor(-3, 0, 0, 1);
    for (auto& actor : {handle, priority, other})
        scene.renderer->AddActor(actor);
    scene.window->Render();
    vtkNew<HandleWidgetPicker> picker;
    // The flag is static, shared by all pickers of the process. The rest of the test relies on it
    // being armed at this point.
    EXPECT_TRUE(HandleWidgetPicker::isFallbackArmed());
    picker->PickFromListOn();
    picker->AddPickList(handle);
    picker->AddPickList(other);

    const auto onHandle = scene.display(0, 0, 0);
    // The flag is global and must be false again before the next pick. The same position is used
    // for both picks, so the flag alone accounts for the different answers.
    KTV::globalSolverRunning = true;
    EXPECT_EQ(picker->Pick(onHandle[0], onHandle[1], 0, scene.renderer), 0);
    KTV::globalSolverRunning = false;
    EXPECT_EQ(picker->Pick(onHandle[0], onHandle[1], 0, scene.renderer), 1);
    // A hit disarms the fallback.
    EXPECT_FALSE(HandleWidgetPicker::isFallbackArmed());

    // The handle leaves the pick list; only the armed fallback finds it and the priority actor.
    picker->addHandleProp(handle);
    // Registering a prop as a handle takes it out of the ordinary pick list, which leaves just the
    // sphere at x = -3 there.
    EXPECT_FALSE(picker->GetPickList()->IsItemPresent(handle));
    picker->setPriorityActors({priority});
    const auto onPriority = scene.display(3, 0, 0);
    // The priority sphere is under the cursor but not in the pick list, and the earlier hit has
    // disarmed the fallback, so nothing is found.
    EXPECT_EQ(picker->Pick(onPriority[0], onPriority[1], 0, scene.renderer), 0);
    picker->clearExtraProps();
    EXPECT_TRUE(HandleWidgetPicker::isFallbackArmed());
    // Clearing the extra props has armed the fallback again. Handle and priority actor are
    // registered anew, so the next pick differs from the failed one mainly in the armed flag.
    picker->addHandleProp(handle);
    picker->setPriorityActors({priority});
    ASSERT_EQ(picker->Pick(onPriority[0] + 1, onPriority[1], 0, scene.renderer), 1);
    EXPECT_EQ(picker->GetActor(), priority.GetPointer());
    EXPECT_FALSE(HandleWidgetPicker::isFallbackArmed());
    // The pick list is back as it was.
    EXPECT_EQ(picker->GetPickList()->GetNumberOfItems(), 1);
    EXPECT_TRUE(picker->GetPickList()->IsItemPresent(other));
    // A miss while armed re-arms.
    HandleWidgetPicker::setFallbackArmed(true);
    // Four units up are 120 pixels: still inside the window, whose half height is 150, and clear
    // of the three spheres in the row at y = 0.
    const auto empty = scene.display(0, 4, 0);
    EXPECT_EQ(picker->Pick(empty[0], empty[1], 0, scene.renderer), 0);
    EXPECT_TRUE(HandleWidgetPicker::isFallbackArmed());
}

// A scene manager on a shown 400 x 300 widget.
class ShownSceneTest : public ::testing::Test
{
protected:
    // The application must exist before a widget can be made, and the scene is built on the shown
    // widget. The camera gets the same numbers as the off-screen scene, so one world unit is again
    // 30 of the widget's 300 pixels in height.
    void SetUp() override
    {
        scenetest::application();
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        widget->setFixedSize(400, 300);
        widget->show();
        bus = std::make_unique<CommandManager>("commandManager");
        root = std::make_unique<SpherePart>(nullptr, "Case", 0);
        scene = std::make_unique<SceneManager>("MainSceneManager", widget.get(), nullptr);
        vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
        camera->SetPosition(0, 0, 50);
        camera->SetFocalPoint(0, 0, 0);
        camera->SetViewUp(0, 1, 0);
        camera->SetParallelScale(5);
        // Showing a widget only queues its events. They are handled here so that the window is up
        // before a test renders or picks.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The scene was given a raw pointer to the widget and its views refer to parts under the
        // root, so it goes before both. The static current bus is cleared before the bus object is
        // destroyed, so that it cannot point to a dead one.
        scene.reset();
        root.reset();
        CommandManager::setCurrent(nullptr);
        bus.reset();
        widget.reset();
    }
    // A pickable sphere view of the given opacity and representation.
    SphereView* sphere(const std::string& name, double x, double z, double opacity, bool wireframe,
                       bool priority = false)
    {
        const double centre[3] = {x, 0, z};
        // The part hangs under the root and the view is handed to the scene. No test deletes
        // either, and the returned pointer is for looking at the view, not for owning it.
        auto* part = new SpherePart(root.get(), name, 0, 1.0, centre);
        auto* view = new SphereView(part, name);
        scene->addComponentView(view, nullptr);
        view->setColor(0.8, 0.8, 0.8, opacity);
        if (wireframe)
            vtkActor::SafeDownCast(view->getProp())->GetProperty()->SetRepresentationToWireframe();
        view->setPickable(true, priority);
        return view;
    }
    std::array<int, 2> display(double x, double y, double z)
    {
        // Rendering first brings window and camera up to date for the projection. Adding 0.5
        // before the cast rounds to the nearest pixel for positions inside the window, so 199.6
        // becomes 200 and not 199.
        scene->render(true);
        vtkRenderer* renderer = scene->getRenderer();
        renderer->SetWorldPoint(x, y, z, 1);
        renderer->WorldToDisplay();
        return {static_cast<int>(renderer->GetDisplayPoint()[0] + 0.5),
                static_cast<int>(renderer->GetDisplayPoint()[1] + 0.5)};
    }
    std::string pickedAt(double x, double y, bool restrict = false)
    {
        // The point is projected at z = 0 whatever the depth of the spheres. With a parallel
        // projection along z, a sphere at z = 10 lies under the same pixel. No view at all is
        // reported as an empty name.
        const auto p = display(x, y, 0);
        ActorComponentView* view = scene->pick(p[0], p[1], restrict);
        return view ? view->getName() : "";
    }

    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    std::unique_ptr<CommandManager> bus;
    std::unique_ptr<SpherePart> root;
    std::unique_ptr<SceneManager> scene;
};

TEST_F(ShownSceneTest, PicksTakeOpaqueThenWireframeThenTranslucentViews)
{
    // Each row stacks views along the view direction at x; nearer views have larger z.
    struct Row
    {
        std::string name;
        std::vector<std::tuple<std::string, double, bool>> views; // name, opacity, wireframe
        std::string picked;
    };
    // The kind of view counts before its depth: Solid at z = 6 wins over Glass at z = 10. Depth
    // decides in the last row, where both views are opaque.
    const std::vector<Row> rows = {
        {"opaque behind translucent", {{"Glass", 0.5, false}, {"Solid", 1.0, false}}, "Solid"},
        {"wireframe before translucent", {{"Glass", 0.5, false}, {"Wire", 1.0, true}}, "Wire"},
        {"translucent alone", {{"Glass", 0.5, false}}, "Glass"},
        {"invisible opacity", {{"Ghost", 1e-6, false}}, ""},
        {"nearest opaque", {{"Near", 1.0, false}, {"Far", 1.0, false}}, "Near"},
    };
    for (const Row& row : rows)
    {
        // The rows share one scene, so spheres of the row before would otherwise still be stacked
        // at the same x.
        scene->removeAllComponentViews();
        double z = 10;
        for (const auto& [name, opacity, wireframe] : row.views)
        {
            sphere(name, 0, z, opacity, wireframe);
            // The camera looks from z = 50, so the first view listed is the nearest. Steps of 4
            // keep spheres of radius 1 apart: the first spans z from 9 to 11, the second from 5 to
            // 7.
            z -= 4;
        }
        // The clipping planes are fitted to the spheres just added, so that none is cut away
        // before the pick.
        scene->getRenderer()->ResetCameraClippingRange();
        EXPECT_EQ(pickedAt(0, 0), row.picked) << row.name;
    }
}

TEST_F(ShownSceneTest, PriorityViewsComeFirstAndRestrictSkipsNonRestorations)
{
    sphere("Near", 0, 10, 1.0, false);
    sphere("Far", 0, 0, 1.0, false, true);
    scene->getRenderer()->ResetCameraClippingRange();
    // Near is ten units closer to the camera and just as opaque, so only the priority flag given
    // to Far explains this answer.
    EXPECT_EQ(pickedAt(0, 0), "Far");
    // A hidden or unpickable view is never picked.
    scene->setComponentViewVisible("Far", false);
    EXPECT_EQ(pickedAt(0, 0), "Near");
    dynamic_cast<ActorComponentView*>(scene->getComponentView("Near"))->setPickable(false, false);
    EXPECT_EQ(pickedAt(0, 0), "");
    // Showing the view again is enough: it is picked below without another setPickable, so hiding
    // has not cost it that flag.
    scene->setComponentViewVisible("Far", true);
    // A cast-like view is no restoration: a restricted pick passes it by.
    EXPECT_EQ(pickedAt(0, 0, true), "");
    EXPECT_EQ(pickedAt(0, 0, false), "Far");
}

TEST_F(ShownSceneTest, PickPointGivesTheWorldPointOnTheView)
{
    SphereView* front = sphere("Front", 0, 10, 1.0, false);
    SphereView* back = sphere("Back", 0, 0, 1.0, false);
    scene->getRenderer()->ResetCameraClippingRange();
    const auto p = display(0, 0, 0);
    // The start value matches neither expected depth, 1 nor 11, so a pick that leaves the point
    // untouched cannot pass.
    KTV::Point3 point(9, 9, 9);
    ASSERT_TRUE(scene->pickPoint(p[0], p[1], back, point));
    // The back sphere's front pole, though the front sphere covers it.
    EXPECT_NEAR(point.z, 1.0, 0.05);
    ASSERT_TRUE(scene->pickPoint(p[0], p[1], front, point));
    EXPECT_NEAR(point.z, 11.0, 0.05);
    // This point is 120 pixels right of and above the centre, inside the widget but outside both
    // spheres.
    const auto off = display(4, 4, 0);
    EXPECT_FALSE(scene->pickPoint(off[0], off[1], front, point));
}

TEST_F(ShownSceneTest, ZoomToFitsTheBoxOfTheNamedViews)
{
    sphere("Left", -5, 0, 1.0, false);
    sphere("Right", 5, 0, 1.0, false);
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    // Left alone is 2 by 2: half its height is 1 and half its width over 4/3 is 0.75, so the scale
    // is 1. Left and Right together span x from -6 to 6, and 12 / (2 * 4/3) = 4.5 beats the half
    // height of 1. The empty list stands for all shown views and gives the same fit.
    struct Fit
    {
        std::list<std::string> names;
        double focalX;
        double scale;
    };
    // 400 x 300: a box fits by its height unless its width over 4/3 is larger.
    const std::vector<Fit> fits = {
        {{"Left"}, -5.0, 1.0},
        {{"Right"}, 5.0, 1.0},
        {{"Left", "Right"}, 0.0, 12.0 / (2 * 4.0 / 3.0)},
        {{}, 0.0, 12.0 / (2 * 4.0 / 3.0)},
    };
    for (const Fit& fit : fits)
    {
        scene->zoomTo(fit.names);
        EXPECT_NEAR(camera->GetFocalPoint()[0], fit.focalX, 1e-6);
        EXPECT_NEAR(camera->GetFocalPoint()[1], 0.0, 1e-6);
        EXPECT_NEAR(camera->GetParallelScale(), fit.scale, 0.02);
        // The view direction stays.
        EXPECT_NEAR(camera->GetPosition()[2] - camera->GetFocalPoint()[2], 50.0, 1e-6);
    }
    // Nothing to fit: the camera stays.
    scene->zoomTo({"Nobody"});
    // 4.5 is what the last row of the table left behind, so an unchanged scale shows that the
    // unknown name was passed over.
    EXPECT_NEAR(camera->GetParallelScale(), 4.5, 0.02);
    scene->setComponentViewVisible("Left", false);
    scene->setComponentViewVisible("Right", false);
    // An empty list takes shown views only. With both spheres hidden there is no box left to fit.
    scene->zoomTo({});
    EXPECT_NEAR(camera->GetParallelScale(), 4.5, 0.02);
}

TEST_F(ShownSceneTest, ZoomToPassesAShownViewWithoutSurfaceByAndLogsNoVtkError)
{
    // The smart pointer holds a reference to the present output window while another takes its
    // place, so it can be put back at the end. The checks in between are EXPECTs, which do not
    // leave the test early and skip that step.
    vtkSmartPointer<vtkOutputWindow> previous = vtkOutputWindow::GetInstance();
    KTV::sendVtkOutputToLog();
    KTV::test::LogCapture vtkLog("morvane.vtk");
    sphere("Left", -5, 0, 1.0, false);
    // A shown view whose surface is not made yet, as an abutment's base before its surface.
    SphereView* empty = sphere("Empty", 5, 0, 1.0, false);
    // Poly data without points has inverted bounds, minimum 1 and maximum -1. Merged into the box
    // unchecked, they would spoil the fit, so the expected result is that of Left alone: focal
    // point -5, scale 1.
    vtkPolyDataMapper::SafeDownCast(vtkActor::SafeDownCast(empty->getProp())->GetMapper())
        ->SetInputData(vtkSmartPointer<vtkPolyData>::New());
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    // The empty view is met in both ways, once through the list that means all shown views and
    // once by its name.
    for (const std::list<std::string>& names : {std::list<std::string>{}, {"Empty", "Left"}})
    {
        scene->zoomTo(names);
        EXPECT_NEAR(camera->GetFocalPoint()[0], -5.0, 1e-6) << names.size();
        EXPECT_NEAR(camera->GetParallelScale(), 1.0, 0.02) << names.size();
    }
    scene->zoomTo({"Empty"});
    EXPECT_NEAR(camera->GetFocalPoint()[0], -5.0, 1e-6) << "nothing to fit: the camera stays";
    EXPECT_EQ(vtkLog.messagesAt("ERROR"), std::vector<std::string>{});
    vtkOutputWindow::SetInstance(previous);
}

TEST_F(ShownSceneTest, TheZoomStyleZoomsIntoTheBandAndAnnouncesItsEndOnce)
{
    sphere("Ball", 0, 0, 1.0, false);
    // Every announced name is kept, so comparing the whole list also catches a second end event or
    // an unexpected other one.
    std::vector<std::string> events;
    bus->registerHandler<NotifyEventCommand>("Listener", [&](const std::string& name, const boost::any&)
                                             { events.push_back(name); });
    scene->setZoomSelection(true);
    vtkRenderWindowInteractor* interactor = widget->interactor();
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    const double before = camera->GetParallelScale();
    // A band over the middle quarter of the widget.
    interactor->SetEventInformation(150, 110, 0, 0);
    interactor->InvokeEvent(vtkCommand::MouseMoveEvent);
    interactor->InvokeEvent(vtkCommand::LeftButtonPressEvent);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{180, 140}, {220, 170}, {250, 190}})
    {
        // Setting the event information only stores the position. The style hears of it through
        // the InvokeEvent that follows, so the two come in pairs, as in a real drag.
        interactor->SetEventInformation(x, y, 0, 0);
        interactor->InvokeEvent(vtkCommand::MouseMoveEvent);
    }
    interactor->InvokeEvent(vtkCommand::LeftButtonReleaseEvent);
    // The band of 100 by 80 pixels is a quarter of the width and about 0.27 of the height. The
    // bound of 0.6 leaves ample room for how the band is fitted: a scale of 5 has to fall below 3.
    EXPECT_LT(camera->GetParallelScale(), before * 0.6);
    EXPECT_EQ(events, std::vector<std::string>{"EndInteractionZoomSelection"});
    scene->setZoomSelection(false);
    // SafeDownCast gives null for a style of another class, so this shows that the zoom style is
    // no longer installed.
    EXPECT_FALSE(BrandelInteractorStyleZoomSelection::SafeDownCast(interactor->GetInteractorStyle()));
}

TEST_F(ShownSceneTest, SaveImageWritesThePictureOrNothingAndRestoresTheScene)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs that share the temporary folder out of each other's files.
    const fs::path folder = fs::temp_directory_path() / ("scene_pictures_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    sphere("Shown", -2, 0, 1.0, false);
    SphereView* other = sphere("Other", 2, 0, 1.0, false);
    vtkRenderWindow* window = widget->renderWindow();
    // A widget the user may resize (the fixture's is fixed), drawn without alpha planes.
    widget->setMinimumSize(1, 1);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The saved picture must have four channels although the window starts without alpha planes.
    // Saving therefore has to change this setting, and the later checks can tell whether it was
    // put back.
    window->SetAlphaBitPlanes(0);
    const QSize size = widget->size();

    const fs::path picture = folder / "scene.png";
    scene->saveImage(picture.string(), {"Shown"}, 200, 150);
    ASSERT_TRUE(fs::exists(picture));
    EXPECT_FALSE(fs::exists(folder / "scene.png.part.png"));
    vtkNew<vtkPNGReader> reader;
    reader->SetFileName(picture.string().c_str());
    reader->Update();
    int dimensions[3];
    reader->GetOutput()->GetDimensions(dimensions);
    EXPECT_EQ(dimensions[0], 200);
    EXPECT_EQ(dimensions[1], 150);
    EXPECT_EQ(reader->GetOutput()->GetNumberOfScalarComponents(), 4);
    // The kept view is drawn where it stands; the hidden one's place shows the background, as the
    // same row does at the edge (the gradient runs vertically).
    auto pixel = [&](int x, int y)
    {
        std::array<int, 3> rgb{};
        // Red, green and blue are read; the alpha channel stays out of the comparison.
        for (int c = 0; c < 3; ++c)
            rgb[c] = static_cast<int>(reader->GetOutput()->GetScalarComponentAsDouble(x, y, 0, c));
        return rgb;
    };
    auto near = [](const std::array<int, 3>& a, const std::array<int, 3>& b)
    { return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 12; };
    // At 150 pixels for 10 units, one unit is 15 pixels and the middle is at (100, 75). Shown at x
    // = -2 lies at 100 - 30 = 70, the hidden Other at x = 2 would lie at 130.
    EXPECT_FALSE(near(pixel(70, 75), pixel(199, 75)));
    EXPECT_TRUE(near(pixel(130, 75), pixel(199, 75)));
    // The hidden view, the widget's size and the alpha planes are back.
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(widget->size(), size);
    EXPECT_FALSE(window->GetAlphaBitPlanes());

    // A folder that cannot be written: nothing is left there, and the scene is restored all the same.
    const fs::path locked = folder / "locked";
    fs::create_directories(locked);
    // Without the owner's write permission no file can be created in the folder, which makes the
    // save fail for an ordinary user.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const bool enforced = ::access(locked.c_str(), W_OK) != 0; // root writes anywhere
    scene->saveImage((locked / "scene.png").string(), {"Shown"}, 200, 150);
    if (enforced)
    {
        EXPECT_TRUE(fs::is_empty(locked));
    }
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(widget->size(), size);
    EXPECT_FALSE(window->GetAlphaBitPlanes());
    // The target's parent does not exist, and saving must not create it.
    scene->saveImage((folder / "missing" / "scene.png").string(), {}, 0, 0);
    EXPECT_FALSE(fs::exists(folder / "missing"));
    // Deleting what is in a folder needs write permission on it, so that is given back before the
    // whole tree is removed.
    fs::permissions(locked, fs::perms::owner_all);
    fs::remove_all(folder);
}

// Adds what predefined views work on: unit views named after a tooth number, and casts of radius 2
// that can be clipped. A view asked for a tooth that has no unit view leaves the camera alone, so
// addTooth comes before setPredefinedView.
class PredefinedViewTest : public ShownSceneTest
{
protected:
    void addTooth(int tooth)
    {
        auto* part = new SpherePart(root.get(), "Unit", tooth);
        scene->addComponentView(new ToothUnitComponentView(part, makeViewName("ToothUnitView", tooth)),
                                nullptr);
    }
    ClipSphereView* addCast(const std::string& base, double y)
    {
        const double centre[3] = {0, y, 0};
        auto* part = new SpherePart(root.get(), base, 0, 2.0, centre);
        auto* view = new ClipSphereView(part, makeViewName(base, 0));
        scene->addComponentView(view, nullptr);
        return view;
    }
    void resetThroughTheBus()
    {
        ResetCommand reset;
        // The command is addressed by the scene's name and not called on the scene, so this also
        // checks that the scene listens on the bus.
        bus->send(reset, scene->getName());
    }
};

TEST_F(PredefinedViewTest, TheSevenViewsPlaceTheCameraForUpperAndLowerTeeth)
{
    addTooth(8);
    addTooth(24);
    // Each position is the focal point plus an offset along one axis: occlusal gives -8 - 100 =
    // -108, apical -8 + 100 = 92, and lingual stands only 20 away. The up vector turns over for
    // the lower tooth in the side views. Occlusal and apical look along y, so their up vector has
    // to lie on another axis, here -z.
    struct Expected
    {
        std::string view;
        int tooth;
        std::array<double, 3> position;
        std::array<double, 3> up;
    };
    // Without abutment views the tooth frame is the world's: the focal point is (0, -8, 0).
    const std::vector<Expected> table = {
        {"FacialView", 8, {0, -8, -100}, {0, 1, 0}},   {"FacialView", 24, {0, -8, -100}, {0, -1, 0}},
        {"LingualView", 8, {0, -8, 20}, {0, 1, 0}},    {"LingualView", 24, {0, -8, 20}, {0, -1, 0}},
        {"MesialView", 8, {-100, -8, 0}, {0, 1, 0}},   {"MesialView", 24, {-100, -8, 0}, {0, -1, 0}},
        {"DistalView", 8, {100, -8, 0}, {0, 1, 0}},    {"DistalView", 24, {100, -8, 0}, {0, -1, 0}},
        {"OcclusalView", 8, {0, -108, 0}, {0, 0, -1}}, {"OcclusalView", 24, {0, -108, 0}, {0, 0, -1}},
        {"ApicalView", 8, {0, 92, 0}, {0, 0, -1}},     {"ApicalView", 24, {0, 92, 0}, {0, 0, -1}},
    };
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    for (const Expected& e : table)
    {
        scene->setPredefinedView(e.view, e.tooth);
        const std::string what = e.view + " of " + std::to_string(e.tooth);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(camera->GetPosition()[i], e.position[i], 1e-9) << what;
            EXPECT_NEAR(camera->GetFocalPoint()[i], i == 1 ? -8.0 : 0.0, 1e-9) << what;
            EXPECT_NEAR(camera->GetViewUp()[i], e.up[i], 1e-9) << what;
        }
    }
    // The cut-away view leaves the camera where it is; so do unknown names and teeth without unit view.
    const std::array<double, 3> before{camera->GetPosition()[0], camera->GetPosition()[1],
                                       camera->GetPosition()[2]};
    // The table ended with the apical view at (0, 92, 0). A facial view wrongly applied for tooth
    // 9 would move the camera away from there.
    for (const auto& [view, tooth] :
         std::vector<std::pair<std::string, int>>{{"CutawayView", 8}, {"SideView", 8}, {"FacialView", 9}})
    {
        scene->setPredefinedView(view, tooth);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(camera->GetPosition()[i], before[i], 1e-9) << view << " " << tooth;
    }
}

TEST_F(PredefinedViewTest, TheOpposingCastLeavesOcclusalAndApicalViewsAndComesBack)
{
    addTooth(8);
    ClipSphereView* lower = addCast("LowerCastView", -3);
    ClipSphereView* upper = addCast("UpperCastView", 3);
    // Occlusal hides the lower cast of an upper tooth; the next other view shows it again.
    const std::vector<std::pair<std::string, bool>> steps = {
        {"FacialView", true}, {"OcclusalView", false}, {"ApicalView", false},
        {"MesialView", true}, {"ApicalView", false},   {"FacialView", true},
    };
    // Occlusal is followed directly by apical, so the cast is already hidden when the second view
    // asks for it. The scene must still remember that it did the hiding itself, or the mesial view
    // would not bring the cast back.
    for (const auto& [view, lowerVisible] : steps)
    {
        scene->setPredefinedView(view, 8);
        EXPECT_EQ(lower->isVisible(), lowerVisible) << view;
        EXPECT_TRUE(upper->isVisible()) << view;
    }
    // After a reset the hidden flag is gone: a cast the user hid stays hidden after an occlusal view.
    scene->reset();
    // Tooth and lower cast are added anew after the reset, and the pointer is set to the new view.
    addTooth(8);
    lower = addCast("LowerCastView", -3);
    lower->setVisible(false);
    // The cast is already hidden when the occlusal view comes, so the scene has nothing to hide
    // and nothing to show again with the facial view.
    scene->setPredefinedView("OcclusalView", 8);
    scene->setPredefinedView("FacialView", 8);
    EXPECT_FALSE(lower->isVisible());
}

TEST_F(PredefinedViewTest, SideViewsClipTheCastsAndResetDropsTheClipping)
{
    addTooth(8);
    ClipSphereView* upper = addCast("UpperCastView", 0);
    // Clipping exchanges the mapper on this one actor, so comparing its mapper with the view's two
    // mappers tells whether the cast is clipped.
    auto* actor = vtkActor::SafeDownCast(upper->getProp());
    // Without a user transform nothing is clipped.
    scene->setPredefinedView("MesialView", 8);
    EXPECT_EQ(actor->GetMapper(), upper->getMapper());
    // This call gives the view its user transform. The same mesial view that changed nothing above
    // now clips.
    scene->updateComponentViews(nullptr);
    scene->setPredefinedView("MesialView", 8);
    ASSERT_EQ(actor->GetMapper(), upper->getClipMapper());
    // Mesial of tooth 8 looks along +x: the half with x > 0 stays.
    upper->getClipMapper()->Update();
    // The clip mapper had to be updated first, as VTK computes its input only on demand. The
    // sphere of radius 2 at the origin reaches from -2 to 2 in x, and cutting away the half
    // towards the camera leaves 0 to 2.
    const double* bounds = upper->getClipMapper()->GetInput()->GetBounds();
    EXPECT_NEAR(bounds[0], 0.0, 1e-6);
    EXPECT_NEAR(bounds[1], 2.0, 0.01);
    scene->setPredefinedView("FacialView", 8);
    EXPECT_EQ(actor->GetMapper(), upper->getMapper());
    // Clipping is switched on again so that the reset below has something to drop.
    scene->setPredefinedView("DistalView", 8);
    EXPECT_EQ(actor->GetMapper(), upper->getClipMapper());

    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    const double focal = camera->GetDistance();
    resetThroughTheBus();
    EXPECT_EQ(actor->GetMapper(), upper->getMapper());
    // The reset puts the camera at a hundred times its former distance from the focal point. The
    // tolerance grows with that distance, so the check is a relative one.
    EXPECT_NEAR(camera->GetDistance(), 100 * focal, 1e-6 * focal);
}

} // namespace
} // namespace brandel
