/*
 * Checks how the view of a constraint message decides to show itself, where it puts its label and
 * what it announces on the command bus. The fixture builds a scene with a real renderer and
 * records the payload of each ConstraintMessage event. A test then hangs a message component below
 * a tooth part, gives it a view and calls update(), which settles both visibility and
 * announcements. The outcome depends on the process-wide active tooth number, the Enabled setting
 * and the visibility of a parent crown view, so these must be set before the call that reads them.
 */
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/AnteriorComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/case/ConstraintMessageComponentView.h"
#include "editor/scene/tests/SceneTestSupport.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <vtkActor.h>
#include <vtkActor2DCollection.h>
#include <vtkCamera.h>
#include <vtkCoordinate.h>
#include <vtkLineSource.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace brandel
{
namespace
{

const CaseId kMessageCase(4711);

// Holds one scene, one bus and one component tree per test. Components and views are created with
// plain new and handed to the tree or the scene; the fixture itself deletes none of them.
class MessageViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scenetest::application();
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        bus = std::make_unique<CommandManager>("commandManager");
        CommandManager::setCurrent(bus.get());
        root = std::make_unique<scenetest::SpherePart>(nullptr, "Case", 0);
        scene = std::make_unique<SceneManager>("MainSceneManager", widget.get(), nullptr);
        // A fixed window size gives the renderer known pixel dimensions, which the label test
        // needs to convert world points to display points.
        scene->getRenderer()->GetRenderWindow()->SetSize(400, 300);
        // The handler captures the fixture, which outlives the bus. It ignores other event names,
        // and the cast throws if a ConstraintMessage payload is not a std::string.
        bus->registerHandler<NotifyEventCommand>("Listener",
                                                 [this](const std::string& name, const boost::any& payload)
                                                 {
                                                     if (name == "ConstraintMessage")
                                                         events.push_back(
                                                             boost::any_cast<std::string>(payload));
                                                 });
        KTV::activeToothNumber = 8;
    }
    // The scene goes first because its views were built on components in the tree under root. The
    // current bus is cleared before the bus is deleted, so no dangling pointer stays behind, and
    // the widget given to the scene goes last.
    void TearDown() override
    {
        KTV::activeToothNumber = 0;
        scene.reset();
        root.reset();
        CommandManager::setCurrent(nullptr);
        bus.reset();
        widget.reset();
    }
    // A unit of the tooth with an abutment carrying a message component, and the message's view.
    ConstraintMessageComponentView* messageOn(int tooth, const std::string& text)
    {
        auto* unit = new KTV::ToothUnitComp("ToothUnit", kMessageCase, tooth);
        root->addChild(unit);
        auto* abutment = new KTV::TitaniumAbutmentComp("Abutment", kMessageCase, tooth, false);
        unit->addChild(abutment);
        message = new KTV::ConstraintMessageComp("ConstraintMessage", kMessageCase, tooth, abutment);
        // The constructor already receives the abutment, so the message may be attached by now;
        // the check avoids adding it twice.
        if (message->getParent() != abutment)
            abutment->addChild(message);
        message->setMessage(KTV::Point3(1, 2, 3), text);
        auto* view =
            new ConstraintMessageComponentView(message, makeViewName("ConstraintMessageView", tooth));
        scene->addComponentView(view, nullptr);
        return view;
    }
    // Reads the actor's own visibility flag. The view's prop must be a vtkActor, because the cast
    // gives null for anything else.
    bool shown(ConstraintMessageComponentView& view)
    {
        return vtkActor::SafeDownCast(view.getProp())->GetVisibility();
    }

    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    std::unique_ptr<CommandManager> bus;
    std::unique_ptr<scenetest::SpherePart> root;
    std::unique_ptr<SceneManager> scene;
    // Points to the message of the latest messageOn call and is null before the first; the pointer
    // does not own it.
    KTV::ConstraintMessageComp* message = nullptr;
    // Payloads in order of arrival. Tests clear the list between phases so that each expectation
    // covers one phase only.
    std::vector<std::string> events;
};

TEST_F(MessageViewTest, AMessageShowsAndIsAnnouncedOnlyOnTheActiveTooth)
{
    ConstraintMessageComponentView* view = messageOn(9, "margin height too low");
    view->update();
    EXPECT_FALSE(shown(*view));
    EXPECT_TRUE(events.empty());
    // The label is already in the renderer although the message is still hidden on tooth 9 while
    // tooth 8 is active.
    EXPECT_EQ(scene->getRenderer()->GetActors2D()->GetNumberOfItems(), 1) << "the label joins the scene";
    KTV::activeToothNumber = 9;
    view->update();
    EXPECT_TRUE(shown(*view));
    view->update();
    // A visible message is announced on each update, even when nothing changed. The payload is the
    // text, then # and the tooth number, then * and true.
    EXPECT_EQ(events,
              (std::vector<std::string>{"margin height too low#9*true", "margin height too low#9*true"}));

    // Switching away withdraws it once, with the new active tooth's number.
    events.clear();
    KTV::activeToothNumber = 8;
    view->update();
    view->update();
    EXPECT_FALSE(shown(*view));
    // The message sits on tooth 9, yet the withdrawal carries 8. The second update adds nothing
    // because the message is already withdrawn.
    EXPECT_EQ(events, (std::vector<std::string>{"TurnOffConstraintAutoTool#8*false"}));

    // Clearing the text withdraws it once.
    events.clear();
    KTV::activeToothNumber = 9;
    view->update();
    message->setMessage(KTV::Point3(0, 0, 0), "");
    view->update();
    view->update();
    EXPECT_EQ(events, (std::vector<std::string>{"margin height too low#9*true",
                                                "TurnOffConstraintAutoTool#9*false"}));
}

TEST_F(MessageViewTest, TheLabelKeepsTwentyPixelsUpAndRightOfThePointWhileTheCameraMoves)
{
    KTV::activeToothNumber = 8;
    ConstraintMessageComponentView* view = messageOn(8, "screw head exposed");
    // Frames a fixed cube instead of the scene's actors, so the starting camera does not depend on
    // what has been added.
    scene->getRenderer()->ResetCamera(-5, 5, -5, 5, -5, 5);
    view->update();
    ASSERT_TRUE(shown(*view));
    // The line source feeds the actor's mapper: its first point is the message's anchor and its
    // second the label end.
    auto* line = vtkLineSource::SafeDownCast(
        vtkActor::SafeDownCast(view->getProp())->GetMapper()->GetInputAlgorithm());
    ASSERT_NE(line, nullptr);
    auto check = [&](const char* when)
    {
        auto displayOf = [&](const double* world)
        {
            auto coordinate = vtkSmartPointer<vtkCoordinate>::New();
            coordinate->SetCoordinateSystemToWorld();
            coordinate->SetValue(world[0], world[1], world[2]);
            const double* d = coordinate->GetComputedDoubleDisplayValue(scene->getRenderer());
            // The returned pointer refers to storage inside the coordinate object, so the values
            // are copied before that object is released.
            return std::vector<double>{d[0], d[1]};
        };
        const std::vector<double> anchor = displayOf(line->GetPoint1());
        const std::vector<double> label = displayOf(line->GetPoint2());
        EXPECT_NEAR(line->GetPoint1()[0], 1.0, 1e-9) << when;
        EXPECT_NEAR(line->GetPoint1()[2], 3.0, 1e-9) << when;
        EXPECT_NEAR(label[0] - anchor[0], 20.0, 1.0) << when;
        EXPECT_NEAR(label[1] - anchor[1], 20.0, 1.0) << when;
    };
    check("at first");
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    camera->Azimuth(40);
    camera->Elevation(20);
    // No update() runs between the camera moves and the checks, so the label end must follow the
    // camera by itself.
    check("after a turn");
    // Zooming by 1.5 would stretch a fixed world offset from 20 to about 30 pixels, outside the
    // tolerance of one pixel.
    camera->Zoom(1.5);
    check("after a zoom");
}

TEST_F(MessageViewTest, DisabledMessagesShowNothingAndObserveNoCamera)
{
    const std::string old = KTV::Config::getString("ConstraintMessage", "Enabled");
    KTV::Config::overrideItem("ConstraintMessage", "Enabled", "no");
    ConstraintMessageComponentView* view = messageOn(8, "screw head exposed");
    // The setting is restored before update() runs, so the view must have taken it over while it
    // was being built.
    KTV::Config::overrideItem("ConstraintMessage", "Enabled", old);
    view->update();
    EXPECT_FALSE(shown(*view));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(scene->getRenderer()->GetActors2D()->GetNumberOfItems(), 0)
        << "no label, so no camera observer";
}

TEST_F(MessageViewTest, OfACementedAndATemporaryCrownOnlyTheVisibleCrownsMessageShows)
{
    auto* unit = new KTV::ToothUnitComp("ToothUnit", kMessageCase, 8);
    root->addChild(unit);
    auto* crown = new KTV::AnteriorComp("Crown", kMessageCase, 8);
    unit->addChild(crown);
    crown->setModel(new KTV::LSMCrown(8, 2, 0, true));
    // Both further crowns are built on the model of the unit's first crown, so that crown must
    // have its model set before.
    auto* model = dynamic_cast<KTV::LSMCrown*>(crown->getModel());
    auto* cemented = new KTV::CementedCrownComp("CementedCrown", kMessageCase, 8, model);
    unit->addChild(cemented);
    auto* temp = new KTV::TempCrownComp("TempCrown", kMessageCase, 8, model);
    unit->addChild(temp);
    struct Crown
    {
        scenetest::SphereView* crownView;
        ConstraintMessageComponentView* messageView;
    };
    auto withMessage = [&](KTV::ToothPartComp* part, const std::string& name)
    {
        auto* text = new KTV::ConstraintMessageComp("ConstraintMessage", kMessageCase, 8, part);
        if (text->getParent() != part)
            part->addChild(text);
        text->setMessage(KTV::Point3(0, 0, 0), "cemented crown wall is too thin");
        // The crown's view stands in as a sphere: only its visibility matters here.
        auto* crownView = new scenetest::SphereView(root.get(), name + "View#8");
        scene->addComponentView(crownView, nullptr);
        auto* messageView = new ConstraintMessageComponentView(text, name + "MessageView#8");
        // Passing the crown's view as parent ties the message to that view's visibility, so the
        // parent is added first.
        scene->addComponentView(messageView, crownView);
        return Crown{crownView, messageView};
    };
    const Crown first = withMessage(cemented, "CementedCrown");
    const Crown second = withMessage(temp, "TempCrown");
    first.crownView->setVisible(false);
    second.crownView->setVisible(true);
    first.messageView->update();
    second.messageView->update();
    EXPECT_FALSE(shown(*first.messageView));
    EXPECT_TRUE(shown(*second.messageView));
    // Both messages have the same text and the tooth is active for both, so a single event shows
    // that the hidden crown's message is not announced either.
    EXPECT_EQ(events.size(), 1u);
}

} // namespace
} // namespace brandel
