// The morph-point handles of a statistical crown: the case editor's factory, naming and
// synchronisation, a drag through the interactor and the middle-click delete.
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/3DWidgets/MorphPointVtkHandle.h"
#include "editor/3DWidgets/MorphPointWidget.h"
#include "editor/3DWidgets/tests/display/HandleTestSupport.h"
#include "editor/bus/DesignFlags.h"
#include "editor/caseeditor/CaseEditor.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Session.h"
#include "services/Style.h"
#include "tools/fixtures/LsmTemplates.h"

#include <vtkWeakPointer.h>

#include <algorithm>
#include <map>

namespace brandel::handletest
{
namespace
{

// The case root of the morph tests: the paired crown is found among all its descendants.
class MorphCaseRoot : public KTV::QuorvaneCaseComp
{
public:
    MorphCaseRoot() : QuorvaneCaseComp(CaseId(4711), 0) {}
    ZPRComponent* findByNumber(int number) override
    {
        // Takes the first match in the order of getDescendants(), and null when no part has the
        // number.
        for (Component* node : getDescendants())
            if (auto* part = dynamic_cast<ZPRComponent*>(node))
                if (part->getNumber() == number)
                    return part;
        return nullptr;
    }
};

// The protected drag state of a morph-point widget the case editor made.
struct MorphPeek : MorphPointWidget
{
    using HandleWidget::m_axes;
    using HandleWidget::m_buttonMask;
    using HandleWidget::m_directions;
    using HandleWidget::m_dragPoint;
    using HandleWidget::m_ids;
    using HandleWidget::m_kind;
    using HandleWidget::m_size;
    using HandleWidget::m_vtkWidget;
};

// Gives access to the protected mask through a using-declaration. No object of this type is made;
// only the member's address is taken through it.
struct MorphRepresentationPeek : vtkPolygonalHandleRepresentation3D1
{
    using vtkPolygonalHandleRepresentation3D1::ButtonMask;
};

// Drags without Qt's own button state: the synthetic events do not set it.
void allowAnyButton(MorphPointWidget* w)
{
    // A pointer to member formed through the peek struct has the type of the base class that
    // declares it, so it applies to an ordinary widget without a cast.
    w->*(&MorphPeek::m_buttonMask) = 0;
    // The representation has a mask of its own, so both must be 0. The handle has to be defined by
    // now, or there is no representation to reach.
    w->getRepresentation()->*(&MorphRepresentationPeek::ButtonMask) = 0;
}

// Surrounds the shown scene with a case tree, a case editor, template data and one statistical
// crown on tooth 14. Tests add points or handles to that crown and then compare two lists that
// must agree: the custom points in the model and the widgets in the scene.
class MorphPointHandleTest : public HandleSceneTest
{
protected:
    void SetUp() override
    {
        // Style settings live in the session, so it is reset before the test and again after it;
        // otherwise a radius or colour set by one test would reach the next.
        KTV::Session::reset();
        HandleSceneTest::SetUp();
        editor = std::make_unique<CaseEditor>("CaseEditor");
        data = std::make_unique<KTV::fixtures::DataRoot>("morph-point-handles");
        KTV::fixtures::writeArchTemplates(data->acm());
        crown = statisticalCrown(14);
    }
    void TearDown() override
    {
        // A global that some tests switch on, so it is put back whatever the test did.
        KTV::morphCrownShape = false;
        // The views go first, while the crowns they refer to still exist.
        scene->removeAllComponentViews();
        // Deleting a handle can leave its VTK widget to the next turn of the event loop. That turn
        // is given here, before the editor and the tree are gone.
        QApplication::processEvents();
        editor.reset();
        caseRoot.reset();
        HandleSceneTest::TearDown();
        data.reset();
        KTV::Session::reset();
    }
    // Hangs a new tooth unit below the case root and a crown with a fresh model below that. The
    // returned pointer is not for the caller to delete. A second call with another tooth gives a
    // second crown in the same tree.
    KTV::CrownComp* statisticalCrown(int tooth)
    {
        auto* unit = new KTV::ToothUnitComp("ToothUnit" + std::to_string(tooth), CaseId(4711), tooth);
        caseRoot->addChild(unit);
        auto* c = new KTV::CrownComp("Crown", CaseId(4711), tooth);
        unit->addChild(c);
        c->setModel(new KTV::LSMCrown(tooth, 2, 0, false));
        return c;
    }
    // Null when the crown's model is of another kind.
    static KTV::LSMCrown* modelOf(KTV::CrownComp* c) { return dynamic_cast<KTV::LSMCrown*>(c->getModel()); }
    // The crown's morph-point widgets by vertex id.
    std::map<int, MorphPointWidget*> handlesOf(KTV::CrownComp* c)
    {
        // Crowns here share the name "Crown" and differ only in the number at the end, so the
        // pattern finds the handles of them all and the component decides. The map sorts by vertex
        // id, which lets tests compare its keys with the ascending result of freeVertices().
        std::map<int, MorphPointWidget*> out;
        for (ComponentView* view : scene->findComponentViews("Crown\\.MorphPoint.*"))
            if (auto* w = dynamic_cast<MorphPointWidget*>(view))
                if (w->getComponent() == c)
                    out[w->getMorphPointId()] = w;
        return out;
    }
    // Vertices of the crown without a morph point, seven apart.
    static std::vector<int> freeVertices(KTV::LSMCrown* model, std::size_t count)
    {
        // Tries vertices 2, 9, 16 and so on, and skips those that already have a morph point. The
        // result is ascending and can be shorter than asked when the mesh runs out, so callers
        // check the size or use at(). After a point has been added, the same call gives other
        // vertices.
        std::vector<int> out;
        const int n = static_cast<int>(model->getMesh(false).points.size());
        for (int v = 2; v < n && out.size() < count; v += 7)
            if (std::none_of(model->morphPoints.begin(), model->morphPoints.end(),
                             [v](const KTV::MorphPoint& p) { return p.vertexId == v; }))
                out.push_back(v);
        return out;
    }
    static std::vector<int> customIds(KTV::LSMCrown* model)
    {
        std::vector<int> ids;
        // The first 23 entries are the crown's control points and custom ones follow in the order
        // of adding: in a list of 25, entries 23 and 24 are custom.
        for (std::size_t i = 23; i < model->morphPoints.size(); ++i)
            ids.push_back(model->morphPoints[i].vertexId);
        return ids;
    }
    // The camera looks down -z at the world point.
    void lookAt(const double p[3])
    {
        vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
        camera->SetFocalPoint(p[0], p[1], p[2]);
        camera->SetPosition(p[0], p[1], p[2] + 50.0);
        camera->SetViewUp(0.0, 1.0, 0.0);
        // The camera has just moved, so near and far planes left from its old place could cut the
        // handle out of the view.
        scene->getRenderer()->ResetCameraClippingRange();
    }
    static void setWidgetSetting(const std::string& name, const std::string& value)
    {
        // "SphereRadius" is stored under "*3DWidgets*SphereRadius". Tests set it before they make
        // the handle it is meant for.
        KTV::Session::instance()->style()->set("*3DWidgets*" + name, value);
    }
    // A middle click at the handle's display position.
    void middleClick(MorphPointWidget* w)
    {
        double world[3];
        w->getHandleWorldPosition(world);
        const auto at = display(world[0], world[1], world[2]);
        // Goes to a corner first, so that the next event is a real move onto the handle before the
        // button goes down.
        event(vtkCommand::MouseMoveEvent, {3, 3});
        event(vtkCommand::MouseMoveEvent, at);
        event(vtkCommand::MiddleButtonPressEvent, at);
        event(vtkCommand::MiddleButtonReleaseEvent, at);
        // Lets a delete started by the click finish. The widget passed in may be gone when this
        // returns.
        QApplication::processEvents();
    }

    std::unique_ptr<KTV::fixtures::DataRoot> data;
    // Made together with the fixture object, so it is there when SetUp() hangs the first crown
    // below it.
    std::unique_ptr<MorphCaseRoot> caseRoot = std::make_unique<MorphCaseRoot>();
    std::unique_ptr<CaseEditor> editor;
    // The crown on tooth 14 made in SetUp(); it belongs to the tree, not to the fixture.
    KTV::CrownComp* crown = nullptr;
};

TEST_F(MorphPointHandleTest, NamesCarryTheVertexAndTheCrown)
{
    EXPECT_EQ(editor->morphPointHandleName(scene.get(), crown, 1234), "Crown.MorphPoint1234#14");
    // The id goes into the name as it is, sign included, without a check that the crown has such a
    // vertex.
    EXPECT_EQ(editor->morphPointHandleName(scene.get(), crown, -5), "Crown.MorphPoint-5#14");
    EXPECT_EQ(editor->morphPointHandleName(scene.get(), crown, 0), "Crown.MorphPoint0#14");
}

TEST_F(MorphPointHandleTest, CrownHandleSetShowsEveryCustomMorphPoint)
{
    KTV::LSMCrown* model = modelOf(crown);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->morphPoints.size(), 23u);
    const std::vector<int> vertices = freeVertices(model, 3);
    ASSERT_EQ(vertices.size(), 3u);
    // The points go straight into the model, so no handle exists until createCrownHandles() reads
    // the list.
    for (int vertex : vertices)
        ASSERT_TRUE(model->addMorphPoint(vertex, true));
    editor->createCrownHandles(scene.get(), crown);
    const auto handles = handlesOf(crown);
    ASSERT_EQ(handles.size(), 3u);
    // The handles now match the list, so the mark for an edited list is down.
    EXPECT_FALSE(model->morphPointsEdited);
    for (int vertex : vertices)
    {
        ASSERT_EQ(handles.count(vertex), 1u) << vertex;
        MorphPointWidget* w = handles.at(vertex);
        EXPECT_EQ(w->getName(), "Crown.MorphPoint" + std::to_string(vertex) + "#14");
        EXPECT_EQ(w->*(&MorphPeek::m_kind), Sphere);
        // Three definitions, one for each axis in its positive direction, all under the same id of
        // -1.
        EXPECT_EQ(w->*(&MorphPeek::m_ids), (std::vector<int>{-1, -1, -1}));
        EXPECT_EQ(w->*(&MorphPeek::m_axes), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(w->*(&MorphPeek::m_directions), (std::vector<int>{1, 1, 1}));
        // The size when no radius is set in the style.
        EXPECT_DOUBLE_EQ(w->*(&MorphPeek::m_size), 0.1);
        EXPECT_DOUBLE_EQ(w->getHandleColor().blue(), 0.9);
        EXPECT_DOUBLE_EQ(w->getHandleColor().red(), 0.2);
        EXPECT_DOUBLE_EQ(w->getSelectedHandleColor().green(), 0.8);
        // The cast gives null for a plain handle widget, which would lack the middle-click delete.
        EXPECT_NE(MorphPointVtkHandle::SafeDownCast(w->*(&MorphPeek::m_vtkWidget)), nullptr);
        // The sphere sits on the point's vertex of the current mesh; the guide line has no length.
        const KTV::Point3 vertexPoint = model->getMesh(false).points[static_cast<std::size_t>(vertex)];
        // Compared exactly: the handle point is the mesh vertex itself, not a position worked out
        // from it.
        EXPECT_EQ(w->getHandlePoint(), vertexPoint);
        double p1[4] = {0, 0, 0, 1}, p2[4] = {0, 0, 0, 1};
        w->getLineEnds(p1, p2);
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(p1[i], p2[i]);
    }
}

TEST_F(MorphPointHandleTest, SphereRadiusSettingHalvesIntoTheMorphPointSize)
{
    struct Case
    {
        const char* value;
        double size;
    };
    // Three vertices for the radii and one for the colour. A vertex that already has a point would
    // get no new handle.
    const std::vector<int> vertices = freeVertices(modelOf(crown), 4);
    ASSERT_EQ(vertices.size(), 4u);
    std::size_t next = 0;
    KTV::test::LogCapture log("brandel.CaseEditor");
    // The size is half the radius: 0.4 gives 0.2 and 1.0 gives 0.5. A radius of 0 would leave
    // nothing to see or pick, so the default size of 0.1 is used instead.
    for (const Case& c : {Case{"0.4", 0.2}, Case{"1.0", 0.5}, Case{"0", 0.1}})
    {
        setWidgetSetting("SphereRadius", c.value);
        const int vertex = vertices[next++];
        editor->createMorphPointHandle(scene.get(), crown, vertex, true);
        const auto handles = handlesOf(crown);
        ASSERT_EQ(handles.count(vertex), 1u) << c.value;
        EXPECT_DOUBLE_EQ(handles.at(vertex)->*(&MorphPeek::m_size), c.size) << c.value;
    }
    // Only the size of 0 was refused, with one warning naming the key.
    const auto warnings = log.messagesAt("WARN");
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("3DWidgets*SphereRadius"), std::string::npos) << warnings[0];
    setWidgetSetting("Crown.MorphPoint.Color", "255, 0, 0, 1");
    editor->createMorphPointHandle(scene.get(), crown, vertices[3], true);
    // Colour channels are written from 0 to 255 and held from 0 to 1, so 255 reads back as 1.0.
    EXPECT_DOUBLE_EQ(handlesOf(crown).at(vertices[3])->getHandleColor().red(), 1.0);
}

TEST_F(MorphPointHandleTest, AddingOnAVertexWithAPointMakesNoSecondHandle)
{
    KTV::LSMCrown* model = modelOf(crown);
    const int vertex = freeVertices(model, 1).at(0);
    editor->createMorphPointHandle(scene.get(), crown, vertex, true);
    EXPECT_EQ(customIds(model), std::vector<int>{vertex});
    EXPECT_EQ(handlesOf(crown).size(), 1u);
    // The vertex has its point now: neither the point nor the handle is made twice.
    editor->createMorphPointHandle(scene.get(), crown, vertex, true);
    EXPECT_EQ(customIds(model), std::vector<int>{vertex});
    EXPECT_EQ(handlesOf(crown).size(), 1u);
    // A control point's vertex is refused too.
    const int control = model->morphPoints[3].vertexId;
    // Entry 3 lies among the 23 control points. What counts is that the vertex has a point at all,
    // not which kind it is.
    editor->createMorphPointHandle(scene.get(), crown, control, true);
    EXPECT_EQ(handlesOf(crown).count(control), 0u);
}

TEST_F(MorphPointHandleTest, SyncFollowsTheCrownsListAndLeavesOtherCrownsAlone)
{
    KTV::LSMCrown* model = modelOf(crown);
    // A second crown that is also named "Crown", so a sync that went by the name alone would touch
    // its handle too.
    KTV::CrownComp* other = statisticalCrown(3);
    const std::vector<int> v = freeVertices(model, 4);
    ASSERT_EQ(v.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(model->addMorphPoint(v[i], true));
    ASSERT_TRUE(modelOf(other)->addMorphPoint(freeVertices(modelOf(other), 1).at(0), true));
    editor->syncMorphPointHandles(scene.get(), crown);
    editor->syncMorphPointHandles(scene.get(), other);
    EXPECT_EQ(handlesOf(crown).size(), 3u);
    EXPECT_FALSE(model->morphPointsEdited);

    // The second point goes, a fourth comes.
    model->morphPoints.erase(model->morphPoints.begin() + 24);
    // The erased entry 24 was v[1], the second behind the 23 control points. With this addition
    // the custom points are v[0], v[2] and v[3].
    model->addMorphPoint(v[3], true);
    // Remembered to show that the sync leaves a handle alone when its point is still there,
    // instead of making it anew.
    const MorphPointWidget* kept = handlesOf(crown).at(v[0]);
    editor->syncMorphPointHandles(scene.get(), crown);
    auto handles = handlesOf(crown);
    std::vector<int> ids;
    for (const auto& entry : handles)
        ids.push_back(entry.first);
    EXPECT_EQ(ids, (std::vector<int>{v[0], v[2], v[3]}));
    EXPECT_EQ(handles.at(v[0]), kept);
    const std::string gone = "Crown.MorphPoint" + std::to_string(v[1]) + "#14";
    EXPECT_EQ(scene->getComponentView(gone), nullptr);
    // The scene lists pickable views separately, so a removed handle has to leave that list too,
    // or picking would still come upon it.
    for (const auto& [pickable, flag] : scene->getPickableViews())
        EXPECT_NE(pickable->getName(), gone);

    // A second run changes nothing.
    const auto names = scene->getComponentViewNames();
    editor->syncMorphPointHandles(scene.get(), crown);
    EXPECT_EQ(scene->getComponentViewNames(), names);
    // Compares the pointers as well as the vertex ids, so a handle replaced by an equal one would
    // fail.
    EXPECT_EQ(handlesOf(crown), handles);
    // The other crown keeps its handle.
    EXPECT_EQ(handlesOf(other).size(), 1u);

    // Back to the 23 control points: no handle stays.
    model->morphPoints.resize(23);
    editor->syncMorphPointHandles(scene.get(), crown);
    EXPECT_TRUE(handlesOf(crown).empty());
    EXPECT_EQ(handlesOf(other).size(), 1u);
}

TEST_F(MorphPointHandleTest, DragMovesTheMorphPointTowardsTheDraggedPosition)
{
    KTV::LSMCrown* model = modelOf(crown);
    // The points move by their own displacements rather than by a model fit.
    model->landmarkMoveMode = true;
    model->morphingEnabled = true;
    // Gives a marker of size 0.5, large enough for the press to land on it.
    setWidgetSetting("SphereRadius", "1.0");
    const int vertex = freeVertices(model, 1).at(0);
    editor->createMorphPointHandle(scene.get(), crown, vertex, true);
    MorphPointWidget* w = handlesOf(crown).at(vertex);
    allowAnyButton(w);
    // The new point was appended, so it is the last entry. The index is kept, as it holds even if
    // the list moves in memory.
    const std::size_t entry = model->morphPoints.size() - 1;
    ASSERT_EQ(model->morphPoints[entry].vertexId, vertex);
    const KTV::Point3 start = w->getHandlePoint();
    // A copy, not a reference, since the drag changes the entry in place.
    const KTV::Point3 before = model->morphPoints[entry].displacement;

    double world[3];
    w->getHandleWorldPosition(world);
    // With the camera looking down -z and y up, a drag to the right on the screen is a move along
    // world +x.
    lookAt(world);
    KTV::test::LogCapture log("morvane.brandel.3dwidgets.crownhandlewidget");
    // One to the right on the screen.
    drag({world[0], world[1], world[2]}, {world[0] + 1.0, world[1], world[2]}, 10);

    // The last step's point in the crown frame: the point's displacement changed and its vertex,
    // where the handle sits, is there.
    const KTV::Point3 dragged = w->*(&MorphPeek::m_dragPoint);
    const KTV::Vector3 moved(start, dragged);
    // The drag covers 1.0 but runs through display positions in steps, so the limit leaves room
    // below that.
    EXPECT_GT(moved.length(), 0.8);
    const KTV::Point3& after = model->morphPoints[entry].displacement;
    const KTV::Vector3 grown(after.x - before.x, after.y - before.y, after.z - before.z);
    EXPECT_GT(grown.length(), 0.5);
    const KTV::Point3 now = model->getMesh(false).points[static_cast<std::size_t>(vertex)];
    // The strict check: the model has brought the vertex to the last drag point, not just some way
    // towards it.
    EXPECT_NEAR(KTV::Vector3(now, dragged).length(), 0.0, 1e-6);
    EXPECT_EQ(w->getHandlePoint(), now);
    const auto infos = log.messagesAt("INFO");
    ASSERT_FALSE(infos.empty());
    const std::string expected = "crown.custom_morph_point[" + std::to_string(vertex) + "] = ";
    // rfind() from position 0 can only match at the very start, so this asks whether the message
    // begins with the expected text.
    EXPECT_EQ(infos.front().rfind(expected, 0), 0u) << infos.front();
}

TEST_F(MorphPointHandleTest, MiddleClickDeletesOnlyWhileCrownMorphingIsOn)
{
    KTV::LSMCrown* model = modelOf(crown);
    setWidgetSetting("SphereRadius", "1.0");
    const std::vector<int> v = freeVertices(model, 2);
    ASSERT_EQ(v.size(), 2u);
    for (int vertex : v)
        editor->createMorphPointHandle(scene.get(), crown, vertex, true);
    MorphPointWidget* w = handlesOf(crown).at(v[0]);
    double world[3];
    w->getHandleWorldPosition(world);
    lookAt(world);

    KTV::morphCrownShape = false;
    // With morphing off the same click must leave both points and both handles, which also keeps w
    // valid for the second half.
    middleClick(w);
    EXPECT_EQ(customIds(model), v);
    ASSERT_EQ(handlesOf(crown).size(), 2u);

    KTV::morphCrownShape = true;
    // Counted beforehand, so that only requests made by the delete are seen at the end.
    const int updates = countOf("RequestViewUpdate");
    // The VTK widget whose callback runs the delete outlives the event, not the event loop's turn.
    vtkWeakPointer<vtkHandleWidget1> running = w->*(&MorphPeek::m_vtkWidget);
    // The events are sent one by one because middleClick() would run the event loop and hide the
    // state between the click and the clean-up.
    const auto at = display(world[0], world[1], world[2]);
    event(vtkCommand::MouseMoveEvent, {3, 3});
    event(vtkCommand::MouseMoveEvent, at);
    event(vtkCommand::MiddleButtonPressEvent, at);
    event(vtkCommand::MiddleButtonReleaseEvent, at);
    // The delete runs inside this widget's own callback, so destroying it there would pull it away
    // from under the running code. It is only disabled for now, and the weak pointer shows it is
    // still alive without keeping it so.
    ASSERT_NE(running.GetPointer(), nullptr);
    EXPECT_FALSE(running->GetEnabled());
    QApplication::processEvents();
    // A weak pointer turns null when its object is destroyed, so the event loop's turn has
    // released the last reference.
    EXPECT_EQ(running.GetPointer(), nullptr);
    EXPECT_EQ(customIds(model), std::vector<int>{v[1]});
    EXPECT_EQ(handlesOf(crown).count(v[0]), 0u);
    EXPECT_EQ(handlesOf(crown).count(v[1]), 1u);
    EXPECT_GT(countOf("RequestViewUpdate"), updates);
}

TEST_F(MorphPointHandleTest, MiddleClickOnABoundPairDeletesOnBothCrowns)
{
    KTV::CrownComp* partner = statisticalCrown(3);
    // Teeth 14 and 3 are a pair; the partner is found by its number through the case root's
    // findByNumber().
    ASSERT_EQ(crown->getPairedCrown(), partner);
    // Being a pair is not enough for a shared delete; this flag binds the two crowns.
    crown->setPairedFlag(true);
    setWidgetSetting("SphereRadius", "1.0");
    const std::vector<int> v = freeVertices(modelOf(partner), 2);
    ASSERT_EQ(v.size(), 2u);
    editor->createMorphPointHandle(scene.get(), crown, v[0], true);
    editor->createMorphPointHandle(scene.get(), partner, v[0], true);
    // A second point on the partner only, to show that the delete takes the clicked vertex and not
    // the partner's whole list.
    editor->createMorphPointHandle(scene.get(), partner, v[1], true);
    ASSERT_EQ(handlesOf(crown).size(), 1u);
    MorphPointWidget* w = handlesOf(crown).at(v[0]);
    double world[3];
    w->getHandleWorldPosition(world);
    lookAt(world);
    KTV::morphCrownShape = true;
    // From here on w must not be used: its handle has been deleted.
    middleClick(w);
    EXPECT_TRUE(customIds(modelOf(crown)).empty());
    EXPECT_EQ(customIds(modelOf(partner)), std::vector<int>{v[1]});
    EXPECT_TRUE(handlesOf(crown).empty());
    const auto partnerHandles = handlesOf(partner);
    ASSERT_EQ(partnerHandles.size(), 1u);
    EXPECT_EQ(partnerHandles.begin()->first, v[1]);
}

TEST_F(MorphPointHandleTest, MiddleClickBesideTheHandleDeletesNothing)
{
    KTV::LSMCrown* model = modelOf(crown);
    const int vertex = freeVertices(model, 1).at(0);
    editor->createMorphPointHandle(scene.get(), crown, vertex, true);
    MorphPointWidget* w = handlesOf(crown).at(vertex);
    double world[3];
    w->getHandleWorldPosition(world);
    lookAt(world);
    KTV::morphCrownShape = true;
    // Three units to the side of a marker of size 0.1, so the press misses it although morphing is
    // on.
    const auto at = display(world[0] + 3.0, world[1], world[2]);
    event(vtkCommand::MouseMoveEvent, at);
    event(vtkCommand::MiddleButtonPressEvent, at);
    event(vtkCommand::MiddleButtonReleaseEvent, at);
    EXPECT_EQ(customIds(model), std::vector<int>{vertex});
    EXPECT_EQ(handlesOf(crown).size(), 1u);
}

TEST_F(MorphPointHandleTest, VtkHandleAnswersToItsOwnAndItsBasesNames)
{
    // Made directly instead of by a morph-point widget, so it has no owner.
    vtkSmartPointer<MorphPointVtkHandle> handle = vtkSmartPointer<MorphPointVtkHandle>::New();
    EXPECT_STREQ(handle->GetClassName(), "MorphPointVtkHandle");
    // IsA() compares names along the chain of base classes, so a class left out of its type
    // declaration would make one of these fail.
    for (const char* name : {"MorphPointVtkHandle", "vtkHandleWidget1", "vtkHandleWidget",
                             "vtkAbstractWidget", "vtkInteractorObserver", "vtkObject"})
        EXPECT_TRUE(handle->IsA(name)) << name;
    EXPECT_EQ(handle->getOwner(), nullptr);
    // Without an owner the delete does nothing.
    MorphPointVtkHandle::DeleteAction(handle);
}

} // namespace
} // namespace brandel::handletest
