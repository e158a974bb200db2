// The measurement tool's two-point ruler on an off-screen interactor: two clicks place it, its ends
// stay draggable, the 2D axis and the 3D label show the distance.
#include "editor/3DWidgets/measure/CmmDistanceControl.h"
#include "editor/3DWidgets/measure/CmmDistanceRep2D.h"
#include "editor/3DWidgets/measure/CmmDistanceRep3D.h"
#include "editor/3DWidgets/measure/CmmPointHandleRepresentation.h"
#include "editor/3DWidgets/tests/measure/MeasureTestSupport.h"

#include <gtest/gtest.h>

#include <vtkBoundedPlanePointPlacer.h>
#include <vtkCamera.h>
#include <vtkMath.h>
#include <vtkObjectFactory.h>
#include <vtkSmartPointer.h>
#include <vtkVectorText.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{

using ktvmeasuretest::EventTally;
using ktvmeasuretest::MeasureScene;

// Shows the 3D label's text.
class LabelProbe3D : public CmmDistanceRep3D
{
public:
    static LabelProbe3D* New();
    vtkTypeMacro(LabelProbe3D, CmmDistanceRep3D);
    std::string labelText() const { return LabelText->GetText() ? LabelText->GetText() : ""; }
};
vtkStandardNewMacro(LabelProbe3D);

// A ruler enabled on the scene's interactor; clicks at display positions.
struct Ruler
{
    explicit Ruler(int use3D)
    {
        control->SetUse3D(use3D);
        control->SetInteractor(scene.interactor);
        control->SetCurrentRenderer(scene.renderer);
        control->SetEnabled(1);
        for (unsigned long event : {vtkCommand::PlacePointEvent, vtkCommand::StartInteractionEvent,
                                    vtkCommand::InteractionEvent, vtkCommand::EndInteractionEvent})
            tally.observe(control, event);
    }
    CmmDistanceRepresentation* rep()
    {
        return static_cast<CmmDistanceRepresentation*>(control->GetRepresentation());
    }
    void click(int x, int y)
    {
        scene.press(x, y);
        scene.release(x, y);
    }
    void place(int x1, int y1, int x2, int y2)
    {
        click(x1, y1);
        scene.move((x1 + x2) / 2, (y1 + y2) / 2);
        scene.move(x2, y2);
        click(x2, y2);
        scene.window->Render();
    }
    double expectedDistance(int x1, int y1, int x2, int y2)
    {
        const auto a = scene.worldAt(x1, y1);
        const auto b = scene.worldAt(x2, y2);
        return std::sqrt(vtkMath::Distance2BetweenPoints(a.data(), b.data()));
    }

    MeasureScene scene;
    vtkNew<CmmDistanceControl> control;
    EventTally tally;
};

TEST(CmmDistanceRepresentation, NewRepresentationsMeasureZero)
{
    auto rep3D = vtkSmartPointer<LabelProbe3D>::New();
    EXPECT_DOUBLE_EQ(rep3D->GetDistance(), 0.0);
    EXPECT_EQ(rep3D->labelText(), "0.0");
    EXPECT_STREQ(rep3D->GetLabelFormat(), "%-#6.3g");
    EXPECT_EQ(rep3D->GetTolerance(), 5);
    auto rep2D = vtkSmartPointer<CmmDistanceRep2D>::New();
    EXPECT_DOUBLE_EQ(rep2D->GetDistance(), 0.0);
    double line[3];
    rep2D->GetLineColor(line);
    EXPECT_DOUBLE_EQ(line[1], 1.0);
    EXPECT_DOUBLE_EQ(line[2], 0.5);
    EXPECT_EQ(rep2D->GetHandleRepresentation()->GetTolerance(), 9);
}

TEST(CmmDistanceRepresentation, InchLabelShowsTheDistanceInInches)
{
    auto rep = vtkSmartPointer<LabelProbe3D>::New();
    rep->InstantiateHandleRepresentation();
    double a[3] = {0.0, 0.0, 0.0};
    double b[3] = {25.4, 0.0, 0.0};
    rep->SetPoint1WorldPosition(a);
    rep->SetPoint2WorldPosition(b);
    rep->SetLabelFormat("%-#6.3g \"");
    rep->SetLabelUnitFactor(1.0 / 25.4);
    rep->BuildRepresentation();
    EXPECT_DOUBLE_EQ(rep->GetDistance(), 25.4); // model units
    EXPECT_EQ(rep->labelText(), "1.00   \"");
    rep->SetLabelUnitFactor(0.0); // refused
    EXPECT_DOUBLE_EQ(rep->GetLabelUnitFactor(), 1.0 / 25.4);
}

TEST(CmmDistanceRepresentation, ToleranceIsClampedToOneHundredPixels)
{
    auto rep = vtkSmartPointer<CmmDistanceRep2D>::New();
    const int cases[][2] = {{0, 1}, {500, 100}, {12, 12}};
    for (const auto& row : cases)
    {
        rep->SetTolerance(row[0]);
        EXPECT_EQ(rep->GetTolerance(), row[1]) << row[0];
    }
    rep->SetLabelFormat(nullptr);
    EXPECT_TRUE(rep->GetLabelFormat() == nullptr);
}

TEST(CmmDistanceControl, TwoClicksPlaceTheRulerAndTheFirstReleaseWaits)
{
    Ruler ruler(1);
    ruler.click(120, 100);
    ruler.scene.move(200, 120);
    EXPECT_EQ(ruler.tally.count(vtkCommand::PlacePointEvent), 1);
    EXPECT_EQ(ruler.tally.count(vtkCommand::EndInteractionEvent), 0);
    EXPECT_EQ(ruler.tally.count(vtkCommand::InteractionEvent), 1);
    ruler.scene.move(280, 220); // the second end is where the pointer last moved
    ruler.click(280, 220);
    ruler.scene.window->Render();
    EXPECT_EQ(ruler.tally.count(vtkCommand::PlacePointEvent), 2);
    EXPECT_EQ(ruler.tally.count(vtkCommand::EndInteractionEvent), 1);

    auto* rep = dynamic_cast<LabelProbe3D*>(ruler.rep());
    EXPECT_TRUE(rep == nullptr); // the control makes its own 3D representation
    ASSERT_TRUE(CmmDistanceRep3D::SafeDownCast(ruler.rep()) != nullptr);
    EXPECT_NEAR(ruler.rep()->GetDistance(), ruler.expectedDistance(120, 100, 280, 220), 1e-3);
    // The label grows with the distance until a scale is set.
    auto* rep3D = CmmDistanceRep3D::SafeDownCast(ruler.rep());
    EXPECT_NEAR(rep3D->GetLabelScale()[0], ruler.rep()->GetDistance() / 6.0, 1e-9);
    double scale[3] = {1.5, 1.5, 1.5};
    rep3D->SetLabelScale(scale);
    ruler.rep()->Modified();
    ruler.scene.window->Render();
    EXPECT_DOUBLE_EQ(rep3D->GetLabelScale()[0], 1.5);
}

TEST(CmmDistanceControl, TwoDimensionalRulerTitlesItsAxisWithTheDistance)
{
    // The 2D handles lie on the near plane: a parallel view measures the same at every depth.
    Ruler ruler(0);
    ruler.scene.renderer->GetActiveCamera()->ParallelProjectionOn();
    ruler.scene.renderer->GetActiveCamera()->SetParallelScale(5.0);
    ruler.scene.window->Render();
    ruler.place(100, 150, 300, 150);
    ASSERT_TRUE(CmmDistanceRep2D::SafeDownCast(ruler.rep()) != nullptr);
    const double expected = ruler.expectedDistance(100, 150, 300, 150);
    EXPECT_NEAR(ruler.rep()->GetDistance(), expected, 1e-2);
    EXPECT_GT(expected, 1.0);
}

TEST(CmmDistanceControl, TwoDimensionalRulerMeasuresInTheFocalPlaneOfAPerspectiveView)
{
    // Unprojected on the near clipping plane, the distance would shrink with the near plane's depth.
    Ruler ruler(0);
    ruler.place(100, 150, 300, 150);
    EXPECT_NEAR(ruler.rep()->GetDistance(), ruler.expectedDistance(100, 150, 300, 150), 1e-2);
    double p1[3];
    ruler.rep()->GetPoint1WorldPosition(p1);
    EXPECT_NEAR(p1[2], 0.0, 1e-6);
}

TEST(CmmDistanceControl, DraggingAnEndMeasuresAgain)
{
    Ruler ruler(1);
    ruler.place(100, 150, 200, 150);
    const double before = ruler.rep()->GetDistance();
    const int interactions = ruler.tally.count(vtkCommand::InteractionEvent);

    double p2[3];
    ruler.rep()->GetPoint2DisplayPosition(p2);
    const int x = static_cast<int>(std::lround(p2[0]));
    const int y = static_cast<int>(std::lround(p2[1]));
    ruler.scene.press(x, y);
    for (int step = 1; step <= 5; ++step)
        ruler.scene.move(x + 20 * step, y);
    ruler.scene.release(x + 100, y);
    ruler.scene.window->Render();

    EXPECT_GT(ruler.tally.count(vtkCommand::InteractionEvent), interactions);
    EXPECT_NEAR(ruler.rep()->GetDistance(), ruler.expectedDistance(100, 150, 300, 150), 0.05);
    EXPECT_GT(ruler.rep()->GetDistance(), before * 1.5);
}

TEST(CmmDistanceControl, APressOnCoincidentEndsGrabsPointOne)
{
    Ruler ruler(1);
    ruler.place(150, 150, 150, 150);
    EXPECT_NEAR(ruler.rep()->GetDistance(), 0.0, 1e-9);
    ruler.scene.press(150, 150);
    for (int step = 1; step <= 3; ++step)
        ruler.scene.move(150, 150 + 20 * step);
    ruler.scene.release(150, 210);
    ruler.scene.window->Render();
    double p1[3];
    double p2[3];
    ruler.rep()->GetPoint1WorldPosition(p1);
    ruler.rep()->GetPoint2WorldPosition(p2);
    const auto start = ruler.scene.worldAt(150, 150);
    EXPECT_NEAR(p2[1], start[1], 1e-6);
    EXPECT_GT(p1[1], start[1] + 0.5);
}

TEST(CmmDistanceControl, UseThreeDAndConstraintActOnlyBeforeTheRepresentation)
{
    vtkNew<CmmDistanceControl> control;
    control->SetHandleConstraint(2);
    control->CreateDefaultRepresentation();
    auto* rep = static_cast<CmmDistanceRepresentation*>(control->GetRepresentation());
    ASSERT_TRUE(CmmDistanceRep3D::SafeDownCast(rep) != nullptr);
    EXPECT_EQ(rep->GetPoint1Representation()->GetPointPlacerType(), 2);
    auto* placer = vtkBoundedPlanePointPlacer::SafeDownCast(rep->GetPoint2Representation()->GetPointPlacer());
    ASSERT_TRUE(placer != nullptr);
    EXPECT_EQ(placer->GetProjectionNormal(), vtkBoundedPlanePointPlacer::Oblique);
    control->SetUse3D(0);
    control->CreateDefaultRepresentation();
    EXPECT_EQ(control->GetRepresentation(), rep);
}

TEST(CmmDistanceControl, EnablingWithoutAnInteractorReportsAndStaysDisabled)
{
    vtkNew<CmmDistanceControl> control;
    std::string report;
    vtkNew<vtkCallbackCommand> onError;
    onError->SetClientData(&report);
    onError->SetCallback([](vtkObject*, unsigned long, void* data, void* call)
                         { *static_cast<std::string*>(data) = static_cast<const char*>(call); });
    control->AddObserver(vtkCommand::ErrorEvent, onError);
    control->SetEnabled(1);
    EXPECT_FALSE(control->GetEnabled());
    EXPECT_NE(report.find("The interactor must be set prior to enabling the widget"), std::string::npos);
    EXPECT_NE(report.find("3DWidgets/CmmDistanceControl"), std::string::npos);
}

} // namespace
