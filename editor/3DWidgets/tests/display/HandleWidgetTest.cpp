// The handle widget base on a shown scene: the picked axis, the geometry of each kind, the
// definitions, visibility by the active tooth, enabling and clipping.
#include "components/teeth/ToothUnitComp.h"
#include "editor/3DWidgets/tests/display/HandleTestSupport.h"
#include "editor/bus/DesignFlags.h"
#include "editor/scene/vtkHandleWidget1.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vtkActor.h>
#include <vtkAutoInit.h>
#include <vtkMapper.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

// Drives a bare handle widget on a shown scene and compares what it picks, draws and enables with
// figures worked out by hand. A test usually gets its ProbeHandle from the fixture's probe(),
// places the part it belongs to, sets the handle point and adds definitions. The first definition
// is what builds the representation, so checks of geometry and of the VTK widget come after
// addHandle(). Drawn geometry is read back from the actor's mapper instead of being asked of the
// widget. The active tooth number lives outside the tests, so the one that changes it puts it
// back.
VTK_MODULE_INIT(vtkRenderingOpenGL2);
VTK_MODULE_INIT(vtkInteractionStyle);

namespace brandel::handletest
{
namespace
{

// The world bounds of the drawn handle.
std::array<double, 6> drawnBounds(ProbeHandle& handle)
{
    vtkMapper* mapper = handle.getRepresentation()->GetActor()->GetMapper();
    // The mapper's input is out of date until the pipeline behind it has run.
    mapper->Update();
    std::array<double, 6> b{};
    // These are the points as stored, without the actor's own matrix. They are world figures
    // because the representation puts position and turn into the geometry itself.
    vtkPolyData::SafeDownCast(mapper->GetInputDataObject(0, 0))->GetBounds(b.data());
    return b;
}

class HandleWidgetTest : public HandleSceneTest
{
};

TEST_F(HandleWidgetTest, PickHandleAxisTakesTheDominantDefinedAxisOrNone)
{
    struct Case
    {
        std::vector<int> axes;
        double turn;                        // degrees about z of the component frame
        std::array<double, 3> displacement; // world
        int axis;
        // Position in the order of adding, not the id, which counts from 29 here; -1 goes with an
        // axis of -1.
        int index;
    };
    // Only the size of a component counts, so -2.0 along z picks axis 2. A runner-up of 0.85
    // against 1.0 is ambiguous while 0.75 is not, so the limit lies between the two. With the
    // frame turned by 90 degrees, its y axis is world -x: (-1.0, 0.1, 0.0) becomes (0.1, 1.0, 0.0)
    // in the frame and picks axis 1.
    const std::vector<Case> cases = {
        {{0, 1, 2}, 0, {0.2, 1.0, 0.0}, 1, 1},
        {{0, 1, 2}, 0, {0.0, 0.0, -2.0}, 2, 2},
        {{0, 1, 2}, 0, {1.0, 0.85, 0.0}, -1, -1}, // ambiguous
        {{0, 1, 2}, 0, {1.0, 0.75, 0.0}, 0, 0},
        {{0}, 0, {0.1, 0.1, 0.1}, 0, 0},        // a tie with undefined axes is taken
        {{0, 1}, 0, {0.0, 0.0, 1.0}, -1, -1},   // the largest lies on an undefined axis
        {{0, 1, 2}, 90, {0.0, 1.0, 0.0}, 0, 0}, // world y is the turned frame's x
        {{0, 1, 2}, 90, {-1.0, 0.1, 0.0}, 1, 1},
        {{0, 1, 2}, 0, {0.0, 0.0, 0.0}, -1, -1}, // no displacement picks nothing
        {{1, 1}, 0, {0.0, -1.0, 0.0}, 1, 0},     // two definitions on one axis are no rivals
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // The count goes up while the name is made, so the messages below number the cases from 1
        // and the handle names from 0.
        ProbeHandle* handle = probe("Pick" + std::to_string(n++), Sphere);
        partOf(handle)->place(c.turn, 5.0, -1.0, 2.0);
        handle->handle = {1.0, 1.0, 0.0};
        for (std::size_t i = 0; i < c.axes.size(); ++i)
            handle->addHandle({29 + static_cast<int>(i), c.axes[i], 1});
        // The pick point is set off from the handle's own world position, so the part's offset
        // cancels out and only its turn matters.
        double world[3];
        handle->getHandleWorldPosition(world);
        const double point[3] = {world[0] + c.displacement[0], world[1] + c.displacement[1],
                                 world[2] + c.displacement[2]};
        // Preset to a value that no case expects, so an index left unwritten is noticed.
        int index = 7;
        EXPECT_EQ(handle->pickHandleAxis(point, index), c.axis) << "case " << n;
        EXPECT_EQ(index, c.index) << "case " << n;
    }
    // Without definitions nothing is picked.
    ProbeHandle* bare = probe("Bare", Sphere);
    int index = 3;
    const double point[3] = {1, 0, 0};
    EXPECT_EQ(bare->pickHandleAxis(point, index), -1);
    EXPECT_EQ(index, -1);
    // Asking for a pick does not build the representation either; that waits for the first
    // definition.
    EXPECT_EQ(bare->getRepresentation(), nullptr);
}

TEST_F(HandleWidgetTest, PositionsFollowTheComponentFrame)
{
    ProbeHandle* handle = probe("Frame", Sphere);
    partOf(handle)->place(90, 10.0, 0.0, 0.0);
    handle->handle = {1.0, 2.0, 3.0};
    double world[3];
    handle->getHandleWorldPosition(world);
    // (1, 2, 3) turned by 90 degrees about z is (-2, 1, 3), and the part's offset of 10 along x
    // makes it (8, 1, 3).
    EXPECT_NEAR(world[0], 8.0, 1e-12);
    EXPECT_NEAR(world[1], 1.0, 1e-12);
    EXPECT_NEAR(world[2], 3.0, 1e-12);
    double v[3] = {1.0, 0.0, 0.0};
    // With false the array is taken as a direction: it is turned but not shifted, so x becomes y.
    handle->transformByComponent(v, false);
    EXPECT_NEAR(v[0], 0.0, 1e-12);
    EXPECT_NEAR(v[1], 1.0, 1e-12);
    double p[3] = {1.0, 0.0, 0.0};
    // With true it is a point, so the offset of 10 comes on top of the turn.
    handle->transformByComponent(p, true);
    EXPECT_NEAR(p[0], 10.0, 1e-12);
    EXPECT_NEAR(p[1], 1.0, 1e-12);
    // The handle point itself stays in the component frame; only the world position is
    // transformed.
    const KTV::Point3 local = handle->getHandlePoint();
    EXPECT_EQ(local.z, 3.0);
}

TEST_F(HandleWidgetTest, EachKindBuildsItsGeometryAroundTheHandle)
{
    struct Case
    {
        int kind;
        bool tubes;
        double turn;
        int axis;
        int direction;
        // Expected drawn bounds relative to the handle's world position.
        std::array<double, 6> bounds;
        // Spheres, cones and tubes are drawn with flat facets that may stop short of the true
        // radius, hence the wider figures. Cube corners and line ends are exact.
        double tolerance;
    };
    const double r = 0.5;
    // About 0.354: the reach in x and y of the cube turned by 45 degrees about z, against 0.25
    // unturned. Its z bounds stay as they were.
    const double h = 0.5 * std::sqrt(2.0) / 2.0; // half the diagonal of a 0.5 cube
    // The one size of 0.5 is a radius for the sphere and the cone but an edge length for the cube.
    // A direction of -1 mirrors the cone, which then spans -1.35 to 0.15 along its axis. The guide
    // line runs against the axis; in the row turned by 90 degrees the frame's -y is world +x, so
    // the 3.0 turns up as the upper x bound.
    const std::vector<Case> cases = {
        {Sphere, false, 0, 0, 1, {-r, r, -r, r, -r, r}, 0.05},
        {Cube, false, 0, 0, 1, {-0.25, 0.25, -0.25, 0.25, -0.25, 0.25}, 1e-9},
        {Cube, false, 45, 0, 1, {-h, h, -h, h, -0.25, 0.25}, 1e-6},
        // Cone of height 1.5 along +z, its centre 0.6 along the axis.
        {Cone, false, 0, 2, 1, {-r, r, -r, r, 0.6 - 0.75, 0.6 + 0.75}, 0.01},
        {Cone, false, 0, 1, -1, {-r, r, -0.6 - 0.75, -0.6 + 0.75, -r, r}, 0.01},
        // The guide line runs 3 down from the marker.
        {SphereLine, false, 0, 1, 1, {-r, r, -3.0, r, -r, r}, 0.05},
        {CubeLine, false, 0, 1, 1, {-0.25, 0.25, -3.0, 0.25, -0.25, 0.25}, 1e-9},
        {CubeLine, false, 90, 1, 1, {-0.25, 3.0, -0.25, 0.25, -0.25, 0.25}, 1e-9},
        {Line, false, 0, 1, 1, {0, 0, -3.0, 0, 0, 0}, 1e-9},
        // Tubes of radius 0.2 x size.
        {Line, true, 0, 1, 1, {-0.1, 0.1, -3.0, 0.0, -0.1, 0.1}, 0.01},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        ProbeHandle* handle = probe("Kind" + std::to_string(n++), c.kind, r, c.tubes);
        partOf(handle)->place(c.turn, 4.0, 1.0, 0.0);
        handle->handle = {1.0, 2.0, 0.0};
        handle->addHandle({7, c.axis, c.direction});
        vtkPolygonalHandleRepresentation3D1* representation = handle->getRepresentation();
        // Fatal on null, as the rest of the loop body dereferences it.
        ASSERT_NE(representation, nullptr);
        double world[3];
        handle->getHandleWorldPosition(world);
        const double* at = representation->GetWorldPosition();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(at[i], world[i], 1e-9) << "case " << n;
        const auto b = drawnBounds(*handle);
        // Bounds come as low and high for x, y and z in turn, so i / 2 gives the axis: bound 3 is
        // the high y and is taken relative to world[1].
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(b[static_cast<std::size_t>(i)] - world[i / 2], c.bounds[static_cast<std::size_t>(i)],
                        c.tolerance)
                << "case " << n << " bound " << i;
        EXPECT_EQ(representation->GetHandleSize(), 13.0);
        // Compares kinds by their number, so it depends on the line kinds being numbered from
        // SphereLine up.
        if (c.kind >= SphereLine)
        {
            EXPECT_EQ(representation->GetProperty()->GetLineWidth(), 2.0f);
        }
        EXPECT_NEAR(representation->GetProperty()->GetColor()[0], 0.9, 1e-12);
        EXPECT_NEAR(representation->GetSelectedProperty()->GetColor()[1], 0.8, 1e-12);
        EXPECT_TRUE(handle->m_vtkWidget->GetEnabled());
        EXPECT_TRUE(handle->m_vtkWidget->GetEnableAxisConstraint());
        EXPECT_FALSE(handle->m_vtkWidget->GetAllowHandleResize());
        EXPECT_EQ(representation->GetButtonMask(), 1);
    }
}

TEST_F(HandleWidgetTest, TheFirstDefinitionBuildsTheHandleAndLaterOnesOnlyExtend)
{
    const double offset[3] = {0.0, 0.0, 1.0};
    ProbeHandle* handle = probe("Defs", Sphere, 0.5, false, offset);
    EXPECT_EQ(handle->defineCalls, 1);
    EXPECT_FALSE(handle->hasHandleId(29));
    handle->addHandle({29, 0, 1});
    vtkPolygonalHandleRepresentation3D1* built = handle->getRepresentation();
    const auto first = drawnBounds(*handle);
    handle->addHandle({30, 1, -1});
    handle->addHandle({31, 2, 1});
    // The same object, not just an equal one: a pointer taken after the first definition stays
    // good when more are added.
    EXPECT_EQ(handle->getRepresentation(), built);
    EXPECT_EQ(drawnBounds(*handle), first);
    EXPECT_TRUE(handle->hasHandleId(30));
    EXPECT_FALSE(handle->hasHandleId(32));
    // The marker sits at the offset from the handle point.
    EXPECT_NEAR((first[4] + first[5]) / 2.0, 1.0, 1e-9);
    EXPECT_EQ(handle->getHandleColor().alpha(), 0.4);
    EXPECT_EQ(handle->getSelectedHandleColor().green(), 0.8);
    // The scene keeps the active id.
    EXPECT_EQ(handle->getSceneActiveHandleId(), -1);
    handle->setSceneActiveHandleId(30);
    EXPECT_EQ(scene->getActiveHandleId(), 30);
}

TEST_F(HandleWidgetTest, UpdateShowsTheHandleOnlyForTheActiveTooth)
{
    // Built by hand instead of through probe(), since the part has to hang below a tooth unit with
    // a number.
    auto* unit = new KTV::ToothUnitComp("ToothUnit", CaseId(4711), 8);
    root->addChild(unit);
    auto* part = new FramePart(unit, "Crown", 8);
    auto* handle = new ProbeHandle(part, "Crown.Height#8");
    scene->addComponentView(handle, nullptr);
    handle->configure(Sphere, nullptr, Color(1, 0, 0, 1, "Color"), Color(0, 1, 0, 1, "Color"), 0.2, 2.0,
                      false);
    handle->addHandle({1, 1, 1});
    vtkPolygonalHandleRepresentation3D1* representation = handle->getRepresentation();

    // The unit is tooth 8, so the handle hides. It also leaves picking, or an unseen handle could
    // still be grabbed.
    KTV::activeToothNumber = 9;
    handle->update();
    EXPECT_FALSE(handle->isVisible());
    EXPECT_EQ(representation->GetVisibility(), 0);
    EXPECT_EQ(representation->GetActor()->GetPickable(), 0);

    KTV::activeToothNumber = 8;
    // Visibility and the actor's pickable flag follow at once, with no update() in between.
    handle->setVisible(true);
    EXPECT_EQ(representation->GetVisibility(), 1);
    EXPECT_EQ(representation->GetActor()->GetPickable(), 1);
    EXPECT_TRUE(handle->isPickable());
    handle->handle = {0.0, 4.0, 0.0};
    part->place(0, 1.0, 0.0, 0.0);
    // Neither the new handle point nor the moved part is in the representation until this call.
    // Handle (0, 4, 0) on a part shifted by 1 along x gives (1, 4, 0).
    handle->update();
    const double* at = representation->GetWorldPosition();
    EXPECT_NEAR(at[0], 1.0, 1e-12);
    EXPECT_NEAR(at[1], 4.0, 1e-12);
    // The number outlives the test. The checks above are non-fatal, so this line is reached even
    // when one of them fails.
    KTV::activeToothNumber = 0;
}

TEST_F(HandleWidgetTest, DisablingDetachesTheWidgetAndEnablingRestoresIt)
{
    ProbeHandle* handle = probe("Enable", Sphere);
    // A mask of 0 takes any button. It is set before the first definition builds the
    // representation, which has a mask of its own.
    handle->m_buttonMask = 0;
    handle->addHandle({29, 0, 1});
    handle->setEnabled(false);
    EXPECT_FALSE(handle->m_vtkWidget->GetEnabled());
    // Without an interactor the widget receives no events, so the drag below may neither log an
    // event nor compute a value.
    EXPECT_EQ(handle->m_vtkWidget->GetInteractor(), nullptr);
    drag({0, 0, 0}, {2, 0, 0}, 6);
    EXPECT_TRUE(loggedEvents().empty());
    EXPECT_TRUE(handle->computed.empty());

    handle->setEnabled(true);
    EXPECT_TRUE(handle->m_vtkWidget->GetEnabled());
    // The same drag as before, so only the enabled state differs. Its six steps still make a
    // single start and a single end.
    drag({0, 0, 0}, {2, 0, 0}, 6);
    EXPECT_EQ(countOf("StartInteraction"), 1);
    EXPECT_EQ(countOf("EndInteraction"), 1);
    EXPECT_FALSE(handle->computed.empty());

    // A disabled handle in front takes no pick from the one behind it.
    ProbeHandle* front = probe("Front", Sphere);
    front->addHandle({1, 0, 1});
    partOf(front)->place(0, 0, 0, 1.0);
    front->updateHandle();
    front->setEnabled(false);
    // Puts the marker back on its handle point after the earlier drag, so that the next one starts
    // on it.
    handle->updateHandle();
    // Emptied so that a value found afterwards can only come from the drag past the front handle.
    handle->computed.clear();
    drag({0, 0, 0}, {2, 0, 0}, 6);
    EXPECT_FALSE(handle->computed.empty());
    EXPECT_TRUE(front->computed.empty());
}

TEST_F(HandleWidgetTest, ClippingCutsTheHandleAndRemovingItRestoresTheMapper)
{
    ProbeHandle* handle = probe("Clip", Sphere, 1.0);
    handle->addHandle({29, 0, 1});
    vtkActor* actor = handle->getRepresentation()->GetActor();
    // Kept to tell the handle's own mapper from the one that clipping puts on the actor.
    vtkMapper* own = actor->GetMapper();
    // The plane passes through the sphere's centre and the side its normal points to is kept, so x
    // runs from 0 to 1 instead of from -1 to 1.
    handle->setClipping(true, KTV::Point3(0, 0, 0), KTV::Vector3(1, 0, 0));
    ASSERT_NE(actor->GetMapper(), own);
    actor->GetMapper()->Update();
    double b[6];
    vtkPolyData::SafeDownCast(actor->GetMapper()->GetInputDataObject(0, 0))->GetBounds(b);
    EXPECT_NEAR(b[0], 0.0, 1e-6);
    EXPECT_NEAR(b[1], 1.0, 0.02);
    handle->setClipping(false, KTV::Point3(0, 0, 0), KTV::Vector3(1, 0, 0));
    EXPECT_EQ(actor->GetMapper(), own);
}

} // namespace
} // namespace brandel::handletest
