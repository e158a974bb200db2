// Drags as a person makes them, through the shown widget's interactor, with the process-wide
// solver running a rule on its thread until it is interrupted; the camera's fading and hiding.
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "editor/3DWidgets/tests/display/HandleTestSupport.h"
#include "editor/bus/DesignFlags.h"
#include "editor/scene/vtkHandleWidget1.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "services/Config.h"

#include <boost/thread/thread.hpp>

#include <vtkActor.h>
#include <vtkCallbackCommand.h>
#include <vtkNew.h>
#include <vtkProperty.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

namespace brandel::handletest
{
namespace
{

// Solved on the solver's thread it holds the pass until interrupted (while hold is set); the
// forced pass runs it on the GUI thread at once. Counts both.
class HoldingRule : public KTV::Constraint
{
public:
    explicit HoldingRule(std::thread::id gui) : Constraint("HoldingRule"), m_gui(gui)
    {
        runAfterInterrupt = true;
    }
    void init(Component* component, Component*) override { m_component = component; }
    bool isFor(Component* component) override { return component == m_component; }
    void solve() override
    {
        if (std::this_thread::get_id() == m_gui)
        {
            ++forced;
            return;
        }
        ++threaded;
        while (hold && !boost::this_thread::interruption_requested())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (boost::this_thread::interruption_requested())
            ++interrupted;
    }
    std::atomic<int> forced{0};
    std::atomic<int> threaded{0};
    std::atomic<int> interrupted{0};
    std::atomic<bool> hold{true};

private:
    std::thread::id m_gui;
    Component* m_component = nullptr;
};

class HandleDragTest : public HandleSceneTest
{
protected:
    void SetUp() override
    {
        HandleSceneTest::SetUp();
        KTV::globalSolverRunning = false;
    }
    void TearDown() override
    {
        if (solver)
        {
            rule->hold = false;
            solver->join();
        }
        KTV::globalSolver = nullptr;
        solver.reset();
        KTV::Config::overrideItem("Multithreading", "Enable", "yes");
        HandleSceneTest::TearDown();
    }
    void makeSolver(bool threaded)
    {
        ASSERT_EQ(KTV::Config::overrideItem("Multithreading", "Enable", threaded ? "yes" : "no"), 0);
        solver = std::make_unique<KTV::CSolver>(false);
        auto owned = std::make_unique<HoldingRule>(guiThread);
        rule = owned.get();
        solver->addUnchecked(root.get(), nullptr, std::move(owned));
        KTV::globalSolver = solver.get();
    }
    // A probe with the three definitions (29, x, +1), (30, y, +1), (31, z, +1) at the origin.
    ProbeHandle* threeAxes(const std::string& name, int buttonMask)
    {
        ProbeHandle* handle = probe(name, Sphere);
        handle->m_buttonMask = buttonMask;
        handle->addHandle({29, 0, 1});
        handle->addHandle({30, 1, 1});
        handle->addHandle({31, 2, 1});
        return handle;
    }
    std::unique_ptr<KTV::CSolver> solver;
    HoldingRule* rule = nullptr;
};

TEST_F(HandleDragTest, EachStepStopsAppliesAnnouncesAndRestartsTheSolver)
{
    makeSolver(true);
    ProbeHandle* handle = threeAxes("Drag", 0);
    const int steps = 6;
    drag({0, 0, 0}, {0.3, 2.0, 0}, steps, [&] { rule->hold = false; });

    const std::vector<std::string> events = loggedEvents();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "StartInteraction");
    EXPECT_EQ(events.back(), "EndInteraction");
    EXPECT_EQ(events[events.size() - 2], "SolverEnd");
    // Per step: the stop, the active id, the view update after the forced pass.
    std::vector<std::string> expected{"StartInteraction"};
    for (int i = 0; i < steps; ++i)
    {
        expected.push_back("RequestThreadStop");
        expected.push_back("ActiveHandleId:Drag#0");
        expected.push_back("RequestViewUpdate");
    }
    expected.push_back("SolverEnd");
    expected.push_back("EndInteraction");
    EXPECT_EQ(events, expected);

    // Every step computed along y for id 30 and applied the dragged y; the scene kept the id.
    ASSERT_EQ(handle->computed.size(), static_cast<std::size_t>(steps));
    for (const auto& c : handle->computed)
    {
        EXPECT_EQ(c.axis, 1);
        EXPECT_EQ(c.id, 30);
        EXPECT_EQ(c.direction, 1);
    }
    ASSERT_EQ(handle->applied.size(), static_cast<std::size_t>(steps));
    EXPECT_EQ(handle->applied.back().id, 30);
    EXPECT_NEAR(handle->applied.back().value, 2.0, 0.05);
    EXPECT_EQ(handle->applied.back().sceneActiveId, 30);
    EXPECT_EQ(scene->getActiveHandleId(), -1);
    // One forced pass per step; the thread ran at every restart and each later step interrupted it.
    EXPECT_EQ(rule->forced.load(), steps);
    // The solver's thread may not reach the rule before the next step stops it again.
    EXPECT_GE(rule->threaded.load(), 1);
    EXPECT_LE(rule->threaded.load(), steps);
    EXPECT_LE(rule->interrupted.load(), rule->threaded.load());
    EXPECT_FALSE(KTV::globalSolverRunning.load());
}

TEST_F(HandleDragTest, TheFirstActiveIdKeepsTheDragAndAnAmbiguousStepRests)
{
    makeSolver(true);
    // (2, 1.7) is ambiguous at every step: computed at rest for the first definition, unannounced.
    ProbeHandle* handle = threeAxes("Ambiguous", 0);
    drag({0, 0, 0}, {2.0, 1.7, 0}, 4, [&] { rule->hold = false; });
    ASSERT_EQ(handle->computed.size(), 4u);
    for (const auto& c : handle->computed)
    {
        EXPECT_EQ(c.axis, 0);
        EXPECT_EQ(c.id, 29);
        for (double x : c.position)
            EXPECT_NEAR(x, 0.0, 1e-12);
    }
    EXPECT_EQ(countOf("ActiveHandleId:Ambiguous#0"), 0);
    EXPECT_EQ(countOf("RequestViewUpdate"), 4);

    // A drag that starts along x and turns to y stays on id 29, at rest once y dominates.
    handle->setEnabled(false);
    ProbeHandle* turning = threeAxes("Turning", 0);
    rule->hold = true;
    const auto a = display(0, 0, 0);
    event(vtkCommand::MouseMoveEvent, a);
    event(vtkCommand::LeftButtonPressEvent, a);
    event(vtkCommand::MouseMoveEvent, display(1.0, 0, 0));
    event(vtkCommand::MouseMoveEvent, display(1.0, 3.0, 0));
    rule->hold = false;
    event(vtkCommand::LeftButtonReleaseEvent, display(1.0, 3.0, 0));
    ASSERT_EQ(turning->computed.size(), 2u);
    EXPECT_EQ(turning->computed[0].id, 29);
    EXPECT_NEAR(turning->computed[0].position[0], 1.0, 0.05);
    EXPECT_EQ(turning->computed[1].axis, 0);
    EXPECT_EQ(turning->computed[1].id, 30); // the picked id stays with computeValues
    EXPECT_NEAR(turning->computed[1].position[1], 0.0, 1e-12);
    EXPECT_EQ(countOf("ActiveHandleId:Turning#0"), 1);
}

TEST_F(HandleDragTest, AMaskedStepOnlyStopsAndTheEndRestartsTheSolver)
{
    makeSolver(true);
    // Mask 1 and no left button held: the representation stays, the steps change nothing.
    ProbeHandle* handle = threeAxes("Masked", 1);
    drag({0, 0, 0}, {0, 2.0, 0}, 3, [&] { rule->hold = false; });
    EXPECT_TRUE(handle->computed.empty());
    EXPECT_TRUE(handle->applied.empty());
    const std::vector<std::string> expected{"StartInteraction",  "RequestThreadStop", "RequestThreadStop",
                                            "RequestThreadStop", "SolverEnd",         "EndInteraction"};
    EXPECT_EQ(loggedEvents(), expected);
    // The values stopped mid-pass are solved before "SolverEnd" goes out.
    EXPECT_EQ(rule->threaded.load(), 1);
    EXPECT_EQ(rule->forced.load(), 0);
    const double* at = handle->getRepresentation()->GetWorldPosition();
    EXPECT_EQ(at[1], 0.0);
}

TEST_F(HandleDragTest, WithoutAThreadedSolverTheEndOnlyAnnouncesItself)
{
    makeSolver(false);
    rule->hold = false;
    threeAxes("Inline", 0);
    const auto a = display(0, 0, 0);
    event(vtkCommand::MouseMoveEvent, a);
    event(vtkCommand::LeftButtonPressEvent, a);
    event(vtkCommand::LeftButtonReleaseEvent, a);
    EXPECT_EQ(loggedEvents(), (std::vector<std::string>{"StartInteraction", "EndInteraction"}));
}

TEST_F(HandleDragTest, AWidgetThatDoesNotSolveWhileDraggingSolvesAtTheEnd)
{
    makeSolver(true);
    ProbeHandle* quiet = threeAxes("Quiet", 0);
    quiet->solves = false;
    drag({0, 0, 0}, {0, 2.0, 0}, 2, [&] { rule->hold = false; });
    EXPECT_EQ(quiet->applied.size(), 2u);
    EXPECT_EQ(countOf("RequestViewUpdate"), 2);
    EXPECT_EQ(rule->forced.load(), 0);
    // The end restarts the solver that the steps stopped, then joins it.
    EXPECT_EQ(rule->threaded.load(), 1);
    EXPECT_EQ(countOf("SolverEnd"), 1);
}

TEST_F(HandleDragTest, NonFiniteValuesAreSkipped)
{
    ProbeHandle* handle = threeAxes("NaN", 0);
    handle->nextValueIsNaN = true;
    drag({0, 0, 0}, {0, 2.0, 0}, 3);
    EXPECT_EQ(handle->computed.size(), 3u);
    EXPECT_TRUE(handle->applied.empty());
    // No solver: each step still asks for a view update.
    EXPECT_EQ(countOf("RequestViewUpdate"), 3);
}

TEST_F(HandleDragTest, TheCameraHidesHandlesSeenEndOnAndFadesByTheRule)
{
    // One definition along z: looking down -z sees it end-on.
    ProbeHandle* single = probe("EndOn", Sphere);
    single->addHandle({1, 2, 1});
    ProbeHandle* both = probe("Both", Sphere);
    both->addHandle({1, 2, 1});
    both->addHandle({2, 0, 1});
    lookAlong(0.02, 0, -1, 0, 1, 0);
    vtkActor* endOn = single->getRepresentation()->GetActor();
    EXPECT_EQ(endOn->GetVisibility(), 0);
    EXPECT_FALSE(single->m_vtkWidget->GetEnabled());
    EXPECT_EQ(both->getRepresentation()->GetActor()->GetVisibility(), 1);
    EXPECT_TRUE(both->m_vtkWidget->GetEnabled());
    // Turned away, it is back.
    lookAlong(-1, 0, 0, 0, 1, 0);
    EXPECT_EQ(endOn->GetVisibility(), 1);
    EXPECT_TRUE(single->m_vtkWidget->GetEnabled());

    // A fade rule (1 degree, 0.9) on the +z side: at 0 the rule's opacity, at 0.5 degrees between it
    // and the colour's 0.4, beyond 1 degree the colour again.
    both->m_fadeRule[5] = {1.0, 0.9};
    vtkProperty* property = both->getRepresentation()->GetProperty();
    const double ambient = property->GetAmbient();
    struct Turn
    {
        double degrees;
        double opacity;
    };
    const double f = std::sin(0.25 * M_PI);
    for (const Turn& t : {Turn{0.0, 0.9}, Turn{0.5, f * 0.4 + (1 - f) * 0.9}, Turn{2.0, 0.4}})
    {
        const double r = t.degrees * M_PI / 180.0;
        lookAlong(0, std::sin(r), std::cos(r), 0, 1, 0);
        EXPECT_NEAR(property->GetOpacity(), t.opacity, 1e-6) << t.degrees;
    }
    EXPECT_EQ(property->GetAmbient(), ambient);
    EXPECT_NEAR(both->getRepresentation()->GetSelectedProperty()->GetOpacity(), 1.0, 1e-12);

    // With the fade mode off, a side within the hide angle hides at once.
    both->m_fadeMode[0] = false;
    lookAlong(-1, 0.1, 0, 0, 1, 0);
    EXPECT_EQ(both->getRepresentation()->GetActor()->GetVisibility(), 0);
    lookAlong(0, 0, -1, 0, 1, 0);
    EXPECT_EQ(both->getRepresentation()->GetActor()->GetVisibility(), 1);
}

TEST_F(HandleDragTest, ACameraMoveOfSeveralStepsTestsTheHandlesOnceAtItsEnd)
{
    // Looking along -x, then moved on to look along -x from elsewhere: each move's first step alone
    // (the new position with the old focal point, or the new focal point with the old position)
    // looks along -z and would see the z handle end-on.
    ProbeHandle* zHandle = probe("AlongZ", Sphere);
    zHandle->addHandle({1, 2, 1});
    ProbeHandle* xHandle = probe("AlongX", Sphere);
    xHandle->addHandle({2, 0, 1});
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    struct Move
    {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Move> moves = {
        {"setCamera",
         [&] {
             scene->setCamera({0, 0, 50}, {-50, 0, 50}, {0, 1, 0});
         }},
        {"fitCamera",
         [&]
         {
             // A box round the world point (50, 0, -50), in camera coordinates.
             double world[4] = {50, 0, -50, 1}, middle[4];
             camera->GetViewTransformMatrix()->MultiplyPoint(world, middle);
             scene->fitCamera(
                 {middle[0] - 5, middle[0] + 5, middle[1] - 5, middle[1] + 5, middle[2] - 5, middle[2] + 5});
         }},
    };
    for (const Move& move : moves)
    {
        lookAlong(-1, 0, 0, 0, 1, 0);
        ASSERT_TRUE(zHandle->m_vtkWidget->GetEnabled()) << move.name;
        ToggleCount zToggles(zHandle->m_vtkWidget), xToggles(xHandle->m_vtkWidget);
        move.run();
        double direction[3];
        camera->GetDirectionOfProjection(direction);
        EXPECT_NEAR(direction[0], -1.0, 1e-9) << move.name;
        EXPECT_EQ(zToggles.toggles, 0) << move.name;
        EXPECT_TRUE(zHandle->m_vtkWidget->GetEnabled()) << move.name;
        EXPECT_EQ(zHandle->getRepresentation()->GetActor()->GetVisibility(), 1) << move.name;
        // The x handle is seen end-on before and after: it stays hidden.
        EXPECT_EQ(xToggles.toggles, 0) << move.name;
        EXPECT_FALSE(xHandle->m_vtkWidget->GetEnabled()) << move.name;
        EXPECT_EQ(xHandle->getRepresentation()->GetActor()->GetVisibility(), 0) << move.name;
        EXPECT_FALSE(scene->isCameraMoving()) << move.name;
    }
    // Moved to look down z, the z handle hides and the x handle is back, each toggled once.
    ToggleCount zToggles(zHandle->m_vtkWidget), xToggles(xHandle->m_vtkWidget);
    scene->setCamera({0, 0, 50}, {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(zToggles.toggles, 1);
    EXPECT_EQ(xToggles.toggles, 1);
    EXPECT_EQ(zHandle->getRepresentation()->GetActor()->GetVisibility(), 0);
    EXPECT_FALSE(zHandle->m_vtkWidget->GetEnabled());
    EXPECT_EQ(xHandle->getRepresentation()->GetActor()->GetVisibility(), 1);
    EXPECT_TRUE(xHandle->m_vtkWidget->GetEnabled());
}

} // namespace
} // namespace brandel::handletest

#include "components/crowns/CementedCrownComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "tools/fixtures/DualArchModel.h"

namespace brandel::handletest
{
namespace
{

// A handle on a crown with a statistical model made from generated templates.
class CrownHoverTest : public HandleSceneTest
{
protected:
    void SetUp() override
    {
        archData = std::make_unique<KTV::fixtures::ArchDataRoot>("handle-hover");
        HandleSceneTest::SetUp();
        KTV::morphCrownShape = false;
    }
    void TearDown() override
    {
        KTV::morphCrownShape = false;
        HandleSceneTest::TearDown();
        archData.reset();
    }
    std::unique_ptr<KTV::fixtures::ArchDataRoot> archData;
};

TEST_F(CrownHoverTest, HoverSelectsOnlyWithControlOrMorphingAndLeaveClearsTheSelection)
{
    auto* crown = new KTV::CementedCrownComp("CementedCrown", CaseId(4711), 8);
    root->addChild(crown);
    KTV::LSMCrown* model = KTV::createLSMCrown(8, "PCA");
    ASSERT_NE(model, nullptr);
    crown->setModel(model);
    auto* handle = new ProbeHandle(crown, "Crown.Point#8");
    scene->addComponentView(handle, nullptr);
    handle->configure(Sphere, nullptr, Color(1, 0, 0, 1, "Color"), Color(0, 1, 0, 1, "Color"), 0.2, 2.0,
                      false);
    handle->addHandle({1, 0, 1});
    vtkPolygonalHandleRepresentation3D1* representation = handle->getRepresentation();

    // Neither Control nor morphing: nothing.
    representation->InvokeEvent(vtkPolygonalHandleRepresentation3D1::HandleHoverEvent);
    EXPECT_EQ(countOf("RequestViewUpdate"), 0);
    KTV::morphCrownShape = true;
    representation->InvokeEvent(vtkPolygonalHandleRepresentation3D1::HandleHoverEvent);
    EXPECT_EQ(countOf("RequestViewUpdate"), 1);
    KTV::morphCrownShape = false;
    widget->interactor()->SetControlKey(1);
    representation->InvokeEvent(vtkPolygonalHandleRepresentation3D1::HandleHoverEvent);
    EXPECT_EQ(countOf("RequestViewUpdate"), 2);
    widget->interactor()->SetControlKey(0);

    // Leaving clears the selection, with no key test.
    model->selectedMorphPoint = 3;
    representation->InvokeEvent(vtkPolygonalHandleRepresentation3D1::HandleLeaveEvent);
    EXPECT_EQ(model->selectedMorphPoint, -1);
    EXPECT_EQ(countOf("RequestViewUpdate"), 3);

    // A handle on a part without a statistical crown ignores both.
    ProbeHandle* plain = probe("Plain", Sphere);
    plain->addHandle({1, 0, 1});
    KTV::morphCrownShape = true;
    plain->getRepresentation()->InvokeEvent(vtkPolygonalHandleRepresentation3D1::HandleHoverEvent);
    plain->getRepresentation()->InvokeEvent(vtkPolygonalHandleRepresentation3D1::HandleLeaveEvent);
    EXPECT_EQ(countOf("RequestViewUpdate"), 3);
}

} // namespace
} // namespace brandel::handletest
