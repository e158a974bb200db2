// The mirror plane widget of a mirrored cast: when it shows, its patch, and how a drag turns or
// tilts the plane without the solver.
#include "editor/3DWidgets/MirrorPlaneWidget.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "editor/3DWidgets/tests/display/HandleTestSupport.h"
#include "editor/case/CaseModel.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/case/MirroredCastComponent.h"
#include "editor/case/UpperCastComponent.h"
#include "editor/scene/case/MirroredCastComponentView.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "tools/fixtures/DualArchModel.h"

#include <vtkProperty.h>

#include <algorithm>
#include <vector>

namespace brandel::handletest
{
namespace
{

constexpr int kMirrorCase = 10003206;

struct MirrorPlaneAccess : MirrorPlaneWidget
{
    using HandleWidget::m_buttonMask;
};

// A case tree with a combined arch at the identity (vertical axis: the y axis through the origin)
// and an upper cast's mirrored copy whose plane is x = 0 through (0, 0, 10).
class MirrorPlaneWidgetTest : public HandleSceneTest
{
protected:
    void SetUp() override
    {
        archData = std::make_unique<KTV::fixtures::ArchDataRoot>("mirror-plane");
        HandleSceneTest::SetUp();
        model = std::make_unique<CaseModel>("CaseModel", CaseId(kMirrorCase));
        auto* caseNode = new CaseModel::RootNodeComponent(nullptr, CaseId(kMirrorCase), 0, model.get());
        model->getTree().setRoot(caseNode);
        auto* cast = new UpperCastComponent(caseNode, "UpperCast", CaseId(kMirrorCase), "no-surface", 1);
        mirror = cast->getMirroredCast(nullptr);
        auto* caseRoot = new KTV::QuorvaneCaseComp(CaseId(kMirrorCase), 0);
        caseNode->addChild(caseRoot);
        caseRoot->addChild(new CombinedArchComponent(nullptr, CaseId(kMirrorCase), 0));
        // Enabling computes the arch's own plane first; the test's plane replaces it.
        mirror->setEnabled(true);
        mirror->setMirrorPlane(KTV::Plane4(KTV::Vector3(1.0, 0.0, 0.0), KTV::Point3(0.0, 0.0, 10.0)),
                               KTV::Point3(0.0, 0.0, 10.0));
        view = new MirroredCastComponentView(mirror, "UpperCast_mirror#0");
        scene->addComponentView(view, nullptr);
        view->createMirrorPlaneWidget();
        for (ComponentView* found : scene->findComponentViews("UpperMirrorPlaneWidget.*"))
            plane = dynamic_cast<MirrorPlaneWidget*>(found);
    }
    void TearDown() override
    {
        HandleSceneTest::TearDown();
        model.reset();
        archData.reset();
    }
    // One move as the handle callback makes it, the handle displaced to h.
    void moveBy(const KTV::Vector3& h)
    {
        double at[3] = {h.x, h.y, h.z};
        plane->getRepresentation()->SetWorldPosition(at);
        plane->applyValue(0.0);
    }
    KTV::Vector3 normal() const { return mirror->getAppliedPlane().getNormal(); }

    std::unique_ptr<KTV::fixtures::ArchDataRoot> archData;
    std::unique_ptr<CaseModel> model;
    MirroredCastComponent* mirror = nullptr;
    MirroredCastComponentView* view = nullptr;
    MirrorPlaneWidget* plane = nullptr;
};

TEST_F(MirrorPlaneWidgetTest, ShownOnlyWithMirroringOnAndTheCastAtFivePercent)
{
    ASSERT_NE(plane, nullptr);
    struct Row
    {
        double opacity;
        bool enabled;
        bool shown;
    };
    for (const Row& row : {Row{0.04, true, false}, Row{0.05, true, true}, Row{1.0, false, false}})
    {
        SCOPED_TRACE(row.opacity);
        view->setOpacity(row.opacity);
        mirror->setEnabled(row.enabled);
        plane->update();
        EXPECT_EQ(plane->isVisible(), row.shown);
        EXPECT_DOUBLE_EQ(plane->getRepresentation()->GetProperty()->GetOpacity(), row.shown ? 0.5 : 0.0);
    }
    EXPECT_FALSE(plane->solveDuringDrag());
}

TEST_F(MirrorPlaneWidgetTest, PatchIsAFortySquareOnThePlaneRebuiltOnlyWhileShown)
{
    view->setOpacity(1.0);
    plane->update();
    vtkPolyData* patch = plane->getCustomHandleData();
    ASSERT_EQ(patch->GetNumberOfPoints(), 36);
    // Six by six points on the plane, centred on the plane point, sides of 40.
    const KTV::Point3 q(0.0, 0.0, 10.0);
    KTV::Point3 mean(0.0, 0.0, 0.0);
    double farthest = 0.0;
    std::vector<KTV::Point3> points;
    for (vtkIdType i = 0; i < 36; ++i)
    {
        const double* x = patch->GetPoint(i);
        points.emplace_back(x[0], x[1], x[2]);
        EXPECT_NEAR(x[0], 0.0, 1e-5) << i;
        mean = KTV::Point3(mean.x + x[0] / 36.0, mean.y + x[1] / 36.0, mean.z + x[2] / 36.0);
        farthest = std::max(farthest, points.back().distance(q));
    }
    EXPECT_NEAR(mean.distance(q), 0.0, 1e-4);
    EXPECT_NEAR(farthest, 20.0 * std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(points[0].distance(points[5]), 40.0, 1e-4);
    EXPECT_NEAR(points[0].distance(points[30]), 40.0, 1e-4);
    double bounds[6];
    // Hidden, the widget keeps its last patch whatever the plane does.
    view->setOpacity(0.0);
    plane->update();
    mirror->setMirrorPlane(KTV::Plane4(KTV::Vector3(0.0, 0.0, 1.0), KTV::Point3(0.0, 0.0, 10.0)),
                           KTV::Point3(0.0, 0.0, 10.0));
    patch = plane->getCustomHandleData();
    patch->GetBounds(bounds);
    EXPECT_NEAR(bounds[1] - bounds[0], 0.0, 1e-9);
}

TEST_F(MirrorPlaneWidgetTest, PlainMoveTurnsThePlaneAboutTheVerticalAxis)
{
    view->setOpacity(1.0);
    plane->update();
    // Nothing for a handle still at the origin.
    moveBy(KTV::Vector3(0.0, 0.0, 0.0));
    EXPECT_NEAR(normal().x, 1.0, 1e-12);
    EXPECT_NEAR(mirror->getAppliedPoint().z, 10.0, 1e-12);

    // One along the tangent at radius 10: a turn of 0.1 radians about y, point and normal alike.
    moveBy(KTV::Vector3(1.0, 0.0, 0.0));
    const double a = 0.1;
    const KTV::Point3 p = mirror->getAppliedPoint();
    EXPECT_NEAR(p.x, 10.0 * std::sin(a), 1e-9);
    EXPECT_NEAR(p.y, 0.0, 1e-9);
    EXPECT_NEAR(p.z, 10.0 * std::cos(a), 1e-9);
    EXPECT_NEAR(normal().x, std::cos(a), 1e-9);
    EXPECT_NEAR(normal().z, -std::sin(a), 1e-9);
    EXPECT_NEAR(mirror->getAppliedPlane().distance(p), 0.0, 1e-9);
    // The handle is back at the origin: the next move turns from the new plane.
    double at[3];
    plane->getRepresentation()->GetWorldPosition(at);
    EXPECT_NEAR(at[0], 0.0, 1e-12);
    // Back by one along x: the tangent has turned with the plane, so cos(0.1) of it counts.
    moveBy(KTV::Vector3(-1.0, 0.0, 0.0));
    EXPECT_NEAR(std::asin(mirror->getAppliedPoint().x / 10.0), a - std::cos(a) / 10.0, 1e-9);
    EXPECT_NEAR(mirror->getAppliedPoint().distance(KTV::Point3(0.0, 0.0, 0.0)), 10.0, 1e-9);
}

TEST_F(MirrorPlaneWidgetTest, ControlMoveTiltsThePlaneAboutTheRadialLine)
{
    view->setOpacity(1.0);
    plane->update();
    vtkRenderWindowInteractor* interactor = widget->interactor();
    // The pick ray through the plane point itself: nothing to tilt by.
    const auto centre = display(0.0, 0.0, 10.0);
    interactor->SetEventInformation(centre[0], centre[1], 1, 0);
    moveBy(KTV::Vector3(-4.0, 0.0, 0.0));
    EXPECT_NEAR(normal().x, 1.0, 1e-12);

    // The ray meets the plane across the radius 3 above the plane point: a tilt of 4 / 40 about z.
    const auto above = display(0.0, 3.0, 10.0);
    interactor->SetEventInformation(above[0], above[1], 1, 0);
    moveBy(KTV::Vector3(-4.0, 0.0, 0.0));
    EXPECT_NEAR(normal().x, std::cos(0.1), 1e-4);
    EXPECT_NEAR(normal().y, std::sin(0.1), 1e-4);
    EXPECT_NEAR(normal().z, 0.0, 1e-9);
    EXPECT_NEAR(mirror->getAppliedPoint().z, 10.0, 1e-12);
    interactor->SetEventInformation(above[0], above[1], 0, 0);
}

TEST_F(MirrorPlaneWidgetTest, DraggedPatchTurnsThePlaneWithViewUpdatesOnly)
{
    view->setOpacity(1.0);
    // Made as the view makes its widget, taking any button (the test presses no Qt button); the
    // view's own widget stays out of the way.
    plane->setVisible(false);
    auto* dragged = new MirrorPlaneWidget(mirror, "DraggedMirrorPlaneWidget#0");
    scene->addComponentView(dragged, view);
    dragged->*(&MirrorPlaneAccess::m_buttonMask) = 0;
    const double centre[3] = {0.0, 0.0, 0.0};
    dragged->configure(Custom, centre, Color(0.45, 0.2, 0.45, 0.5, "Color"),
                       Color(0.6, 0.0, 0.6, 0.5, "Color"), 0.2, 2.0, false);
    for (int axis = 0; axis < 3; ++axis)
        dragged->addHandle({axis, axis, -1});
    dragged->update();
    ASSERT_TRUE(dragged->isVisible());
    lookAlong(-1.0, -1.0, 0.0, 0.0, 0.0, -1.0);
    const std::array<double, 3> from{0.0, 0.0, 2.0};
    const double s = 2.0 / std::sqrt(2.0);
    const std::array<double, 3> to{s, -s, 2.0};
    drag(from, to, 8);
    // The tangent part of the drag over the radius 10, in radians.
    const double turned = std::asin(mirror->getAppliedPoint().x / 10.0);
    EXPECT_NEAR(turned, s / 10.0, 0.03);
    EXPECT_NEAR(mirror->getAppliedPlane().distance(mirror->getAppliedPoint()), 0.0, 1e-9);
    EXPECT_GE(countOf("RequestViewUpdate"), 1);
}

} // namespace
} // namespace brandel::handletest
