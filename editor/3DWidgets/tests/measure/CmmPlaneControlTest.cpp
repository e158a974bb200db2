// The measurement plane on an off-screen interactor: defaults, placement with and without a prop,
// handle sizing, the key toggle, the missing interactor, and drags that spin or move the plane.
#include "editor/3DWidgets/measure/CmmPlaneControl.h"
#include "editor/3DWidgets/tests/measure/MeasureTestSupport.h"

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkMath.h>
#include <vtkObjectFactory.h>
#include <vtkPlane.h>
#include <vtkPolyDataMapper.h>
#include <vtkSphereSource.h>

#include <cmath>
#include <string>

namespace
{

using ktvmeasuretest::EventTally;
using ktvmeasuretest::MeasureScene;

// Shows the corner spheres' radius.
class PlaneProbe : public CmmPlaneControl
{
public:
    static PlaneProbe* New();
    vtkTypeMacro(PlaneProbe, CmmPlaneControl);
    double handleRadius() const { return HandleGeometry[0]->GetRadius(); }
    int state() const { return State; }
};
vtkStandardNewMacro(PlaneProbe);

void expectPoint(const double* actual, double x, double y, double z)
{
    EXPECT_NEAR(actual[0], x, 1e-9);
    EXPECT_NEAR(actual[1], y, 1e-9);
    EXPECT_NEAR(actual[2], z, 1e-9);
}

TEST(CmmPlaneControl, NewControlHasTheDefaults)
{
    vtkNew<PlaneProbe> plane;
    EXPECT_EQ(plane->GetResolution(), 4);
    EXPECT_EQ(plane->GetRepresentation(), 2);
    EXPECT_DOUBLE_EQ(plane->GetHandleSize(), 0.05);
    EXPECT_DOUBLE_EQ(plane->GetHandleSizeFactor(), 1.25);
    EXPECT_FALSE(plane->GetKeyToggle());
    EXPECT_EQ(plane->GetKeyToggleValue(), 'p');
    expectPoint(plane->GetOrigin(), -0.5, -0.5, 0.0);
    expectPoint(plane->GetPoint1(), 0.5, -0.5, 0.0);
    expectPoint(plane->GetPoint2(), -0.5, 0.5, 0.0);
    // No valid pick: handle size times factor times the initial length, the square's diagonal.
    EXPECT_NEAR(plane->handleRadius(), 0.05 * 1.25 * std::sqrt(2.0), 1e-12);
    EXPECT_TRUE(plane->IsA("vtk3DWidget"));
    plane->SetRepresentation(7);
    EXPECT_EQ(plane->GetRepresentation(), 3);
    plane->SetHandleSize(3.0);
    EXPECT_DOUBLE_EQ(plane->GetHandleSize(), 0.5);
}

TEST(CmmPlaneControl, HandleSizeFactorTakesEffectAtTheNextSizing)
{
    vtkNew<PlaneProbe> plane;
    const double before = plane->handleRadius();
    plane->SetHandleSizeFactor(2.5);
    EXPECT_DOUBLE_EQ(plane->handleRadius(), before);
    plane->SizeHandles();
    EXPECT_NEAR(plane->handleRadius(), 2.0 * before, 1e-12);
}

TEST(CmmPlaneControl, OnlyAPropLaysThePlaneThroughTheBounds)
{
    vtkNew<CmmPlaneControl> plane;
    double bounds[6] = {0.0, 10.0, 0.0, 10.0, 0.0, 10.0};
    plane->PlaceWidget(bounds);
    expectPoint(plane->GetOrigin(), -0.5, -0.5, 0.0);

    vtkNew<vtkActor> prop;
    plane->SetProp3D(prop);
    plane->PlaceWidget(bounds);
    // The place factor 0.5 halves the bounds about their centre.
    expectPoint(plane->GetOrigin(), 5.0, 2.5, 2.5);
    expectPoint(plane->GetPoint1(), 5.0, 7.5, 2.5);
    expectPoint(plane->GetPoint2(), 5.0, 2.5, 7.5);

    vtkNew<vtkPlane> implicitPlane;
    plane->GetPlane(implicitPlane);
    expectPoint(implicitPlane->GetOrigin(), 5.0, 5.0, 5.0);
    EXPECT_NEAR(std::fabs(implicitPlane->GetNormal()[0]), 1.0, 1e-12);
}

TEST(CmmPlaneControl, EnablingWithoutAnInteractorReportsAndStaysDisabled)
{
    vtkNew<CmmPlaneControl> plane;
    std::string report;
    vtkNew<vtkCallbackCommand> onError;
    onError->SetClientData(&report);
    onError->SetCallback([](vtkObject*, unsigned long, void* data, void* call)
                         { *static_cast<std::string*>(data) = static_cast<const char*>(call); });
    plane->AddObserver(vtkCommand::ErrorEvent, onError);
    plane->SetEnabled(1);
    EXPECT_FALSE(plane->GetEnabled());
    EXPECT_NE(report.find("The interactor must be set prior to enabling/disabling widget"),
              std::string::npos);
    EXPECT_NE(report.find("3DWidgets/CmmPlaneControl"), std::string::npos);
}

// A 6 x 6 plane in the focal plane z = 0 of the scene, enabled on its interactor.
struct PlaneScene
{
    PlaneScene()
    {
        plane->SetInteractor(scene.interactor);
        plane->SetCurrentRenderer(scene.renderer);
        plane->SetOrigin(-3.0, -3.0, 0.0);
        plane->SetPoint1(3.0, -3.0, 0.0);
        plane->SetPoint2(-3.0, 3.0, 0.0);
        plane->SetEnabled(1);
        scene.window->Render();
        for (unsigned long event : {vtkCommand::StartInteractionEvent, vtkCommand::InteractionEvent,
                                    vtkCommand::EndInteractionEvent})
            tally.observe(plane, event);
    }
    void typeKey(char key)
    {
        scene.interactor->SetKeyCode(key);
        scene.interactor->InvokeEvent(vtkCommand::CharEvent, nullptr);
    }
    std::array<int, 2> at(double x, double y)
    {
        const auto d = scene.displayOf(x, y, 0.0);
        return {static_cast<int>(std::lround(d[0])), static_cast<int>(std::lround(d[1]))};
    }

    MeasureScene scene;
    vtkNew<PlaneProbe> plane;
    EventTally tally;
};

TEST(CmmPlaneControl, KeyToggleSwitchesTheControlBothWays)
{
    PlaneScene s;
    s.typeKey('p');
    EXPECT_TRUE(s.plane->GetEnabled()); // toggle off
    s.plane->SetKeyToggle(true);
    s.typeKey('x');
    EXPECT_TRUE(s.plane->GetEnabled());
    s.typeKey('p');
    EXPECT_FALSE(s.plane->GetEnabled());
    s.typeKey('p');
    EXPECT_TRUE(s.plane->GetEnabled());
}

TEST(CmmPlaneControl, LeftDragTranslatesAndWithCtrlSpinsThePlane)
{
    PlaneScene s;
    const auto centre = s.at(1.0, 1.0); // on the plane, off the arrow
    s.scene.interactor->SetEventInformation(centre[0], centre[1], 0, 0);
    s.scene.interactor->InvokeEvent(vtkCommand::LeftButtonPressEvent, nullptr);
    EXPECT_EQ(s.plane->state(), CmmPlaneControl::Moving);
    const auto target = s.at(2.0, 1.0);
    s.scene.move(target[0], target[1]);
    s.scene.release(target[0], target[1]);
    EXPECT_EQ(s.tally.count(vtkCommand::StartInteractionEvent), 1);
    EXPECT_EQ(s.tally.count(vtkCommand::InteractionEvent), 1);
    EXPECT_EQ(s.tally.count(vtkCommand::EndInteractionEvent), 1);
    EXPECT_NEAR(s.plane->GetCenter()[0], 1.0, 0.05);
    EXPECT_NEAR(s.plane->GetCenter()[1], 0.0, 0.05);

    // Ctrl held: the plane turns about its normal and its centre stays.
    const double cornerBefore = s.plane->GetOrigin()[0];
    const auto grip = s.at(2.5, 1.5);
    s.scene.interactor->SetEventInformation(grip[0], grip[1], 1, 0);
    s.scene.interactor->InvokeEvent(vtkCommand::LeftButtonPressEvent, nullptr);
    EXPECT_EQ(s.plane->state(), CmmPlaneControl::Spinning);
    const auto turned = s.at(1.5, 2.5);
    s.scene.interactor->SetEventInformation(turned[0], turned[1], 1, 0);
    s.scene.interactor->InvokeEvent(vtkCommand::MouseMoveEvent, nullptr);
    s.scene.release(turned[0], turned[1]);
    EXPECT_NEAR(s.plane->GetCenter()[0], 1.0, 0.05);
    EXPECT_NEAR(s.plane->GetCenter()[2], 0.0, 1e-9);
    EXPECT_GT(std::fabs(s.plane->GetOrigin()[0] - cornerBefore), 0.3);
    EXPECT_NEAR(std::fabs(s.plane->GetNormal()[2]), 1.0, 1e-9);
}

TEST(CmmPlaneControl, PressesOffTheControlSetOutsideAndFireNothing)
{
    PlaneScene s;
    for (unsigned long button : {vtkCommand::LeftButtonPressEvent, vtkCommand::MiddleButtonPressEvent,
                                 vtkCommand::RightButtonPressEvent})
    {
        s.scene.press(5, 5, button);
        EXPECT_EQ(s.plane->state(), CmmPlaneControl::Outside);
        s.scene.move(20, 20);
    }
    EXPECT_EQ(s.tally.count(vtkCommand::StartInteractionEvent), 0);
    EXPECT_EQ(s.tally.count(vtkCommand::InteractionEvent), 0);
}

} // namespace
