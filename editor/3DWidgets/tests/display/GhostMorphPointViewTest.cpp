// The ghost morph-point view on a shown statistical crown, driven through the interactor: the
// ghost under the pointer, the wheel steps, placing morph points with their handles and texture
// strokes.
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/LSMCrownData.h"
#include "editor/3DWidgets/MorphPointWidget.h"
#include "editor/3DWidgets/tests/display/HandleTestSupport.h"
#include "editor/bus/DesignFlags.h"
#include "editor/caseeditor/CaseEditor.h"
#include "editor/scene/crown/CrownComponentView.h"
#include "editor/scene/crown/CrownGhostMorphPointComponentView.h"
#include "editor/tools/CrownGhostMorphPointComponent.h"
#include "geometry/tests/LogCapture.h"
#include "services/Session.h"
#include "services/Style.h"
#include "tools/fixtures/LsmTemplates.h"

#include <vtkActor.h>
#include <vtkProperty.h>

namespace brandel::handletest
{
namespace
{

// The case root of the ghost tests: the paired crown is found among all its descendants.
class GhostCaseRoot : public KTV::QuorvaneCaseComp
{
public:
    // The case id is the one tooth() gives to the unit, the crown and the ghost part, so the whole
    // tree belongs to one case.
    GhostCaseRoot() : QuorvaneCaseComp(CaseId(4711), 0) {}
    // Returns the first ZPRComponent with this number in getDescendants() order, or nullptr when
    // none has it. tooth() gives the unit, crown and ghost part of one tooth the same number, so
    // that order decides between those that qualify.
    ZPRComponent* findByNumber(int number) override
    {
        for (Component* node : getDescendants())
            if (auto* part = dynamic_cast<ZPRComponent*>(node))
                if (part->getNumber() == number)
                    return part;
        return nullptr;
    }
};

// Each test starts with tooth 14 built, active and under the camera, with its target vertex
// projected by overCrown() to the pixel to point at. The tests then set the process-wide mode
// flags themselves, send interactor events and read the results from the ghost view and the
// crown's LSMCrown model.
class GhostMorphPointViewTest : public HandleSceneTest
{
protected:
    // Plain pointers into the component tree and the scene; the fixture never deletes through
    // them, and they must not be used once TearDown has removed the views and the case root.
    struct Tooth
    {
        KTV::CrownComp* crown = nullptr;
        CrownComponentView* crownView = nullptr;
        CrownGhostMorphPointComponentView* ghost = nullptr;
    };

    // The order matters: the templates are written and the loaded data forgotten before tooth()
    // makes the first LSMCrown, and the camera can be aimed only once that crown has a mesh.
    void SetUp() override
    {
        KTV::Session::reset();
        HandleSceneTest::SetUp();
        editor = std::make_unique<CaseEditor>("CaseEditor");
        data = std::make_unique<KTV::fixtures::DataRoot>("ghost-morph-point");
        // Closed crowns in millimetres, as the sample cases have them.
        KTV::fixtures::TemplateShape shape;
        shape.rows = 10;
        shape.cols = 48;
        shape.crown = true;
        shape.anatomicalFrame = true;
        KTV::fixtures::writeArchTemplates(data->acm(), shape);
        // Crown data loaded by an earlier test must not be reused for the templates just written.
        KTV::LSMCrownData::forgetLoaded();
        KTV::activeToothNumber = 14;
        active = tooth(14);
        // The camera looks at the crown's vertex farthest from its morph points, from outside.
        KTV::LSMCrown* model = modelOf(active.crown);
        const std::vector<KTV::Point3>& points = model->getMesh(false).points;
        // Starting below zero lets the first valid vertex win even if it coincides with a morph
        // point. The comparison below is strict, so on a tie the lower index stays the target.
        double best = -1.0;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            // Vertices the model reports as invalid cannot become the target, however far from a
            // morph point they lie.
            if (!model->isValidVertex(static_cast<std::int32_t>(i)))
                continue;
            double nearest = 1e300;
            for (const KTV::MorphPoint& p : model->morphPoints)
                nearest = std::min(nearest, KTV::Vector3(p.position, points[i]).length());
            if (nearest > best)
            {
                best = nearest;
                target = points[i];
            }
        }
        // Kept so that the hover test can require enough free surface round the target; a morph
        // point close by would keep the ghost hidden.
        farthest = best;
        const KTV::Point3 c = centreOf(active.crown);
        // Unit direction from the crown's centre through the target. Placing the camera 50 units
        // along it makes the view look inwards, with the target in the middle of the picture.
        KTV::Vector3 out(c, target);
        out.normalize();
        vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
        camera->SetFocalPoint(target.x, target.y, target.z);
        camera->SetPosition(target.x + 50.0 * out.x, target.y + 50.0 * out.y, target.z + 50.0 * out.z);
        // The up vector must not be parallel to the view direction. Y serves until the view comes
        // within about 26 degrees of it (|out.y| of 0.9 or more), then X takes over.
        camera->SetViewUp(std::fabs(out.y) < 0.9 ? 0.0 : 1.0, std::fabs(out.y) < 0.9 ? 1.0 : 0.0, 0.0);
        // The clipping range follows from the camera position, so it is reset after the move and
        // before the render; with the old range the crown could be cut away.
        scene->getRenderer()->ResetCameraClippingRange();
        scene->render(true);
    }
    void TearDown() override
    {
        // These flags are global to the process and would carry over into the next test. For the
        // texture mode, off is -1, not 0.
        KTV::morphCrownShape = false;
        KTV::textureEditMode = -1;
        KTV::activeToothNumber = 0;
        // The views were given a raw pointer to the editor and show parts of the case tree, so
        // they go before both.
        scene->removeAllComponentViews();
        // Lets Qt deliver what is already queued while the editor and the case tree still exist.
        QApplication::processEvents();
        editor.reset();
        caseRoot.reset();
        HandleSceneTest::TearDown();
        data.reset();
        KTV::LSMCrownData::forgetLoaded();
        KTV::Session::reset();
    }
    // Builds one tooth from the case root down: the unit, its crown with a statistical model, the
    // ghost part, then the two views. The crown gets its model before its view is made, and the
    // crown view is in the scene before the ghost view is added under it.
    Tooth tooth(int number)
    {
        Tooth t;
        auto* unit = new KTV::ToothUnitComp("ToothUnit" + std::to_string(number), CaseId(4711), number);
        caseRoot->addChild(unit);
        t.crown = new KTV::CrownComp("Crown", CaseId(4711), number);
        unit->addChild(t.crown);
        t.crown->setModel(new KTV::LSMCrown(number, 2, 0, false));
        auto* ghostPart =
            new CrownGhostMorphPointComponent("CrownGhostMorphPoint", CaseId(4711), number, unit);
        t.crownView = new CrownComponentView(t.crown, makeViewName("CrownView", number));
        t.crownView->setCaseEditor(editor.get());
        scene->addComponentView(t.crownView, nullptr);
        // The ghost itself is not pickable, so it is the crown that the pointer has to hit.
        t.crownView->setPickable(true, true);
        t.crownView->update();
        t.ghost = new CrownGhostMorphPointComponentView(ghostPart,
                                                        makeViewName("CrownGhostMorphPointView", number));
        t.ghost->setCaseEditor(editor.get());
        scene->addComponentView(t.ghost, t.crownView);
        t.ghost->update();
        return t;
    }
    // Gives nullptr for a model of another type; callers count on tooth() having set an LSMCrown.
    static KTV::LSMCrown* modelOf(KTV::CrownComp* c) { return dynamic_cast<KTV::LSMCrown*>(c->getModel()); }
    // The mean of the crown's current vertices in world coordinates (the unit frame is the identity).
    static KTV::Point3 centreOf(KTV::CrownComp* c)
    {
        const std::vector<KTV::Point3>& points = modelOf(c)->getMesh(false).points;
        KTV::Point3 sum(0.0, 0.0, 0.0);
        for (const KTV::Point3& p : points)
            sum = KTV::Point3(sum.x + p.x, sum.y + p.y, sum.z + p.z);
        // The mean needs a mesh with at least one vertex.
        const double n = static_cast<double>(points.size());
        return KTV::Point3(sum.x / n, sum.y / n, sum.z / n);
    }
    // The display position of the target vertex, shifted by pixels.
    std::array<int, 2> overCrown(int dx = 0, int dy = 0)
    {
        const auto at = display(target.x, target.y, target.z);
        return {at[0] + dx, at[1] + dy};
    }
    // Sends any interactor event with modifier keys held; the tests use it for the wheel. The
    // modifiers are set before the event and cleared after it, so that later events do not see a
    // key still down.
    void key(unsigned long id, const std::array<int, 2>& at, bool control, bool shift)
    {
        vtkRenderWindowInteractor* interactor = widget->interactor();
        interactor->SetEventInformation(at[0], at[1], control ? 1 : 0, shift ? 1 : 0);
        interactor->InvokeEvent(id);
        interactor->SetEventInformation(at[0], at[1], 0, 0);
    }
    // The move comes first, so the ghost is brought to this pixel before the press acts on it.
    void click(const std::array<int, 2>& at)
    {
        event(vtkCommand::MouseMoveEvent, at);
        event(vtkCommand::LeftButtonPressEvent, at);
        event(vtkCommand::LeftButtonReleaseEvent, at);
    }
    // Morph points from index 23 on count as custom: a model with 24 points gives one id, and one
    // with 23 or fewer gives an empty list.
    static std::vector<int> customIds(KTV::LSMCrown* model)
    {
        std::vector<int> ids;
        for (std::size_t i = 23; i < model->morphPoints.size(); ++i)
            ids.push_back(model->morphPoints[i].vertexId);
        return ids;
    }
    // Handles of both crowns of a pair can match the same name pattern, so a view counts only if
    // it is a MorphPointWidget and its component is this very crown.
    int morphHandlesOf(KTV::CrownComp* c)
    {
        int n = 0;
        for (ComponentView* view : scene->findComponentViews("Crown\\.MorphPoint.*"))
            n += dynamic_cast<MorphPointWidget*>(view) && view->getComponent() == c ? 1 : 0;
        return n;
    }
    static vtkActor* actorOf(CrownGhostMorphPointComponentView* ghost)
    {
        return vtkActor::SafeDownCast(ghost->getProp());
    }

    std::unique_ptr<KTV::fixtures::DataRoot> data;
    // Made with the fixture rather than in SetUp, so it is there when tooth() adds its first unit.
    std::unique_ptr<GhostCaseRoot> caseRoot = std::make_unique<GhostCaseRoot>();
    std::unique_ptr<CaseEditor> editor;
    Tooth active;
    KTV::Point3 target;
    // The target's distance to the nearest morph point.
    double farthest = 0.0;
};

TEST_F(GhostMorphPointViewTest, PipelineStartsHiddenWithHalfTheSphereRadius)
{
    vtkActor* actor = actorOf(active.ghost);
    EXPECT_FALSE(active.ghost->isGhostVisible());
    EXPECT_FALSE(actor->GetVisibility());
    EXPECT_DOUBLE_EQ(actor->GetProperty()->GetOpacity(), 0.25);
    double rgb[3];
    actor->GetProperty()->GetColor(rgb);
    EXPECT_DOUBLE_EQ(rgb[0], 0.2);
    EXPECT_DOUBLE_EQ(rgb[2], 0.9);
    EXPECT_DOUBLE_EQ(active.ghost->getTextureRadius(), 1.0);
    EXPECT_DOUBLE_EQ(active.ghost->getTextureStrength(), 0.3);
    // Measures the sphere by its z extent, which is twice its radius. The mapper is updated first
    // because the bounds of its input are current only after the pipeline has run.
    auto height = [actor]()
    {
        actor->GetMapper()->Update();
        double b[6];
        actor->GetMapper()->GetInput()->GetBounds(b);
        return b[5] - b[4];
    };
    EXPECT_NEAR(height(), 2 * 0.1, 1e-6);
    EXPECT_FALSE(active.ghost->isPickable());

    KTV::Session::instance()->style()->set("*3DWidgets*SphereRadius", "0.4");
    // The new style value takes effect when the pipeline is built again: 0.4 gives a radius of 0.2
    // and a height of 0.4. The lambda still reads the actor fetched at the start, so the rebuild
    // has to keep that actor.
    active.ghost->createPipeline();
    EXPECT_NEAR(height(), 2 * 0.2, 1e-6);
}

TEST_F(GhostMorphPointViewTest, HoverShowsTheGhostOnTheCrownOnlyWhileAModeIsOn)
{
    // Precondition of the test: with a morph point nearer to the target, a hidden ghost would say
    // nothing about the modes.
    ASSERT_GT(farthest, 0.8);
    const auto at = overCrown();
    // The corner pixel lies off the crown, so the next move is a real entry onto it.
    event(vtkCommand::MouseMoveEvent, {3, 3});
    event(vtkCommand::MouseMoveEvent, at);
    EXPECT_FALSE(active.ghost->isGhostVisible());

    KTV::morphCrownShape = true;
    // Earlier events may already have asked for updates, so only the increase is checked.
    const int before = countOf("RequestViewUpdate");
    event(vtkCommand::MouseMoveEvent, at);
    ASSERT_TRUE(active.ghost->isGhostVisible());
    EXPECT_GT(countOf("RequestViewUpdate"), before);
    // The flag changes with the hover; the actor's visibility is read after the view has been
    // updated.
    active.ghost->update();
    EXPECT_TRUE(actorOf(active.ghost)->GetVisibility());
    // The ghost sits on the crown surface under the pointer, by the target vertex.
    EXPECT_LT(KTV::Vector3(active.ghost->getGhostPosition(), target).length(), 0.3);

    // Off the crown, or on another tooth, it hides.
    event(vtkCommand::MouseMoveEvent, {3, 3});
    EXPECT_FALSE(active.ghost->isGhostVisible());
    // The mode stays on and the pointer returns to the crown, so the active tooth number alone
    // keeps the ghost hidden.
    KTV::activeToothNumber = 3;
    event(vtkCommand::MouseMoveEvent, at);
    EXPECT_FALSE(active.ghost->isGhostVisible());
}

TEST_F(GhostMorphPointViewTest, WheelStepsRadiusAndStrengthToTheirLimits)
{
    const auto at = overCrown();
    KTV::LSMCrown* model = modelOf(active.crown);
    struct Step
    {
        bool forward;
        bool control;
        bool shift;
        int times;
        double radius;
        double strength;
    };
    // The rows build on each other, each starting from the values the last one left. A notch
    // changes the radius by 0.1 and the strength by 0.02: from 1.0 the radius reaches 1.8 after 8
    // of the 12 notches, and from 0.3 the strength reaches 0.4 after 5 of the 8, so the surplus
    // notches test the limits.
    const Step steps[] = {
        {true, true, false, 12, 1.8, 0.3},  // Ctrl forward stops at 1.8
        {false, true, false, 20, 0.3, 0.3}, // Ctrl backward stops at 0.3
        {true, false, true, 8, 0.3, 0.4},   // Shift forward stops at 0.4
        {false, false, true, 20, 0.3, 0.1}, // Shift backward stops at 0.1
        {true, false, false, 3, 0.3, 0.1},  // neither key: nothing
        {true, true, true, 1, 0.4, 0.1},    // both: the radius
    };
    for (const Step& s : steps)
    {
        for (int i = 0; i < s.times; ++i)
            key(s.forward ? vtkCommand::MouseWheelForwardEvent : vtkCommand::MouseWheelBackwardEvent, at,
                s.control, s.shift);
        EXPECT_NEAR(active.ghost->getTextureRadius(), s.radius, 1e-9);
        EXPECT_NEAR(active.ghost->getTextureStrength(), s.strength, 1e-9);
        // While the tooth is active, the model's brush has to follow the view's values after every
        // row.
        EXPECT_NEAR(model->getBrushRadius(), s.radius, 1e-9);
        EXPECT_NEAR(model->getBrushStrength(), s.strength, 1e-9);
    }
    // On a tooth that is not the active one the strength stays the view's own.
    KTV::activeToothNumber = 3;
    // One notch takes the view from 0.1 to 0.12, while the model's brush keeps the 0.1 left by the
    // last row.
    key(vtkCommand::MouseWheelForwardEvent, at, false, true);
    EXPECT_NEAR(active.ghost->getTextureStrength(), 0.12, 1e-9);
    EXPECT_NEAR(model->getBrushStrength(), 0.1, 1e-9);
}

TEST_F(GhostMorphPointViewTest, ClickAddsAMorphPointWithItsHandleUnlessOneIsNear)
{
    KTV::LSMCrown* model = modelOf(active.crown);
    // Without custom morphing the press would take the texture branch and add no point.
    ASSERT_TRUE(model->customMorphingEnabled);
    KTV::morphCrownShape = true;
    // Has to exist before the click, or the message would not be captured.
    KTV::test::LogCapture log("morvane.brandel.tools.crownghostmorphpointcomponentview");
    const auto at = overCrown();
    click(at);
    const std::vector<int> added = customIds(model);
    // Stops the test here on failure, since added[0] is read below.
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(morphHandlesOf(active.crown), 1);
    const auto infos = log.messagesAt("INFO");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0], "Clicked tooth 14 at index " + std::to_string(added[0]) + ".");
    // After the crown's update the new point lies under the pointer: a hover there shows no ghost.
    model->update();
    // A selected point hides the ghost by itself. Clearing the selection leaves nearness to the
    // new point as the reason checked here.
    model->selectedMorphPoint = -1;
    event(vtkCommand::MouseMoveEvent, {3, 3});
    event(vtkCommand::MouseMoveEvent, at);
    EXPECT_FALSE(active.ghost->isGhostVisible());
    // A second click on the same spot adds nothing.
    click(at);
    EXPECT_EQ(customIds(model), added);
    EXPECT_EQ(morphHandlesOf(active.crown), 1);
}

TEST_F(GhostMorphPointViewTest, ClickOnABoundPairAddsOnBothCrowns)
{
    Tooth partner = tooth(3);
    // Both crowns sit at the origin: only the active one is shown.
    partner.crownView->setVisible(false);
    ASSERT_EQ(active.crown->getPairedCrown(), partner.crown);
    // The flag is set on the active crown alone, and the click is made there; the partner has to
    // receive its point through the pairing.
    active.crown->setPairedFlag(true);
    KTV::morphCrownShape = true;
    click(overCrown());
    const std::vector<int> added = customIds(modelOf(active.crown));
    ASSERT_EQ(added.size(), 1u);
    // The same vertex ids are expected on both crowns, not merely the same number of points.
    EXPECT_EQ(customIds(modelOf(partner.crown)), added);
    EXPECT_EQ(morphHandlesOf(partner.crown), 1);
}

TEST_F(GhostMorphPointViewTest, SelectedPointOrNoCustomMorphingKeepsTheCrownAsItIs)
{
    KTV::LSMCrown* model = modelOf(active.crown);
    KTV::morphCrownShape = true;
    const auto at = overCrown();
    // A selected custom morph point hides the ghost.
    ASSERT_TRUE(model->addMorphPoint(model->findNearestControlPoint(target, false), false));
    // Adding the point also selects it, and the hover check below depends on that selection.
    ASSERT_NE(model->selectedMorphPoint, -1);
    model->update();
    event(vtkCommand::MouseMoveEvent, {3, 3});
    event(vtkCommand::MouseMoveEvent, at);
    EXPECT_FALSE(active.ghost->isGhostVisible());
    // Without custom morphing the press falls to the texture branch, inert with the texture mode off.
    model->customMorphingEnabled = false;
    const std::size_t points = model->morphPoints.size();
    // Two pixels off the earlier spot, but still on the crown. Neither the morph points nor the
    // displacement sets may change.
    click(overCrown(2, 2));
    EXPECT_EQ(model->morphPoints.size(), points);
    EXPECT_TRUE(model->displacementSets.empty());
}

TEST_F(GhostMorphPointViewTest, TextureModePreviewsAndDragRunsStrokes)
{
    KTV::LSMCrown* model = modelOf(active.crown);
    KTV::textureEditMode = 1;
    const auto at = overCrown();
    event(vtkCommand::MouseMoveEvent, {3, 3});
    event(vtkCommand::MouseMoveEvent, at);
    ASSERT_TRUE(active.ghost->isGhostVisible());
    double rgb[3];
    actorOf(active.ghost)->GetProperty()->GetColor(rgb);
    EXPECT_EQ((std::array<double, 3>{rgb[0], rgb[1], rgb[2]}), (std::array<double, 3>{0.0, 1.0, 1.0}));
    EXPECT_TRUE(scene->isWarpRangeActive());
    // The preview holds one brush weight per mesh vertex.
    EXPECT_EQ(model->brushWeights.size(), model->getMesh(false).points.size());
    EXPECT_EQ(active.crown->getColorMapBaseColor(), (std::vector<double>{0.0, 1.0, 1.0}));
    EXPECT_TRUE(active.crown->isDistanceMapValid());

    event(vtkCommand::LeftButtonPressEvent, at);
    // The press itself already strokes, but how many sets it leaves is not fixed. The count is
    // therefore the baseline, and the two moves must add exactly two.
    const std::size_t started = model->displacementSets.size();
    ASSERT_GT(started, 0u);
    // Each move with the button held is one more stroke of the history.
    event(vtkCommand::MouseMoveEvent, overCrown(3, 0));
    event(vtkCommand::MouseMoveEvent, overCrown(6, 0));
    EXPECT_EQ(model->displacementSets.size(), started + 2);
    event(vtkCommand::LeftButtonReleaseEvent, overCrown(6, 0));
    // A set could be recorded with nothing but zero vectors; the largest length shows that the
    // last stroke really displaced the surface.
    double largest = 0.0;
    for (const KTV::Vector3& d : model->displacementSets.back())
        largest = std::max(largest, d.length());
    EXPECT_GT(largest, 0.01);
    // After the release a move strokes no more.
    const auto sets = model->displacementSets;
    // The texture mode is still on, so only the released button keeps this move from adding a set.
    event(vtkCommand::MouseMoveEvent, overCrown(-6, 0));
    EXPECT_EQ(model->displacementSets.size(), sets.size());
}

} // namespace
} // namespace brandel::handletest
