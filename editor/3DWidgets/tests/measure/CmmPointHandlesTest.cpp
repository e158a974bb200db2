// The end-point handles of the measurement tool: point placers, display and world positions, the 3D
// cursor dragged through its handle control, and the 2D screen glyph.
#include "editor/3DWidgets/measure/CmmHandleControl.h"
#include "editor/3DWidgets/measure/CmmPointHandleRep2D.h"
#include "editor/3DWidgets/measure/CmmPointHandleRep3D.h"
#include "editor/3DWidgets/tests/measure/MeasureTestSupport.h"

#include <gtest/gtest.h>

#include <vtkActor2D.h>
#include <vtkBoundedPlanePointPlacer.h>
#include <vtkCamera.h>
#include <vtkFocalPlanePointPlacer.h>
#include <vtkMapper2D.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkProperty2D.h>
#include <vtkSmartPointer.h>

#include <cmath>

namespace
{

using ktvmeasuretest::EventTally;
using ktvmeasuretest::MeasureScene;

TEST(CmmPointHandleRep3D, StartsWithAFocalPlanePlacerAndIsNoVtkHandleRepresentation)
{
    auto rep = vtkSmartPointer<CmmPointHandleRep3D>::New();
    EXPECT_EQ(rep->GetPointPlacerType(), 1);
    EXPECT_TRUE(vtkFocalPlanePointPlacer::SafeDownCast(rep->GetPointPlacer()) != nullptr);
    EXPECT_FALSE(rep->IsA("vtkHandleRepresentation"));
    EXPECT_TRUE(rep->IsA("CmmPointHandleRepresentation"));
    EXPECT_EQ(rep->GetTolerance(), 15);
    EXPECT_DOUBLE_EQ(rep->GetHandleSize(), 15.0);
    EXPECT_DOUBLE_EQ(rep->GetHotSpotSize(), 0.05);
    EXPECT_TRUE(rep->GetTranslationMode());
}

TEST(CmmPointHandleRep3D, CreatePointPlacerInstallsOnlyANewType)
{
    auto rep = vtkSmartPointer<CmmPointHandleRep3D>::New();
    rep->CreatePointPlacer(2, true);
    auto* bounded = vtkBoundedPlanePointPlacer::SafeDownCast(rep->GetPointPlacer());
    ASSERT_TRUE(bounded != nullptr);
    EXPECT_EQ(bounded->GetProjectionNormal(), vtkBoundedPlanePointPlacer::Oblique);
    EXPECT_EQ(bounded->GetReferenceCount(), 1); // the representation is its only owner
    EXPECT_EQ(rep->GetPointPlacerType(), 2);

    rep->CreatePointPlacer(2, false);
    EXPECT_EQ(rep->GetPointPlacer(), bounded);
    EXPECT_EQ(bounded->GetProjectionNormal(), vtkBoundedPlanePointPlacer::Oblique);

    rep->CreatePointPlacer(7, true);
    EXPECT_EQ(rep->GetPointPlacerType(), 0);
    ASSERT_TRUE(rep->GetPointPlacer() != nullptr);
    EXPECT_STREQ(rep->GetPointPlacer()->GetClassName(), "vtkPointPlacer");

    vtkPointPlacer* plain = rep->GetPointPlacer();
    rep->SetPointPlacerType(5);
    EXPECT_EQ(rep->GetPointPlacerType(), 2);
    EXPECT_EQ(rep->GetPointPlacer(), plain);
}

TEST(CmmPointHandleRepresentation, ClampsToleranceAndInteractionState)
{
    auto rep = vtkSmartPointer<CmmPointHandleRep2D>::New();
    const int cases[][2] = {{0, 1}, {500, 100}, {9, 9}, {-3, 1}};
    for (const auto& row : cases)
    {
        rep->SetTolerance(row[0]);
        EXPECT_EQ(rep->GetTolerance(), row[1]) << row[0];
    }
    rep->SetInteractionState(9);
    EXPECT_EQ(rep->GetInteractionState(), CmmPointHandleRepresentation::Scaling);
    rep->SetInteractionState(-2);
    EXPECT_EQ(rep->GetInteractionState(), CmmPointHandleRepresentation::Outside);
}

TEST(CmmPointHandleRepresentation, DeepCopyTakesFlagsButNotThePlacer)
{
    auto source = vtkSmartPointer<CmmPointHandleRep3D>::New();
    source->SetTolerance(33);
    source->ActiveRepresentationOn();
    source->ConstrainedOn();
    source->CreatePointPlacer(2, true);
    auto target = vtkSmartPointer<CmmPointHandleRep3D>::New();
    vtkPointPlacer* own = target->GetPointPlacer();
    target->DeepCopy(source);
    EXPECT_EQ(target->GetTolerance(), 33);
    EXPECT_TRUE(target->GetActiveRepresentation());
    EXPECT_TRUE(target->GetConstrained());
    EXPECT_EQ(target->GetPointPlacer(), own);
    EXPECT_EQ(target->GetPointPlacerType(), 1);

    // A shallow copy of a 3D handle carries the placer type over.
    target->ShallowCopy(source);
    EXPECT_EQ(target->GetPointPlacerType(), 2);
    EXPECT_TRUE(vtkBoundedPlanePointPlacer::SafeDownCast(target->GetPointPlacer()) != nullptr);
    EXPECT_NE(target->GetPointPlacer(), source->GetPointPlacer());
}

TEST(CmmPointHandleRepresentation, DisplayPositionFollowsANewerWorldPositionOnlyOnRequest)
{
    MeasureScene scene;
    auto rep = vtkSmartPointer<CmmPointHandleRep3D>::New();
    rep->SetRenderer(scene.renderer);
    double first[3] = {0.0, 0.0, 0.0};
    rep->SetWorldPosition(first);
    double display[3];
    rep->GetDisplayPosition(display);
    const auto expectedFirst = scene.displayOf(0.0, 0.0, 0.0);
    EXPECT_NEAR(display[0], expectedFirst[0], 1.0);
    EXPECT_NEAR(display[1], expectedFirst[1], 1.0);

    double second[3] = {2.0, 1.0, 0.0};
    rep->SetWorldPosition(second);
    const double* stored = rep->GetDisplayPosition();
    EXPECT_NEAR(stored[0], expectedFirst[0], 1.0); // the stored value, not recomputed
    rep->GetDisplayPosition(display);
    const auto expectedSecond = scene.displayOf(2.0, 1.0, 0.0);
    EXPECT_NEAR(display[0], expectedSecond[0], 1.0);
    EXPECT_NEAR(display[1], expectedSecond[1], 1.0);
    EXPECT_DOUBLE_EQ(display[2], 0.0);
    EXPECT_NEAR(rep->GetDisplayPosition()[0], expectedSecond[0], 1.0);
}

// A 3D handle at the origin, driven by its control on the scene's interactor.
struct HandleDrag
{
    HandleDrag()
    {
        rep->SetHandleSize(20.0);
        control->SetInteractor(scene.interactor);
        control->SetCurrentRenderer(scene.renderer);
        control->SetRepresentation(rep);
        double origin[3] = {0.0, 0.0, 0.0};
        rep->SetRenderer(scene.renderer);
        rep->SetWorldPosition(origin);
        control->SetEnabled(1);
        scene.window->Render();
        for (unsigned long event : {vtkCommand::StartInteractionEvent, vtkCommand::InteractionEvent,
                                    vtkCommand::EndInteractionEvent})
            tally.observe(control, event);
        centre = scene.displayOf(0.0, 0.0, 0.0);
    }
    int cx() const { return static_cast<int>(std::lround(centre[0])); }
    int cy() const { return static_cast<int>(std::lround(centre[1])); }

    MeasureScene scene;
    vtkNew<CmmHandleControl> control;
    vtkNew<CmmPointHandleRep3D> rep;
    EventTally tally;
    std::array<double, 3> centre{};
};

TEST(CmmHandleControl, LeftDragMovesTheCursorInTheFocalPlane)
{
    HandleDrag drag;
    drag.scene.press(drag.cx(), drag.cy());
    EXPECT_EQ(drag.control->GetWidgetState(), CmmHandleControl::Active);
    EXPECT_EQ(drag.tally.count(vtkCommand::StartInteractionEvent), 1);
    for (int step = 1; step <= 4; ++step)
        drag.scene.move(drag.cx() + 10 * step, drag.cy());
    drag.scene.release(drag.cx() + 40, drag.cy());
    EXPECT_EQ(drag.tally.count(vtkCommand::InteractionEvent), 4);
    EXPECT_EQ(drag.tally.count(vtkCommand::EndInteractionEvent), 1);
    EXPECT_EQ(drag.control->GetWidgetState(), CmmHandleControl::Start);

    const auto expected = drag.scene.worldAt(drag.cx() + 40, drag.cy());
    double world[3];
    drag.rep->GetWorldPosition(world);
    EXPECT_NEAR(world[0], expected[0], 1e-2);
    EXPECT_NEAR(world[1], expected[1], 1e-2);
    EXPECT_NEAR(world[2], 0.0, 1e-6);
    EXPECT_GT(world[0], 0.5);
}

TEST(CmmHandleControl, PressesAwayOrWithResizeOffDoNothing)
{
    HandleDrag drag;
    for (unsigned long button : {vtkCommand::MiddleButtonPressEvent, vtkCommand::RightButtonPressEvent,
                                 vtkCommand::LeftButtonPressEvent})
    {
        drag.scene.press(drag.cx() + 120, drag.cy() + 90, button);
        drag.scene.move(drag.cx() + 130, drag.cy() + 90);
    }
    EXPECT_EQ(drag.tally.count(vtkCommand::StartInteractionEvent), 0);
    EXPECT_EQ(drag.tally.count(vtkCommand::InteractionEvent), 0);

    drag.control->AllowHandleResizeOff();
    drag.scene.press(drag.cx(), drag.cy(), vtkCommand::RightButtonPressEvent);
    EXPECT_EQ(drag.control->GetWidgetState(), CmmHandleControl::Start);
    EXPECT_EQ(drag.tally.count(vtkCommand::StartInteractionEvent), 0);
    double world[3];
    drag.rep->GetWorldPosition(world);
    EXPECT_DOUBLE_EQ(world[0], 0.0);
}

TEST(CmmHandleControl, ShiftAtThePressConstrainsOnlyWithTheAxisConstraintOn)
{
    HandleDrag drag;
    drag.scene.press(drag.cx(), drag.cy(), vtkCommand::LeftButtonPressEvent, true);
    EXPECT_TRUE(drag.rep->GetConstrained());
    drag.scene.release(drag.cx(), drag.cy());

    drag.control->EnableAxisConstraintOff();
    drag.scene.press(drag.cx(), drag.cy(), vtkCommand::LeftButtonPressEvent, true);
    EXPECT_FALSE(drag.rep->GetConstrained());
    drag.scene.release(drag.cx(), drag.cy());
    EXPECT_EQ(drag.tally.count(vtkCommand::StartInteractionEvent), 2);
}

TEST(CmmPointHandleRep2D, StartsWithAPlainPlacerAndTheDefaultCross)
{
    auto rep = vtkSmartPointer<CmmPointHandleRep2D>::New();
    EXPECT_EQ(rep->GetPointPlacerType(), 0);
    EXPECT_STREQ(rep->GetPointPlacer()->GetClassName(), "vtkPointPlacer");
    EXPECT_EQ(rep->GetTolerance(), 15);
    EXPECT_TRUE(rep->GetBounds() == nullptr);
    double white[3];
    rep->GetProperty()->GetColor(white);
    EXPECT_DOUBLE_EQ(white[0], 1.0);
    EXPECT_DOUBLE_EQ(rep->GetSelectedProperty()->GetLineWidth(), 2.0);
}

TEST(CmmPointHandleRep2D, NearbyWithinTheToleranceInPixels)
{
    auto rep = vtkSmartPointer<CmmPointHandleRep2D>::New();
    rep->SetTolerance(9);
    double pos[3] = {100.0, 80.0, 0.0};
    rep->SetDisplayPosition(pos);
    const int cases[][3] = {{109, 80, CmmPointHandleRepresentation::Nearby},
                            {110, 80, CmmPointHandleRepresentation::Outside},
                            {100, 71, CmmPointHandleRepresentation::Nearby},
                            {100, 70, CmmPointHandleRepresentation::Outside}};
    for (const auto& row : cases)
        EXPECT_EQ(rep->ComputeInteractionState(row[0], row[1], 0), row[2]) << row[0] << "," << row[1];
}

TEST(CmmPointHandleRep2D, ConstrainedDragWaitsTwoMovesThenKeepsItsAxis)
{
    MeasureScene scene;
    auto rep = vtkSmartPointer<CmmPointHandleRep2D>::New();
    rep->SetRenderer(scene.renderer);
    double pos[3] = {200.0, 150.0, 0.0};
    rep->SetDisplayPosition(pos);
    rep->ConstrainedOn();
    double start[2] = {200.0, 150.0};
    rep->StartWidgetInteraction(start);
    rep->SetInteractionState(CmmPointHandleRepresentation::Selecting);
    double steps[][2] = {{210.0, 152.0}, {220.0, 154.0}, {230.0, 156.0}, {235.0, 190.0}};
    double display[3];
    rep->WidgetInteraction(steps[0]);
    rep->WidgetInteraction(steps[1]);
    rep->GetDisplayPosition(display);
    EXPECT_NEAR(display[0], 200.0, 1e-6);
    rep->WidgetInteraction(steps[2]);
    rep->GetDisplayPosition(display);
    EXPECT_NEAR(display[0], 230.0, 0.5);
    EXPECT_NEAR(display[1], 150.0, 0.5);
    rep->WidgetInteraction(steps[3]); // further vertically now, still along x
    rep->GetDisplayPosition(display);
    EXPECT_NEAR(display[0], 235.0, 0.5);
    EXPECT_NEAR(display[1], 150.0, 0.5);
}

TEST(CmmPointHandleRep2D, ScalingUpwardByATenthOfTheHeightGrowsTheGlyphByAFifth)
{
    MeasureScene scene;
    auto rep = vtkSmartPointer<CmmPointHandleRep2D>::New();
    rep->SetRenderer(scene.renderer);
    rep->SetCursorShapeType(1);
    double pos[3] = {200.0, 150.0, 0.0};
    rep->SetDisplayPosition(pos);
    double start[2] = {200.0, 150.0};
    rep->StartWidgetInteraction(start);
    rep->SetInteractionState(CmmPointHandleRepresentation::Scaling);
    double up[2] = {200.0, 180.0};
    rep->WidgetInteraction(up);
    rep->BuildRepresentation();
    vtkNew<vtkPropCollection> actors;
    rep->GetActors2D(actors);
    ASSERT_EQ(actors->GetNumberOfItems(), 1);
    auto* mapper = vtkActor2D::SafeDownCast(actors->GetItemAsObject(0))->GetMapper();
    mapper->Update();
    double bounds[6];
    vtkPolyData::SafeDownCast(mapper->GetInputDataObject(0, 0))->GetBounds(bounds);
    EXPECT_NEAR(bounds[1] - bounds[0], 8.0 * 1.2, 1e-4); // float points
}

// The glyph drawn around the handle point, as bounds relative to it.
std::array<double, 4> glyphExtent(CmmPointHandleRep2D* rep)
{
    vtkNew<vtkPropCollection> actors;
    rep->GetActors2D(actors);
    auto* mapper = vtkActor2D::SafeDownCast(actors->GetItemAsObject(0))->GetMapper();
    mapper->Update();
    double bounds[6];
    vtkPolyData::SafeDownCast(mapper->GetInputDataObject(0, 0))->GetBounds(bounds);
    return {bounds[0], bounds[1], bounds[2], bounds[3]};
}

TEST(CmmPointHandleRep2D, CursorShapesAreABoxOrACrossInPixels)
{
    auto rep = vtkSmartPointer<CmmPointHandleRep2D>::New();
    double pos[3] = {50.0, 40.0, 0.0};
    rep->SetDisplayPosition(pos);
    rep->SetCursorShapeType(1);
    auto box = glyphExtent(rep);
    EXPECT_NEAR(box[0], 46.0, 1e-9);
    EXPECT_NEAR(box[1], 54.0, 1e-9);
    EXPECT_NEAR(box[2], 36.0, 1e-9);
    EXPECT_NEAR(box[3], 44.0, 1e-9);
    rep->SetCursorShapeType(0);
    auto cross = glyphExtent(rep);
    EXPECT_NEAR(cross[0], 40.0, 1e-9);
    EXPECT_NEAR(cross[1], 60.0, 1e-9);
}

TEST(CmmPointHandleRep2D, ShallowCopyOfTheSameShapeChangesNothing)
{
    auto prototype = vtkSmartPointer<CmmPointHandleRep2D>::New();
    prototype->SetCursorShapeType(1);
    auto copy = vtkSmartPointer<CmmPointHandleRep2D>::New();
    copy->ShallowCopy(prototype);
    EXPECT_EQ(copy->GetProperty(), prototype->GetProperty());
    const vtkMTimeType before = copy->GetMTime();
    copy->ShallowCopy(prototype);
    EXPECT_EQ(copy->GetMTime(), before);
    EXPECT_EQ(glyphExtent(copy)[1] - glyphExtent(copy)[0], 8.0);
}

TEST(CmmPointHandleRep2D, AfterACameraMoveTheGlyphFollowsItsWorldPoint)
{
    MeasureScene scene;
    auto rep = vtkSmartPointer<CmmPointHandleRep2D>::New();
    rep->SetRenderer(scene.renderer);
    double pos[3] = {250.0, 170.0, scene.displayOf(0.0, 0.0, 0.0)[2]};
    rep->SetDisplayPosition(pos);
    double world[3];
    rep->GetWorldPosition(world);
    EXPECT_NEAR(world[2], 0.0, 1e-6);
    rep->BuildRepresentation();

    scene.renderer->GetActiveCamera()->Azimuth(25.0);
    scene.renderer->GetActiveCamera()->Dolly(1.3);
    scene.window->Render();
    rep->BuildRepresentation();
    const auto expected = scene.displayOf(world[0], world[1], world[2]);
    const auto extent = glyphExtent(rep);
    EXPECT_NEAR(0.5 * (extent[0] + extent[1]), expected[0], 1.0);
    EXPECT_NEAR(0.5 * (extent[2] + extent[3]), expected[1], 1.0);
    EXPECT_GT(std::fabs(expected[0] - 250.0), 5.0);
}

} // namespace
