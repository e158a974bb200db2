// The measurement tool on a real interactor: the view's mouse reports go to the tool before VTK
// handles a press, the prompts go out on the bus, settings change the picks and the units.
#include "editor/3DWidgets/measure/CMMTool.h"
#include "editor/3DWidgets/measure/CmmDistanceControl.h"
#include "editor/3DWidgets/measure/CmmDistanceRep3D.h"
#include "editor/3DWidgets/measure/CmmPlaneControl.h"
#include "editor/3DWidgets/measure/CmmPointHandleRepresentation.h"
#include "editor/3DWidgets/measure/cmmPlaneControlCallback.h"
#include "editor/3DWidgets/tests/measure/MeasureTestSupport.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "services/Session.h"
#include "services/Style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkBoundedPlanePointPlacer.h>
#include <vtkCamera.h>
#include <vtkCubeSource.h>
#include <vtkInteractorObserver.h>
#include <vtkPlane.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkRendererCollection.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ktvmeasuretest::MeasureScene;

// A 4 mm box whose front face (z = 2) lies in the focal plane, the bus with a prompt listener, and
// a Qt widget of the window's size standing for the view.
class ToolScene : public ::testing::Test
{
protected:
    // The order matters: the Qt application must exist before the QWidget, and the bus and its
    // listener before a tool is made, so that the tool's first prompt is already recorded.
    void SetUp() override
    {
        ktvmeasuretest::ensureApplication();
        KTV::Session::reset();
        bus = std::make_unique<brandel::CommandManager>("measure-test");
        bus->registerHandler<brandel::NotifyEventCommand>(
            "PromptProbe",
            [this](const std::string& name, const boost::any& payload)
            {
                // The name is tested before the cast, because any_cast throws on a payload of
                // another type and other notifications, such as "SolverEnd", travel on the same
                // bus.
                if (name == "GuiPrompt")
                    prompts.push_back(boost::any_cast<std::string>(payload));
            });
        // The source is centred on the origin, so a length of 4 spans -2 to 2 on each axis.
        box->SetXLength(4.0);
        box->SetYLength(4.0);
        box->SetZLength(4.0);
        mapper->SetInputConnection(box->GetOutputPort());
        actor->SetMapper(mapper);
        scene.renderer->AddActor(actor);
        vtkCamera* camera = scene.renderer->GetActiveCamera();
        // The camera is 20 from the front face and 24 from the back one, both well inside the
        // clipping range of 5 to 40.
        camera->SetPosition(0.0, 0.0, 22.0);
        camera->SetFocalPoint(0.0, 0.0, 2.0);
        camera->SetClippingRange(5.0, 40.0);
        scene.window->Render();
        view = std::make_unique<QWidget>();
        view->resize(400, 300);
    }
    // The tool goes first because it was built on the view and the renderer and talks to the bus.
    // The current manager is cleared before the bus is destroyed, so that no global pointer is
    // left to a dead object.
    void TearDown() override
    {
        tool.reset();
        view.reset();
        brandel::CommandManager::setCurrent(nullptr);
        bus.reset();
        KTV::Session::reset();
    }
    // Writes a style entry under the application prefix. The tests call it before makeTool, so
    // that the tool finds the setting when it is constructed.
    void setting(const std::string& key, const std::string& value)
    {
        KTV::Session::instance()->style()->set("*QuintorGUI*" + key, value);
    }
    void makeTool()
    {
        tool = std::make_unique<brandel::CMMTool>("MainCMMTool", view.get(), scene.renderer);
        QObject::connect(tool.get(), &brandel::CMMTool::measurementCompleted, [this]() { ++completed; });
    }
    // A left press or release as the view reports it: to the tool first for a press, after VTK for
    // a release. (x, y) are display coordinates.
    void viewPress(int x, int y)
    {
        // Qt counts y from the top and VTK from the bottom, so y is mirrored in the view's height
        // of 300: display y 100 becomes 200 in the Qt event.
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(x, 300 - y), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        tool->checkMouseEvent(&event);
        scene.press(x, y);
    }
    void viewRelease(int x, int y)
    {
        scene.release(x, y);
        // On a release the button that caused the event is the left one, but the set of buttons
        // still held is already empty.
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(x, 300 - y), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        tool->checkMouseEvent(&event);
    }
    void viewClick(int x, int y)
    {
        viewPress(x, y);
        viewRelease(x, y);
    }
    // Gives the pixel that shows a point of the front face. Rounding to whole pixels shifts the
    // point slightly, which is why measured distances are compared with a tolerance of 0.02.
    std::array<int, 2> displayOfFace(double x, double y)
    {
        const auto d = scene.displayOf(x, y, 2.0);
        return {static_cast<int>(std::lround(d[0])), static_cast<int>(std::lround(d[1]))};
    }
    // Walks the renderer's props and returns the first distance representation; SafeDownCast gives
    // null for props of another type, such as the box actor. A null result means that the renderer
    // holds no ruler, which the erase and exit tests rely on.
    CmmDistanceRep3D* firstRuler()
    {
        vtkPropCollection* props = scene.renderer->GetViewProps();
        props->InitTraversal();
        while (vtkProp* prop = props->GetNextProp())
        {
            if (auto* rep = CmmDistanceRep3D::SafeDownCast(prop))
                return rep;
        }
        return nullptr;
    }

    // Declared first and so destroyed last: the window and renderer outlive the actor, the view
    // and the tool.
    MeasureScene scene;
    vtkNew<vtkCubeSource> box;
    vtkNew<vtkPolyDataMapper> mapper;
    vtkNew<vtkActor> actor;
    std::unique_ptr<QWidget> view;
    std::unique_ptr<brandel::CommandManager> bus;
    std::unique_ptr<brandel::CMMTool> tool;
    std::vector<std::string> prompts;
    int completed = 0;
};

// Runs a complete ruler measurement through the interactor: prompt, first click, movement, second
// click. The completion signal must come once, with the second click.
TEST_F(ToolScene, TwoClicksOnTheBoxMeasureItsFace)
{
    makeTool();
    tool->setMeasureMode(1, 1);
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.front(), "Select first point: ");
    const auto a = displayOfFace(-1.5, 0.0);
    const auto b = displayOfFace(1.5, 0.0);
    viewClick(a[0], a[1]);
    EXPECT_EQ(completed, 0);
    // The moves carry the ruler's free end across to the second point before the click there fixes
    // it.
    scene.move((a[0] + b[0]) / 2, a[1]);
    scene.move(b[0], b[1]);
    viewClick(b[0], b[1]);
    scene.window->Render();
    EXPECT_EQ(completed, 1);

    CmmDistanceRep3D* rep = firstRuler();
    ASSERT_TRUE(rep != nullptr);
    // The points lie on the same face at x = -1.5 and x = 1.5, hence 3 mm.
    EXPECT_NEAR(rep->GetDistance(), 3.0, 0.02);
    EXPECT_STREQ(rep->GetLabelFormat(), "%-#6.3g mm");
    EXPECT_DOUBLE_EQ(rep->GetLabelScale()[0], 1.5);
    // The first press: the exit hint, then the first picked point against the origin.
    const auto hint = std::find(prompts.begin(), prompts.end(), "Type 'e' to exit measure: ");
    // Both checks have to stop the test on failure, since the next line dereferences the entry
    // after the hint.
    ASSERT_NE(hint, prompts.end());
    ASSERT_NE(hint + 1, prompts.end());
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // prompt starts with this text.
    EXPECT_EQ((hint + 1)->rfind("Distance:   ", 0), 0u);
    EXPECT_NE(prompts.back().find(" -- Type 'e' to exit measure: "), std::string::npos);
    EXPECT_EQ(prompts.back().rfind("Distance:   3", 0), 0u) << prompts.back();
}

TEST_F(ToolScene, WithoutFineTuneTwoClicksPickTwoPoints)
{
    setting("FineTuneType", "None");
    // With the same clicks and no such setting, the result is shown in a message box, as the last
    // test of the tool demonstrates.
    setting("PostMessageLocation", "StatusBar");
    makeTool();
    tool->setMeasureMode(1, 0);
    // With fine tuning off, no ruler is placed; the two clicks themselves supply the points.
    EXPECT_TRUE(firstRuler() == nullptr);
    const auto a = displayOfFace(-1.0, 0.5);
    const auto b = displayOfFace(1.0, 0.5);
    viewClick(a[0], a[1]);
    EXPECT_EQ(prompts.back(), "Select second point: ");
    viewClick(b[0], b[1]);
    ASSERT_EQ(prompts.back().rfind("Distance:   ", 0), 0u);
    // The label "Distance:" and three spaces make 12 characters, so the number starts at index 12;
    // stod stops at the first character that does not belong to it.
    EXPECT_NEAR(std::stod(prompts.back().substr(12)), 2.0, 0.02);
    EXPECT_NEAR(tool->distance(), 2.0, 0.02);
}

TEST_F(ToolScene, InchesDivideLabelsAndPromptsByTwentyFivePointFour)
{
    setting("DisplayUnits", "IN");
    makeTool();
    EXPECT_EQ(tool->labelFormat(), "%-#6.3g \"");
    tool->setMeasureMode(1, 1);
    tool->setWidgetPoint(0, 0, KTV::Point3(0.0, 0.0, 0.0));
    // Points are handed over in millimetres: 25.4 along x is exactly 1 inch in the prompt.
    tool->setWidgetPoint(0, 1, KTV::Point3(25.4, 0.0, 0.0));
    EXPECT_EQ(prompts.back(), "Distance:   1 -- Type 'e' to exit measure: ");
    ASSERT_TRUE(firstRuler() != nullptr);
    // The ruler gets the conversion as a factor for its label, 1 / 25.4 or about 0.0394.
    EXPECT_NEAR(firstRuler()->GetLabelUnitFactor(), 1.0 / 25.4, 1e-12);
}

TEST_F(ToolScene, UnknownSettingTextsKeepTheDefaults)
{
    // Setting texts must match exactly: "inch" is not "IN", and "none" differs from "None" in its
    // capital alone. Both fall back to the default without an error.
    setting("DisplayUnits", "inch");
    setting("FineTuneType", "none");
    makeTool();
    EXPECT_EQ(tool->labelFormat(), "%-#6.3g mm");
    EXPECT_EQ(tool->handleShape(), 1);
    tool->setMeasureMode(1, 1);
    EXPECT_TRUE(firstRuler() != nullptr); // still "DistanceEntity"
}

// From the initial scale of 1.5, twenty steps down are more than enough to reach the floor.
// Without a floor the scale could reach zero or turn negative.
TEST_F(ToolScene, TextScaleStopsAtATenth)
{
    makeTool();
    tool->setMeasureMode(1, 1);
    for (int i = 0; i < 20; ++i)
        tool->updateTextScaleDown();
    ASSERT_TRUE(firstRuler() != nullptr);
    EXPECT_NEAR(firstRuler()->GetLabelScale()[0], 0.1, 1e-12);
    // One step up from the floor adds 0.1, which shows that the surplus steps down were not stored
    // up.
    tool->updateTextScaleUp();
    EXPECT_NEAR(firstRuler()->GetLabelScale()[2], 0.2, 1e-12);
}

TEST_F(ToolScene, EraseLeavesNoRulerAndTheNextOneIsIndexZero)
{
    makeTool();
    tool->setMeasureMode(1, 1);
    tool->setMeasureMode(1, 1);
    tool->clearWidgets();
    scene.window->Render();
    EXPECT_TRUE(firstRuler() == nullptr);
    // A press after the erase reaches no released control.
    scene.press(200, 150);
    scene.release(200, 150);
    tool->setMeasureMode(1, 1);
    // The number of prompts tells whether an index exists: a point set on a known ruler posts one
    // prompt, an unknown index posts none. Index 0 answers and index 1 does not, although two
    // rulers were made before the erase.
    const std::size_t before = prompts.size();
    tool->setWidgetPoint(0, 1, KTV::Point3(1.0, 0.0, 0.0));
    ASSERT_EQ(prompts.size(), before + 1);
    tool->setWidgetPoint(1, 1, KTV::Point3(1.0, 0.0, 0.0));
    EXPECT_EQ(prompts.size(), before + 1);
}

TEST_F(ToolScene, ExitEventEndsAMeasurement)
{
    makeTool();
    tool->setMeasureMode(1, 1);
    // Sent while a measurement is active, so the tool has to tell this notification from the one
    // that ends it below.
    brandel::NotifyEventCommand ignored("SolverEnd");
    bus->broadcast(ignored);
    const auto a = displayOfFace(0.0, 0.0);
    viewClick(a[0], a[1]);
    brandel::NotifyEventCommand exit("ExitCMMTool");
    bus->broadcast(exit);
    scene.window->Render();
    EXPECT_TRUE(firstRuler() == nullptr);
    EXPECT_EQ(prompts.back(), "");
    // Idle: clicks are ignored.
    const std::size_t before = prompts.size();
    // A full click after the exit must add no prompt, which shows that the tool is back in its
    // idle state.
    viewClick(a[0], a[1]);
    EXPECT_EQ(prompts.size(), before);
}

TEST_F(ToolScene, BaseToolPicksTwoPointsThroughItsModes)
{
    brandel::MeasureTool base(view.get(), scene.renderer);
    std::vector<int> modes;
    QObject::connect(&base, &brandel::MeasureTool::measureModeChanged,
                     [&modes](int mode) { modes.push_back(mode); });
    const auto a = displayOfFace(-1.0, 0.0);
    const auto b = displayOfFace(1.0, 1.0);
    // pickPoint takes Qt coordinates, hence the mirrored y. It returns 0 when the point was taken
    // and 1 when the current mode takes none.
    EXPECT_EQ(base.pickPoint(QPoint(a[0], 300 - a[1])), 1); // idle
    base.setMeasureMode(1);
    EXPECT_EQ(base.pickPoint(QPoint(a[0], 300 - a[1])), 0);
    EXPECT_EQ(base.pickPoint(QPoint(b[0], 300 - b[1])), 0);
    EXPECT_EQ(base.pickPoint(QPoint(b[0], 300 - b[1])), 1); // measured
    // The picks differ by 2 in x and 1 in y, so the distance is the root of 5, about 2.236.
    EXPECT_NEAR(base.distance(), std::sqrt(5.0), 0.02);
    base.endMeasurement();
    // Mode 1 waits for the first point, 2 for the second, 3 means measured and 0 idle. The refused
    // picks before and after reported no change.
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_DOUBLE_EQ(base.distance(), 0.0);
    base.cancelMeasurement();
    EXPECT_EQ(modes.back(), 0);
}

TEST(CmmPlaneControlCallback, AppliesThePlaneToBothPlacersOnce)
{
    vtkNew<brandel::cmmPlaneControlCallback> callback;
    EXPECT_TRUE(callback->pending);
    ASSERT_TRUE(callback->plane != nullptr);
    // Without placers the call has nothing to act on and must leave pending set, so that a later
    // call can still do the work.
    callback->applyPlane(); // no placers yet
    EXPECT_TRUE(callback->pending);
    vtkNew<vtkBoundedPlanePointPlacer> first;
    vtkNew<vtkBoundedPlanePointPlacer> second;
    callback->placerType = 2;
    callback->placer1 = first;
    callback->placer2 = second;
    callback->applyPlane();
    EXPECT_FALSE(callback->pending);
    // Both placers hold the callback's own plane object and not a copy, so moving that plane moves
    // the constraint of both.
    EXPECT_EQ(first->GetObliquePlane(), callback->plane);
    EXPECT_EQ(second->GetObliquePlane(), callback->plane);
    vtkNew<vtkBoundedPlanePointPlacer> third;
    callback->placer1 = third;
    // The pending flag was spent by the successful call, so a placer exchanged afterwards gets no
    // plane from applyPlane.
    callback->applyPlane();
    EXPECT_TRUE(third->GetObliquePlane() == nullptr);
}

TEST_F(ToolScene, PlaneConstraintGivesOnlyThreeDimensionalRulersAPlane)
{
    setting("PlaneConstraint", "yes");
    makeTool();
    const int actors = scene.renderer->GetActors()->GetNumberOfItems();
    tool->setDistance2D();
    // The ruler itself does not change the actor count, so an increase after the three-dimensional
    // call comes from the plane control.
    EXPECT_EQ(scene.renderer->GetActors()->GetNumberOfItems(), actors);
    tool->clearWidgets();
    tool->setDistance3D();
    EXPECT_EQ(scene.renderer->GetActors()->GetNumberOfItems(), actors + 9); // plane, 4 handles, 2 arrows
    // Both the ruler and its plane have point entries.
    const std::size_t before = prompts.size();
    // After the erase the entries count from 0 again. The ruler and its plane take 0 and 1, so
    // index 1 posts a prompt and index 2 does not.
    tool->setWidgetPoint(1, 0, KTV::Point3(0.0, 0.0, 0.0));
    EXPECT_EQ(prompts.size(), before + 1);
    tool->setWidgetPoint(2, 0, KTV::Point3(0.0, 0.0, 0.0));
    EXPECT_EQ(prompts.size(), before + 1);

    // The ends are placed on the plane, which faces the camera.
    CmmDistanceRep3D* rep = firstRuler();
    ASSERT_TRUE(rep != nullptr);
    auto* placer = vtkBoundedPlanePointPlacer::SafeDownCast(rep->GetPoint1Representation()->GetPointPlacer());
    ASSERT_TRUE(placer != nullptr);
    ASSERT_TRUE(placer->GetObliquePlane() != nullptr);
    EXPECT_EQ(placer->GetObliquePlane(),
              vtkBoundedPlanePointPlacer::SafeDownCast(rep->GetPoint2Representation()->GetPointPlacer())
                  ->GetObliquePlane());
    // The absolute value accepts a normal pointing towards the camera or away from it; either way
    // the plane is parallel to the screen.
    EXPECT_NEAR(std::fabs(placer->GetObliquePlane()->GetNormal()[2]), 1.0, 1e-9);
    // The camera's focal point has z = 2, and the plane passes through that depth.
    EXPECT_NEAR(placer->GetObliquePlane()->GetOrigin()[2], 2.0, 1e-6);
}

TEST_F(ToolScene, PerformanceModeMakesOnlyAPlaneAndPicksOnePoint)
{
    setting("Performance", "yes");
    makeTool();
    const int actors = scene.renderer->GetActors()->GetNumberOfItems();
    // The arguments are those of the plain two-point mode, yet the Performance setting makes a
    // plane control and no ruler.
    tool->setMeasureMode(1, 0);
    EXPECT_TRUE(firstRuler() == nullptr);
    EXPECT_EQ(scene.renderer->GetActors()->GetNumberOfItems(), actors + 9);
    const auto a = displayOfFace(1.0, 0.5);
    viewClick(a[0], a[1]);
    // One click is enough, as the distance runs from the origin to (1, 0.5, 2): the root of 5.25,
    // about 2.291.
    EXPECT_NEAR(tool->distance(), std::sqrt(1.0 + 0.25 + 4.0), 0.02);
    ASSERT_EQ(prompts.back().rfind("Distance:   2.29", 0), 0u) << prompts.back();
    EXPECT_NE(prompts.back().find(" -- Type 'e' to exit measure: "), std::string::npos);
}

TEST_F(ToolScene, PlacePlaneControlSpansThreeQuartersOfTheViewAtTheFocalPoint)
{
    makeTool();
    vtkNew<CmmPlaneControl> plane;
    // The return codes tell the failures apart: -2 for a missing plane control, -1 for a missing
    // renderer, 0 for success.
    EXPECT_EQ(tool->placePlaneControl(nullptr, 0.75), -2);
    ASSERT_EQ(tool->placePlaneControl(plane, 0.75), 0);
    EXPECT_NEAR(plane->GetCenter()[0], 0.0, 1e-6);
    EXPECT_NEAR(plane->GetCenter()[1], 0.0, 1e-6);
    EXPECT_NEAR(plane->GetCenter()[2], 2.0, 1e-6);
    EXPECT_NEAR(std::fabs(plane->GetNormal()[2]), 1.0, 1e-9);
    // 0.75 of the window's 300 pixels, in world units at the focal depth.
    const double depth = scene.displayOf(0.0, 0.0, 2.0)[2];
    // ComputeDisplayToWorld writes four homogeneous values, so these arrays must not be cut down
    // to three.
    double left[4];
    double right[4];
    vtkInteractorObserver::ComputeDisplayToWorld(scene.renderer, 0.0, 0.0, depth, left);
    // 0.75 of 300 pixels is 225. Both display points use the depth of the front face, because
    // under perspective the same pixel distance covers a different length at another depth.
    vtkInteractorObserver::ComputeDisplayToWorld(scene.renderer, 225.0, 0.0, depth, right);
    double edge[3];
    for (int i = 0; i < 3; ++i)
        edge[i] = plane->GetPoint1()[i] - plane->GetOrigin()[i];
    EXPECT_NEAR(vtkMath::Norm(edge), right[0] - left[0], 0.01);

    brandel::CMMTool withoutRenderer("OtherCMMTool", nullptr, nullptr);
    // The plane passed here is valid, so the -1 can only be due to the missing renderer.
    EXPECT_EQ(withoutRenderer.placePlaneControl(plane, 0.75), -1);
}

TEST(CmmPlaneControlCallback, PlaneMovesCarryTheBoundedPlacersAlong)
{
    vtkNew<CmmPlaneControl> control;
    vtkNew<vtkBoundedPlanePointPlacer> first;
    vtkNew<vtkBoundedPlanePointPlacer> second;
    vtkNew<brandel::cmmPlaneControlCallback> callback;
    callback->placer1 = first;
    callback->placer2 = second;
    control->AddObserver(vtkCommand::InteractionEvent, callback);

    control->SetCenter(1.0, 2.0, 3.0);
    // The event is raised by hand, so the callback runs without a window or an interactor.
    control->InvokeEvent(vtkCommand::InteractionEvent, nullptr);
    EXPECT_TRUE(first->GetObliquePlane() == nullptr); // placer type 0: nothing to keep on a plane

    callback->placerType = 2;
    // Changing the type alone does nothing to the placers; the next interaction event hands them
    // the plane.
    control->InvokeEvent(vtkCommand::InteractionEvent, nullptr);
    ASSERT_EQ(first->GetObliquePlane(), callback->plane);
    EXPECT_NEAR(first->GetObliquePlane()->GetOrigin()[2], 3.0, 1e-12);
    control->SetCenter(1.0, 2.0, 5.0);
    control->InvokeEvent(vtkCommand::InteractionEvent, nullptr);
    // The second placer was not assigned again after the move. It sees z = 5 because it shares the
    // plane that the callback updates.
    EXPECT_NEAR(second->GetObliquePlane()->GetOrigin()[2], 5.0, 1e-12);
}

TEST_F(ToolScene, TheFirstPressPostsTheHintThenThreeDistances)
{
    makeTool();
    tool->setMeasureMode(1, 1);
    // Drops the prompt for the first point, so that the indices below count the messages of the
    // press alone.
    prompts.clear();
    const auto a = displayOfFace(1.0, 0.0);
    viewPress(a[0], a[1]);
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0], "Type 'e' to exit measure: ");
    EXPECT_EQ(prompts[1].rfind("Distance:   2.2", 0), 0u) << prompts[1]; // (1, 0, 2) against the origin
    EXPECT_EQ(prompts[2].rfind("Distance:   2.2", 0), 0u) << prompts[2]; // the ruler's first end
    // The last message reports 0 because the ruler's two ends still coincide after the first
    // press.
    EXPECT_EQ(prompts[3], "Distance:   0 -- Type 'e' to exit measure: ");
    viewRelease(a[0], a[1]);
    EXPECT_EQ(prompts.size(), 4u);
}

TEST_F(ToolScene, KeyEOnlyEndsAMeasuredState)
{
    makeTool();
    tool->setMeasureMode(1, 1);
    // The Shift modifier shows that the tool goes by the key code and accepts a capital E as well.
    QKeyEvent keyE(QEvent::KeyPress, Qt::Key_E, Qt::ShiftModifier);
    tool->checkKeyEvent(&keyE);
    // No point has been picked yet, so the key has no measurement to end and the ruler stays.
    EXPECT_TRUE(firstRuler() != nullptr); // mode 1: nothing
    const auto a = displayOfFace(0.0, 0.0);
    viewClick(a[0], a[1]);
    QKeyEvent keyX(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier);
    tool->checkKeyEvent(&keyX);
    EXPECT_TRUE(firstRuler() != nullptr);
    tool->checkKeyEvent(&keyE);
    EXPECT_TRUE(firstRuler() == nullptr);
    EXPECT_EQ(prompts.back(), "");

    // Cancelling goes back to idle as well, and keeps the rulers.
    tool->setMeasureMode(1, 1);
    // Unlike the E key, which removes the ruler together with the measurement, cancelling leaves
    // it in the renderer.
    tool->cancelMeasurement();
    EXPECT_EQ(prompts.back(), "");
    EXPECT_TRUE(firstRuler() != nullptr);
}

TEST_F(ToolScene, TheMessageBoxOpensAfterTheMouseHandler)
{
    setting("FineTuneType", "None");
    makeTool();
    tool->setMeasureMode(1, 0);
    const auto a = displayOfFace(-1.0, 0.0);
    const auto b = displayOfFace(1.0, 0.0);
    viewClick(a[0], a[1]);
    viewClick(b[0], b[1]);
    // The second click has returned without a dialog being open. Opened inside the mouse handler,
    // a modal box would hold up the handler until the user closed it.
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
    QString shown;
    // The timer must be armed before events are processed: it fires while the box's own event loop
    // runs, reads the text and closes the box, which lets processEvents return.
    QTimer::singleShot(100,
                       [&shown]()
                       {
                           if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                           {
                               shown = box->text();
                               box->close();
                           }
                       });
    QApplication::processEvents();
    EXPECT_TRUE(shown.startsWith("Distance:   2")) << shown.toStdString();
}

} // namespace
