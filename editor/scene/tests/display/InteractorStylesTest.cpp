// The interactor styles driven through a shown widget's VTK interactor: clicks, drags, the wheel
// and keys, checked on the broadcast events and on the camera.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/AnteriorComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/SessionData.h"
#include "editor/scene/BrandelInteractorStyleQuorvane.h"
#include "editor/scene/BrandelInteractorStyleViewControl.h"
#include "editor/scene/QuorvaneSceneManager.h"
#include "editor/scene/abutment/AbutmentComponentBaseView.h"
#include "editor/scene/abutment/AbutmentComponentCoreView.h"
#include "editor/scene/abutment/SRCAbutmentComponentView.h"
#include "editor/scene/case/LowerCastComponentView.h"
#include "editor/scene/case/UpperCastComponentView.h"
#include "editor/scene/crown/CementedCrownComponentView.h"
#include "editor/scene/crown/CrownComponentView.h"
#include "editor/scene/tests/SceneTestSupport.h"
#include "editor/scene/views/ArrowComponentView.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <boost/any.hpp>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSphereSource.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brandel
{
namespace
{

// Fires VTK mouse, wheel and key events at the interactor of a shown widget and checks what the
// installed style makes of them: the events broadcast on the bus, which the fixture's listener
// records, and the changes to the scene's camera. The fixture creates widget, bus, component tree
// and scene in this order and releases them in reverse. Clicks are aimed at pixels found by
// projecting world positions. Single clicks on the main style are reported after an interval, so
// the tests run Qt's event loop before they read the record, and clear it before the next gesture.
const CaseId kStyleCase(4711);

vtkSmartPointer<vtkPolyData> styleSphere(double x, double radius)
{
    auto source = vtkSmartPointer<vtkSphereSource>::New();
    source->SetCenter(x, 0, 0);
    source->SetRadius(radius);
    source->SetThetaResolution(24);
    source->SetPhiResolution(24);
    source->Update();
    // The smart pointer takes its own reference, which keeps the mesh alive after the local source
    // is gone.
    vtkSmartPointer<vtkPolyData> out = source->GetOutput();
    return out;
}

// Replaces the output of a real component class with a given mesh, so that its view appears at a
// known place and size while the component keeps its real type.
template <class Base> class SphereOf : public Base
{
public:
    // The mesh comes first; the remaining arguments go unchanged to the constructor of the base
    // component.
    template <class... Args>
    explicit SphereOf(vtkSmartPointer<vtkPolyData> surface, Args&&... args)
        : Base(std::forward<Args>(args)...), m_surface(std::move(surface))
    {
    }
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }

private:
    vtkSmartPointer<vtkPolyData> m_surface;
};

// Abutment part views over a fixed sphere.
template <class View> class SphereAbutmentView : public View
{
public:
    SphereAbutmentView(Component* component, const std::string& name, vtkSmartPointer<vtkPolyData> surface)
        : View(component, name), m_surface(std::move(surface))
    {
        // Called here and not left to the base constructor: while that one runs, neither the
        // override below nor the mesh exists yet. The explicit this is needed because the base
        // class depends on the template parameter.
        this->updateGeometry();
    }
    vtkSmartPointer<vtkPolyData> getAbutmentSurface() override { return m_surface; }

private:
    vtkSmartPointer<vtkPolyData> m_surface;
};

// Runs the event loop instead of sleeping, so that timers can fire in the meantime. Used where a
// test has to show that nothing more arrives, which cannot be polled for.
void wait(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the events until the condition holds (a loaded machine may run a timer late); false after
// five seconds.
bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the time, so it gets one more look after the last events have
    // run. If it holds from the start, no events are processed.
    while (!condition())
    {
        if (clock.elapsed() > 5000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// One recorded broadcast. The type inside the payload depends on the event, for example a number,
// a string or a pair, and boost::any_cast throws if a test asks for another type.
struct Event
{
    std::string name;
    boost::any payload;
};

class StyleSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scenetest::application();
        // Chooses the bindings for the styles that the tests install later, so a test that wants
        // others has to change it before installing.
        SessionData::getInstance().interactionStyle = "InteractionStyleGrellan";
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        widget->setFixedSize(400, 300);
        widget->show();
        bus = std::make_unique<CommandManager>("commandManager");
        CommandManager::setCurrent(bus.get());
        root = std::make_unique<scenetest::SpherePart>(nullptr, "Case", 0);
        scene = std::make_unique<QuorvaneSceneManager>("MainSceneManager", widget.get(), nullptr);
        vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
        // The camera looks down the z axis at the origin with y up, so positions along x run from
        // left to right. In a parallel projection, scale 8 shows 16 units in height and about 21
        // in width, which takes in the whole row of test spheres.
        camera->SetPosition(0, 0, 50);
        camera->SetFocalPoint(0, 0, 0);
        camera->SetViewUp(0, 1, 0);
        camera->SetParallelScale(8);
        // The handler stores into this fixture, which is sound because TearDown destroys the bus
        // while the record still exists.
        bus->registerHandler<NotifyEventCommand>("Listener",
                                                 [this](const std::string& name, const boost::any& payload) {
                                                     events.push_back({name, payload});
                                                 });
        // Handles what showing the widget and building the scene have queued, before the test
        // sends its first event.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The scene goes first, because it was built on the widget and shows views of components
        // in the tree. The current manager is cleared before the bus it points to is destroyed.
        scene.reset();
        root.reset();
        CommandManager::setCurrent(nullptr);
        bus.reset();
        widget.reset();
        // The session data is a singleton, so values left here would carry over to the next test.
        SessionData::getInstance().interactionStyle.clear();
        SessionData::getInstance().customInteraction.clear();
    }
    // Builds a new style on each call, which is how the tests bring changed settings into effect.
    // Delete gives up the reference that New returned and leaves the style to the scene it was
    // handed to.
    void installMainStyle()
    {
        BrandelInteractorStyleQuorvane* style = BrandelInteractorStyleQuorvane::New(scene.get());
        scene->setInteractorStyle(style);
        style->Delete();
    }
    vtkRenderWindowInteractor* interactor() { return widget->interactor(); }
    // Gives the pixel of a point on the x axis. Rendering first makes the projection match the
    // current camera and widget size; adding 0.5 before the cast rounds to the nearest pixel.
    std::array<int, 2> display(double x)
    {
        scene->render(true);
        vtkRenderer* renderer = scene->getRenderer();
        renderer->SetWorldPoint(x, 0, 0, 1);
        renderer->WorldToDisplay();
        return {static_cast<int>(renderer->GetDisplayPoint()[0] + 0.5),
                static_cast<int>(renderer->GetDisplayPoint()[1] + 0.5)};
    }
    // Plays a complete gesture: move to the place, press, the optional moves, release. With no
    // moves it is a click; otherwise the release happens at the last move's position. The modifier
    // flags are the same throughout.
    void press(unsigned long pressEvent, unsigned long releaseEvent, int x, int y, bool ctrl = false,
               bool shift = false, const std::vector<std::pair<int, int>>& moves = {})
    {
        interactor()->SetEventInformation(x, y, ctrl, shift);
        interactor()->InvokeEvent(vtkCommand::MouseMoveEvent);
        interactor()->InvokeEvent(pressEvent);
        for (const auto& [mx, my] : moves)
        {
            interactor()->SetEventInformation(mx, my, ctrl, shift);
            interactor()->InvokeEvent(vtkCommand::MouseMoveEvent);
        }
        interactor()->InvokeEvent(releaseEvent);
    }
    void leftClick(int x, int y, bool ctrl = false)
    {
        press(vtkCommand::LeftButtonPressEvent, vtkCommand::LeftButtonReleaseEvent, x, y, ctrl);
    }
    void rightClick(int x, int y)
    {
        press(vtkCommand::RightButtonPressEvent, vtkCommand::RightButtonReleaseEvent, x, y);
    }
    // Leaves out names that contain FocusMainView, so the tests can compare the full list of
    // events without having to account for focus reports.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Event& event : events)
            if (event.name.find("FocusMainView") == std::string::npos)
                out.push_back(event.name);
        return out;
    }
    // One view of each clickable kind, side by side along x (tooth 8 unless a cast).
    void addEveryKind()
    {
        auto* unit = new KTV::ToothUnitComp("ToothUnit", kStyleCase, 8);
        root->addChild(unit);
        // The spheres have radius 1 and their centres lie 2.5 units apart, which leaves a gap of
        // half a unit between neighbours. These positions have to match the x values in kKinds.
        auto* crown = new SphereOf<KTV::AnteriorComp>(styleSphere(-9, 1.0), "Crown", kStyleCase, 8);
        unit->addChild(crown);
        auto* crownView = new CrownComponentView(crown, "CrownView#8");
        add(crownView);
        vtkActor::SafeDownCast(crownView->getProp())->GetProperty()->SetRepresentationToSurface();
        // The anterior crown and the cemented crown share this one model.
        auto* model = new KTV::LSMCrown(8, 2, 0, true);
        crown->setModel(model);
        auto* cemented = new SphereOf<KTV::CementedCrownComp>(styleSphere(-6.5, 1.0), "CementedCrown",
                                                              kStyleCase, 8, model);
        unit->addChild(cemented);
        auto* cementedView = new CementedCrownComponentView(cemented, "CementedCrownView#8");
        cementedView->updateGeometry();
        add(cementedView);
        auto* abutment = new KTV::TitaniumAbutmentComp("Abutment", kStyleCase, 8, false);
        unit->addChild(abutment);
        add(new SphereAbutmentView<AbutmentComponentCoreView>(abutment, "AbutmentCoreView#8",
                                                              styleSphere(-4, 1.0)));
        add(new SphereAbutmentView<AbutmentComponentBaseView>(abutment, "AbutmentBaseView#8",
                                                              styleSphere(-1.5, 1.0)));
        auto* sr = new SphereOf<KTV::SRCrownComp>(styleSphere(1, 1.0), "SRCrown", kStyleCase, 8);
        unit->addChild(sr);
        add(new SRCAbutmentComponentView(sr, "SRCAbutmentView#8"));
        // The casts are created with number 0 directly under the root, which is why their clicks
        // are expected to carry tooth 0.
        const double upperAt[3] = {3.5, 0, 0};
        const double lowerAt[3] = {6, 0, 0};
        add(new UpperCastComponentView(new scenetest::SpherePart(root.get(), "UpperCast", 0, 1.0, upperAt),
                                       "UpperCastView#0"));
        add(new LowerCastComponentView(new scenetest::SpherePart(root.get(), "LowerCast", 0, 1.0, lowerAt),
                                       "LowerCastView#0"));
        // The spheres were added after the camera was placed, so the near and far planes are
        // fitted to them now.
        scene->getRenderer()->ResetCameraClippingRange();
    }
    // Makes the view pickable and fully opaque after it has joined the scene, so that these values
    // are the last ones applied.
    void add(ActorComponentView* view)
    {
        scene->addComponentView(view, nullptr);
        view->setPickable(true, false);
        view->setOpacity(1.0);
    }

    // Held by pointers because a Qt widget needs the application object, which SetUp provides
    // before it creates the first of them.
    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    std::unique_ptr<CommandManager> bus;
    std::unique_ptr<scenetest::SpherePart> root;
    std::unique_ptr<QuorvaneSceneManager> scene;
    std::vector<Event> events;
};

// One position to click on and what is expected there. The kind is the first part of the event
// name: Crown gives CrownRightClickedMainView, for example.
struct KindRow
{
    double x;
    const char* kind;   // of double and right clicks
    bool singleClicked; // single left clicks report it
};

// The last row hits empty space: the lower cast ends at x = 7, so 8.5 is clear of it.
const std::vector<KindRow> kKinds = {
    {-9, "Crown", true}, {-6.5, "CementedCrown", true}, {-4, "Core", true},      {-1.5, "Base", true},
    {1, "Src", true},    {3.5, "UpperCast", false},     {6, "LowerCast", false}, {8.5, "BackGround", false},
};

// Plays three gestures on each kind in turn: a single click, a double click and a right click. The
// complete list of names is compared each time, so an additional report fails the test as well as
// a missing one.
TEST_F(StyleSceneTest, SingleDoubleAndRightClicksReportTheKindAndToothUnderThePointer)
{
    installMainStyle();
    addEveryKind();
    for (const KindRow& row : kKinds)
    {
        const auto at = display(row.x);
        // The background reports -1, the casts 0 and the tooth parts 8. The parts are exactly the
        // rows that report single clicks, which is why that flag can decide here.
        const int tooth = std::string(row.kind) == "BackGround" ? -1 : (row.singleClicked ? 8 : 0);
        events.clear();
        leftClick(at[0], at[1]);
        EXPECT_TRUE(names().empty()) << row.kind << ": a single click waits for the interval";
        if (row.singleClicked)
        {
            waitFor([this] { return !names().empty(); });
            // Goes on a little after the first report, so that an unwanted second one would be
            // recorded too.
            wait(50);
            ASSERT_EQ(names(), std::vector<std::string>{std::string(row.kind) + "LeftClickedMainView"})
                << row.kind;
            using Clicked = std::pair<int, bool>;
            // The pair holds the tooth number and whether Ctrl was held.
            const auto payload = boost::any_cast<Clicked>(events.back().payload);
            EXPECT_EQ(payload.first, tooth);
            EXPECT_FALSE(payload.second);
        }
        else
        {
            wait(350);
            EXPECT_TRUE(names().empty()) << row.kind;
        }

        events.clear();
        // The test runs no events between the two clicks, so the second falls within the interval.
        // The wait afterwards shows that the double click is not also reported as a single one.
        leftClick(at[0], at[1]);
        leftClick(at[0], at[1]);
        wait(350);
        ASSERT_EQ(names(), std::vector<std::string>{std::string(row.kind) + "DoubleLeftClickedMainView"})
            << row.kind;
        EXPECT_EQ(boost::any_cast<int>(events.back().payload), tooth) << row.kind;

        events.clear();
        rightClick(at[0], at[1]);
        // Checked without a wait: a right click is reported at once.
        ASSERT_EQ(names(), std::vector<std::string>{std::string(row.kind) + "RightClickedMainView"})
            << row.kind;
        EXPECT_EQ(boost::any_cast<int>(events.back().payload), tooth) << row.kind;
    }
}

TEST_F(StyleSceneTest, BumpSmoothingSilencesDoubleClicksOnPartsButNotOnCastsOrBackground)
{
    installMainStyle();
    addEveryKind();
    scene->setProperty("BumpSmoothActive", true);
    for (const KindRow& row : kKinds)
    {
        const auto at = display(row.x);
        events.clear();
        leftClick(at[0], at[1]);
        leftClick(at[0], at[1]);
        // The rows that report no single clicks are the casts and the background, the same ones
        // whose double clicks must still come through.
        const bool heard = !row.singleClicked;
        // A double click is expected as soon as the second click is done, so no wait is needed
        // before counting.
        EXPECT_EQ(names().size(), heard ? 1u : 0u) << row.kind;
    }
    scene->setProperty("BumpSmoothActive", false);
}

TEST_F(StyleSceneTest, CtrlLeftSpinsTheCameraAndReportsTheCtrlFlagAfterTheInterval)
{
    installMainStyle();
    addEveryKind();
    // Found before the spin. It fits again for the click further down, because the spin leaves the
    // camera's position alone and the view up is put back by then.
    const auto at = display(-9);
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    double upBefore[3];
    camera->GetViewUp(upBefore);
    // A held Ctrl+left drag spins about the view direction.
    press(vtkCommand::LeftButtonPressEvent, vtkCommand::LeftButtonReleaseEvent, 200, 150, true, false,
          {{230, 190}, {260, 220}});
    double upAfter[3];
    camera->GetViewUp(upAfter);
    EXPECT_GT(std::abs(upAfter[0] - upBefore[0]) + std::abs(upAfter[1] - upBefore[1]), 1e-3) << "spun";
    // A rotation about the focal point would have moved the camera off z = 50, so this tells a
    // spin from the rotation of a plain left drag.
    EXPECT_NEAR(camera->GetPosition()[2], 50.0, 1e-6) << "a spin keeps the view direction";
    // Lets a report that the drag may still have pending arrive now, so that the clear below
    // removes it.
    wait(350);
    // A Ctrl+click on the crown is reported with its Ctrl flag after the interval.
    camera->SetViewUp(0, 1, 0);
    events.clear();
    leftClick(at[0], at[1], true);
    waitFor([this] { return !names().empty(); });
    wait(50);
    ASSERT_EQ(names(), std::vector<std::string>{"CrownLeftClickedMainView"});
    using Clicked = std::pair<int, bool>;
    EXPECT_TRUE(boost::any_cast<Clicked>(events.back().payload).second);
}

TEST_F(StyleSceneTest, ALeftDragRotatesTheCameraWithTheGrellanBindings)
{
    installMainStyle();
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    press(vtkCommand::LeftButtonPressEvent, vtkCommand::LeftButtonReleaseEvent, 200, 150, false, false,
          {{230, 150}, {260, 150}});
    // The camera starts at x = 0, 50 units from the focal point, so a shift of more than 1 means a
    // turn of more than about one degree.
    EXPECT_GT(std::abs(camera->GetPosition()[0]), 1.0) << "rotated about the view up";
    wait(350);
    // The focal point is still the origin here, so this is also the x part of the offset from
    // focal point to camera, which the pan below has to preserve.
    const double x = camera->GetPosition()[0];
    // The right button pans: the focal point moves, the direction stays.
    press(vtkCommand::RightButtonPressEvent, vtkCommand::RightButtonReleaseEvent, 200, 150, false, false,
          {{230, 160}});
    EXPECT_GT(std::abs(camera->GetFocalPoint()[1]) + std::abs(camera->GetFocalPoint()[0]), 1e-3);
    EXPECT_NEAR(camera->GetPosition()[0] - camera->GetFocalPoint()[0], x, 1e-3)
        << "a pan keeps the direction";
}

TEST_F(StyleSceneTest, TheWheelZoomsOnlyWithoutModifiersAndReportsWithCtrlOrAWarpRange)
{
    installMainStyle();
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    // Zooming changes the parallel scale in a parallel projection, whereas in a perspective one
    // the camera itself moves. The rows below watch the scale.
    camera->ParallelProjectionOn();
    struct Row
    {
        bool ctrl, shift, warp;
        const char* event; // null: none
        bool zooms;
    };
    // A plain wheel turn zooms, and Shift alone makes it do nothing. Ctrl or an active warp range
    // sends the event instead of zooming.
    const std::vector<Row> rows = {
        {false, false, false, nullptr, true},
        {true, false, false, "MouseWheelForwardString", false},
        {false, true, false, nullptr, false},
        {false, false, true, "MouseWheelForwardString", false},
    };
    for (const Row& row : rows)
    {
        scene->setWarpRangeActive(row.warp);
        events.clear();
        const double before = camera->GetParallelScale();
        interactor()->SetEventInformation(200, 150, row.ctrl, row.shift);
        interactor()->InvokeEvent(vtkCommand::MouseWheelForwardEvent);
        EXPECT_EQ(camera->GetParallelScale() != before, row.zooms) << row.ctrl << row.shift << row.warp;
        if (row.event)
            EXPECT_EQ(names(), std::vector<std::string>{row.event});
        else
            EXPECT_TRUE(names().empty());
    }
    // Switched off, so that the backward event below can be due to Ctrl alone.
    scene->setWarpRangeActive(false);
    events.clear();
    interactor()->SetEventInformation(200, 150, true, false);
    interactor()->InvokeEvent(vtkCommand::MouseWheelBackwardEvent);
    EXPECT_EQ(names(), std::vector<std::string>{"MouseWheelBackwardString"});
    events.clear();
    interactor()->SetKeySym("a");
    interactor()->InvokeEvent(vtkCommand::KeyPressEvent);
    ASSERT_EQ(names(), std::vector<std::string>{"KeyDownMainView"});
    EXPECT_EQ(boost::any_cast<std::string>(events.back().payload), "a");
}

TEST_F(StyleSceneTest, TheClickIntervalIsTheShorterOfTheSettingAndTheSystems)
{
    addEveryKind();
    const auto at = display(-9);
    // This setting belongs to the whole application, so it is saved here and put back at the end.
    const int systemInterval = QApplication::doubleClickInterval();
    ASSERT_EQ(KTV::Config::overrideItem("Brandel", "DoubleClickInterval", "1000"), 0);
    struct Row
    {
        int system;
        int interval; // after which a single click is reported
        int below;    // the longer of the two, which it is not
    };
    // The configured interval is 1000 ms in both rows. Against a system value of 3000 the setting
    // wins, and against 200 the system value does, so the test sees each source being the shorter
    // one.
    for (const Row& row : {Row{3000, 1000, 3000}, Row{200, 200, 1000}})
    {
        QApplication::setDoubleClickInterval(row.system);
        // A new style for each row, installed after the system value has changed, so that it works
        // with the new interval.
        installMainStyle();
        events.clear();
        QElapsedTimer clock;
        // Started before the click, so the measured time cannot come out shorter than the style's
        // own wait.
        clock.start();
        leftClick(at[0], at[1]);
        ASSERT_TRUE(waitFor([this] { return !names().empty(); })) << row.system;
        const qint64 elapsed = clock.elapsed();
        EXPECT_EQ(names(), std::vector<std::string>{"CrownLeftClickedMainView"}) << row.system;
        // Qt's coarse timers may fire up to 5% early.
        EXPECT_GE(elapsed, row.interval * 95 / 100) << row.system;
        EXPECT_LT(elapsed, row.below) << row.system;
    }
    // Both settings outlive the fixture. Qt's interval returns to the saved value, and the
    // configured one becomes 250, which is below the 300 and 350 ms that other tests wait.
    KTV::Config::overrideItem("Brandel", "DoubleClickInterval", "250");
    QApplication::setDoubleClickInterval(systemInterval);
}

TEST_F(StyleSceneTest, CustomBindingsCountOnlyExactTsAndAnUnknownCodeBindsNothing)
{
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    struct Row
    {
        const char* binding;
        bool leftRotates;
    };
    // The first of the nine codes binds the rotation to the left button, and the rows differ in
    // whether it counts. A list of three codes is too short to bind anything, even apart from its
    // F.
    const std::vector<Row> rows = {
        {"T,F,F,F,F,F,F,F,F", true},
        {"t,F,F,F,F,F,F,F,F", false}, // lower case is no code
        {"F,F,F", false},
        {"T,F,F,F,F,F,F,F,F,T,T", true}, // items past the ninth are ignored
        {"T,X,F", false},                // an unknown code: the built-in binding, nothing bound
    };
    SessionData::getInstance().interactionStyle = "InteractionStyleCustom";
    for (const Row& row : rows)
    {
        SessionData::getInstance().customInteraction = row.binding;
        // Installed after the binding is set, so that each row gets a style of its own for it.
        installMainStyle();
        // A row that rotates leaves the camera off the axis, and the check below measures from x =
        // 0.
        camera->SetPosition(0, 0, 50);
        camera->SetFocalPoint(0, 0, 0);
        camera->SetViewUp(0, 1, 0);
        press(vtkCommand::LeftButtonPressEvent, vtkCommand::LeftButtonReleaseEvent, 200, 150, false, false,
              {{240, 150}, {280, 150}});
        EXPECT_EQ(std::abs(camera->GetPosition()[0]) > 1.0, row.leftRotates) << row.binding;
        // Gives a click report still pending from this drag time to arrive before the next row
        // replaces the style.
        wait(300);
    }
}

TEST_F(StyleSceneTest, TheViewControlArrowsSetPredefinedViewsAndTheWheelIsInert)
{
    auto* unit = new KTV::ToothUnitComp("ToothUnit", kStyleCase, 11);
    root->addChild(unit);
    auto* mesh = new scenetest::SpherePart(unit, "ViewArrow", 11, 1.5);
    auto* arrow = new ArrowComponentView(mesh, "FacialView#11", "FacialView");
    scene->addComponentView(arrow, nullptr);
    arrow->setPickable(true, true);
    // A global that is set before the arrow is updated, and returned to 0 at the end for the tests
    // that follow.
    KTV::activeToothNumber = 11;
    arrow->update();
    auto* abutment = new KTV::TitaniumAbutmentComp("Abutment", kStyleCase, 11, false);
    unit->addChild(abutment);
    // Placed at x = 10 on the axis, well away from the arrow, so that each click can meet just one
    // of the two.
    auto* core = new SphereAbutmentView<AbutmentComponentCoreView>(abutment, "AbutmentCoreView#11",
                                                                   styleSphere(10, 1.5));
    scene->addComponentView(core, nullptr);
    core->setPickable(true, true);
    BrandelInteractorStyleViewControl* style = BrandelInteractorStyleViewControl::New(scene.get());
    scene->setInteractorStyle(style);
    style->Delete();
    scene->getRenderer()->ResetCameraClippingRange();
    // The arrow sits at (0, -4, 0) after its placement.
    scene->render(true);
    vtkRenderer* renderer = scene->getRenderer();
    // Projected by hand, because the display helper handles points on the x axis and the arrow
    // lies below it.
    renderer->SetWorldPoint(0, -4, 0, 1);
    renderer->WorldToDisplay();
    const int ax = static_cast<int>(renderer->GetDisplayPoint()[0] + 0.5);
    const int ay = static_cast<int>(renderer->GetDisplayPoint()[1] + 0.5);
    events.clear();
    interactor()->SetEventInformation(ax, ay, 0, 0);
    interactor()->InvokeEvent(vtkCommand::LeftButtonPressEvent);
    interactor()->InvokeEvent(vtkCommand::LeftButtonReleaseEvent);
    // Nothing has run the event loop since the click, so this style has to report it at once,
    // unlike the main style with its interval.
    ASSERT_EQ(names(), std::vector<std::string>{"SetPredefinedView"});
    using Preset = std::pair<std::string, int>;
    const auto payload = boost::any_cast<Preset>(events.back().payload);
    EXPECT_EQ(payload.first, "FacialView");
    EXPECT_EQ(payload.second, 11);

    const auto coreAt = display(10);
    events.clear();
    interactor()->SetEventInformation(coreAt[0], coreAt[1], 0, 0);
    interactor()->InvokeEvent(vtkCommand::MouseMoveEvent);
    const double* highlighted = vtkActor::SafeDownCast(core->getProp())->GetProperty()->GetColor();
    EXPECT_NEAR(highlighted[0], core->getColorByKey("Color.Inactive").red() + 0.2, 0.25) << "hovered";
    // The press has no position of its own: it happens where the hover has just put the pointer.
    interactor()->InvokeEvent(vtkCommand::LeftButtonPressEvent);
    interactor()->InvokeEvent(vtkCommand::LeftButtonReleaseEvent);
    EXPECT_EQ(names(), std::vector<std::string>{"AbutmentSelectedControlView"});

    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    // Copied, because GetPosition answers the camera's own array, which would change along with
    // the camera.
    const double before[3] = {camera->GetPosition()[0], camera->GetPosition()[1], camera->GetPosition()[2]};
    const double scale = camera->GetParallelScale();
    interactor()->InvokeEvent(vtkCommand::MouseWheelForwardEvent);
    // The distance covers a zoom in a perspective projection and the scale one in a parallel
    // projection, so the wheel has to leave both alone.
    EXPECT_EQ(camera->GetPosition()[2], before[2]);
    EXPECT_EQ(camera->GetParallelScale(), scale);
    KTV::activeToothNumber = 0;
}

} // namespace
} // namespace brandel
