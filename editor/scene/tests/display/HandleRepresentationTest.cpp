// The polygonal handle representation on a real widget and interactor in an off-screen window:
// hover and leave events, the pause while the camera turns, drags along the constraint axis,
// the button filter and the scale floor; the tooth-part variant's hit actor.
#include "editor/bus/DesignFlags.h"
#include "editor/scene/HandleWidgetPicker.h"
#include "editor/scene/ToothPartHandleRepresentation.h"
#include "editor/scene/vtkHandleWidget1.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>

#include <array>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

namespace
{

// Counts the hover and leave events of a representation.
struct EventCounts
{
    int hovers = 0;
    int leaves = 0;
    vtkNew<vtkCallbackCommand> callback;
    // Hands its own address to the callback as client data, so the counter must stay in place
    // while events can still arrive.
    void observe(vtkObject* representation)
    {
        callback->SetClientData(this);
        // VTK takes a plain function pointer here, which a lambda can turn into only without
        // captures; that is why the counter comes back through the data argument.
        callback->SetCallback(
            [](vtkObject*, unsigned long event, void* data, void*)
            {
                auto* self = static_cast<EventCounts*>(data);
                if (event == vtkPolygonalHandleRepresentation3D1::HandleHoverEvent)
                    ++self->hovers;
                if (event == vtkPolygonalHandleRepresentation3D1::HandleLeaveEvent)
                    ++self->leaves;
            });
        // One callback serves both events, and the event id tells them apart.
        representation->AddObserver(vtkPolygonalHandleRepresentation3D1::HandleHoverEvent, callback);
        representation->AddObserver(vtkPolygonalHandleRepresentation3D1::HandleLeaveEvent, callback);
    }
};

// A 400 x 300 off-screen window with an interactor, a trackball style and the shared handle picker;
// the camera looks at the origin along (2, -1, 0), so (1, 2, 3) lies in the view plane.
class HandleScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A global flag that outlives a single test, so it gets a known value before each one.
        KTV::globalSolverRunning = false;
        window->OffScreenRenderingOn();
        window->SetSize(400, 300);
        window->AddRenderer(renderer);
        interactor->SetRenderWindow(window);
        interactor->SetInteractorStyle(style);
        placeCamera();
        sphere->SetRadius(1.0);
        sphere->SetThetaResolution(24);
        sphere->SetPhiResolution(24);
        // makeRepresentation takes the output data and not a pipeline connection, so the mesh has
        // to exist by then; without this call the handle would be empty.
        sphere->Update();
    }
    // Presses off a handle turn the camera (the trackball style has them).
    void placeCamera()
    {
        vtkCamera* camera = renderer->GetActiveCamera();
        camera->ParallelProjectionOn();
        camera->SetFocalPoint(0, 0, 0);
        camera->SetPosition(-2 * 20, 1 * 20, 0);
        camera->SetViewUp(0, 0, 1);
        // Half the view height in world units: 300 pixels show 20 units, which makes 15 pixels a
        // unit. The handle of radius 1 is thus about 30 pixels wide.
        camera->SetParallelScale(10);
        // A fixed box instead of the visible props, so the range does not depend on what a test
        // has added so far.
        renderer->ResetCameraClippingRange(-20, 20, -20, 20, -20, 20);
    }
    // Builds a representation over the shared mesh and picker and starts it at the origin, so that
    // a world position read later is also the distance moved. The caller still has to add it to
    // the renderer.
    template <class Representation> vtkSmartPointer<Representation> makeRepresentation()
    {
        auto representation = vtkSmartPointer<Representation>::New();
        representation->SetHandle(sphere->GetOutput());
        representation->SetHandlePicker(picker);
        representation->SetRenderer(renderer);
        double origin[3] = {0, 0, 0};
        representation->SetWorldPosition(origin);
        return representation;
    }
    // Projects a world point to the nearest pixel with the camera as it stands, so the result is
    // out of date once the camera turns.
    std::array<int, 2> display(double x, double y, double z)
    {
        renderer->SetWorldPoint(x, y, z, 1);
        renderer->WorldToDisplay();
        return {static_cast<int>(std::lround(renderer->GetDisplayPoint()[0])),
                static_cast<int>(std::lround(renderer->GetDisplayPoint()[1]))};
    }
    // Handlers read the pointer position from the interactor, so it is stored before the event
    // goes out. The two zeros mean that neither Ctrl nor Shift is held.
    void event(unsigned long id, const std::array<int, 2>& at)
    {
        interactor->SetEventInformation(at[0], at[1], 0, 0);
        interactor->InvokeEvent(id);
    }
    // Press on the handle, move in four steps to the display point of (1, 2, 3), release.
    void drag(unsigned long press, unsigned long release)
    {
        // Rendered first: the display positions need the window's aspect.
        window->Render();
        const auto from = display(0, 0, 0);
        // Seen along (2, -1, 0) with z up, this point lies about 34 pixels to the left of the
        // origin and 45 above it.
        const auto to = display(1, 2, 3);
        // The pointer reaches the handle before the button goes down, as it does with a real
        // mouse.
        event(vtkCommand::MouseMoveEvent, from);
        event(press, from);
        // Multiplying before dividing keeps the integer steps within a pixel of the straight line
        // and makes the fourth one end exactly on the target. A rise of 45 pixels is covered as
        // 11, 22, 33 and 45.
        for (int step = 1; step <= 4; ++step)
            event(vtkCommand::MouseMoveEvent,
                  {from[0] + (to[0] - from[0]) * step / 4, from[1] + (to[1] - from[1]) * step / 4});
        event(release, to);
    }

    // As members of the fixture these outlive the representations and widgets that the tests
    // create locally and connect to them.
    vtkNew<vtkRenderWindow> window;
    vtkNew<vtkRenderer> renderer;
    vtkNew<vtkRenderWindowInteractor> interactor;
    vtkNew<vtkInteractorStyleTrackballCamera> style;
    vtkNew<HandleWidgetPicker> picker;
    vtkNew<vtkSphereSource> sphere;
};

TEST_F(HandleScene, HoverFiresOnEveryComputationAndLeaveOnceWhenThePointerGoes)
{
    auto representation = makeRepresentation<vtkPolygonalHandleRepresentation3D1>();
    renderer->AddViewProp(representation);
    window->Render();
    EventCounts counts;
    counts.observe(representation);
    const auto on = display(0, 0, 0);
    EXPECT_EQ(representation->ComputeInteractionState(on[0], on[1], 0), 1);
    // Three pixels from the centre is still well inside the handle's radius of about 15 pixels.
    EXPECT_EQ(representation->ComputeInteractionState(on[0] + 3, on[1], 0), 1);
    EXPECT_EQ(representation->GetInteractionState(), vtkHandleRepresentation::Nearby);
    EXPECT_EQ(counts.hovers, 2);
    // Eight units up are 120 pixels above the centre: clear of the handle and still inside the
    // window.
    const auto off = display(0, 0, 8);
    EXPECT_EQ(representation->ComputeInteractionState(off[0], off[1], 0), 0);
    EXPECT_EQ(representation->ComputeInteractionState(off[0] + 3, off[1], 0), 0);
    EXPECT_EQ(counts.leaves, 1);
    EXPECT_EQ(representation->GetInteractionState(), vtkHandleRepresentation::Outside);

    // While the camera turns nothing is picked, however the pointer stands.
    style->StartRotate();
    // This pixel is on the handle, so the zero is due to the turning camera and not to a miss. The
    // same pixel is picked again once the rotation has ended.
    EXPECT_EQ(representation->ComputeInteractionState(on[0], on[1] + 3, 0), 0);
    EXPECT_EQ(counts.hovers, 2);
    style->EndRotate();
    EXPECT_EQ(representation->ComputeInteractionState(on[0], on[1] + 3, 0), 1);
    // A hidden representation is not hovered.
    representation->VisibilityOff();
    EXPECT_EQ(representation->ComputeInteractionState(on[0], on[1] - 3, 0), 0);
    // The pick after the rotation made it three; the hidden representation added none.
    EXPECT_EQ(counts.hovers, 3);
}

// Drags the handle by the same path in each case and expects just the part of the movement that
// lies along the constraint axis. Each pass uses its own representation and widget, but shares the
// picker and the camera, which therefore have to be put back between passes.
TEST_F(HandleScene, DragsMoveAlongTheConstraintAxisOfTheFrame)
{
    struct Case
    {
        int axis;
        bool turnedFrame;
        std::array<double, 3> moved;
    };
    // The pick points differ by (1, 2, 3).
    const std::vector<Case> cases = {
        {2, false, {0, 0, 3}},
        {0, true, {0, 2, 0}},
        {1, false, {0, 2, 0}},
    };
    for (const Case& c : cases)
    {
        // The press off the handle in the pass before can have turned the camera, and the drag
        // target lies in the view plane only for this view direction.
        placeCamera();
        auto representation = makeRepresentation<vtkPolygonalHandleRepresentation3D1>();
        renderer->AddViewProp(representation);
        vtkNew<vtkHandleWidget1> widget;
        widget->SetInteractor(interactor);
        widget->SetRepresentation(representation);
        widget->EnabledOn();
        representation->SetHandleWidget(widget);
        representation->SetConstraintAxis(c.axis);
        vtkNew<vtkMatrix4x4> frame;
        // The first column, (0, 1, 0), is the direction of the frame's x axis: a quarter turn
        // about z. Constraint axis 0 then runs along world y, where the movement (1, 2, 3) has the
        // part 2. If the rows were taken as axes, the result would be -2.
        const double rows[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                frame->SetElement(i, j, rows[i][j]);
        if (c.turnedFrame)
            representation->SetConstraintMatrix(frame);
        drag(vtkCommand::LeftButtonPressEvent, vtkCommand::LeftButtonReleaseEvent);
        const double* position = representation->GetWorldPosition();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(position[i], c.moved[i], 0.1) << "axis " << c.axis << " component " << i;
        // A press off the handle starts nothing.
        event(vtkCommand::LeftButtonPressEvent, display(0, 0, 9));
        event(vtkCommand::MouseMoveEvent, display(0, 0, 12));
        event(vtkCommand::LeftButtonReleaseEvent, display(0, 0, 12));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(representation->GetWorldPosition()[i], c.moved[i], 0.1);
        // Undone by hand, because the next pass uses the same interactor, renderer and picker and
        // must not meet this pass's handle there.
        widget->EnabledOff();
        renderer->RemoveViewProp(representation);
        picker->InitializePickList();
        picker->Pick(0, 0, 0, renderer); // a pick elsewhere: the next one is not answered from the cache
    }
}

TEST_F(HandleScene, ButtonsOutsideTheMaskStartNothing)
{
    auto representation = makeRepresentation<vtkPolygonalHandleRepresentation3D1>();
    renderer->AddViewProp(representation);
    vtkNew<vtkHandleWidget1> widget;
    widget->SetInteractor(interactor);
    widget->SetRepresentation(representation);
    widget->EnabledOn();
    representation->SetHandleWidget(widget);
    representation->AddButtonMask(1);
    EXPECT_EQ(representation->GetButtonMask(), 1);
    // The drag has a part of 3 along z, so a drag that did start would show in the position.
    representation->SetConstraintAxis(2);
    // No button of the mask is held (a right-button press, no left button down).
    drag(vtkCommand::RightButtonPressEvent, vtkCommand::RightButtonReleaseEvent);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(representation->GetWorldPosition()[i], 0.0);
    widget->EnabledOff();
}

// Drives the scaling directly through the interaction calls, without a widget. Moving the pointer
// down shrinks the handle and moving it up enlarges it.
TEST_F(HandleScene, ScalingKeepsAThousandthAtLeast)
{
    auto representation = makeRepresentation<vtkPolygonalHandleRepresentation3D1>();
    renderer->AddViewProp(representation);
    window->Render();
    representation->SetInteractionState(vtkHandleRepresentation::Scaling);
    double start[2] = {200, 299};
    double low[2] = {200, 0};
    representation->StartWidgetInteraction(start);
    // Set again after the start, so that the moves below scale whatever state the start has left
    // behind.
    representation->SetInteractionState(vtkHandleRepresentation::Scaling);
    representation->WidgetInteraction(low);
    representation->WidgetInteraction(start);
    // The second trip down shrinks a handle that is already small, and the last call repeats the
    // position, so it asks for no further change.
    representation->WidgetInteraction(low);
    representation->WidgetInteraction(low);
    // GetBounds answers the representation's own array, which the next call overwrites.
    const double* bounds = representation->GetBounds();
    // The mesh has a diameter of 2, so this difference is about twice the scale factor.
    const double shrunk = bounds[1] - bounds[0];
    // The floor of 0.001 gives a width of 0.002; the factor 0.99 allows for the facets of the mesh
    // and for rounding. The upper limit of 0.02 shows that the scale really fell below a
    // hundredth.
    EXPECT_GE(shrunk, 2 * 0.001 * 0.99);
    EXPECT_LT(shrunk, 0.02);
    // Upwards grows again.
    double high[2] = {200, 150};
    representation->WidgetInteraction(high);
    const double* grown = representation->GetBounds();
    EXPECT_GT(grown[1] - grown[0], shrunk);
}

TEST_F(HandleScene, TheToothPartVariantHoversItsHitActorAndRecoloursIt)
{
    auto representation = makeRepresentation<ToothPartHandleRepresentation>();
    vtkNew<vtkSphereSource> partSurface;
    partSurface->SetCenter(0, 0, 5);
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(partSurface->GetOutputPort());
    vtkNew<vtkActor> part;
    part->SetMapper(mapper);
    part->GetProperty()->SetColor(0.2, 0.3, 0.4);
    renderer->AddViewProp(part);
    // The actor has to be in the picker's list for the hover test below to find it.
    picker->AddPickList(part);
    representation->SetHitActor(part);
    window->Render();
    EventCounts counts;
    counts.observe(representation);
    // Hidden representations still hover through the part.
    representation->VisibilityOff();
    const auto onPart = display(0, 0, 5);
    EXPECT_EQ(representation->ComputeInteractionState(onPart[0], onPart[1], 0), 1);
    // z = 12 is far above the part, which is centred on z = 5 with VTK's default radius of 0.5.
    const auto off = display(0, 0, 12);
    EXPECT_EQ(representation->ComputeInteractionState(off[0], off[1], 0), 0);
    EXPECT_EQ(representation->ComputeInteractionState(off[0] + 3, off[1], 0), 0);
    EXPECT_EQ(counts.hovers, 1);
    // Two misses, two leave events: this variant reports each of them, while the plain
    // representation reports just the first.
    EXPECT_EQ(counts.leaves, 2);

    representation->GetSelectedProperty()->SetColor(0, 1, 0);
    representation->Highlight(1);
    EXPECT_DOUBLE_EQ(part->GetProperty()->GetColor()[1], 1.0);
    // Taking the highlight off must bring back the part's own colour of (0.2, 0.3, 0.4), so the
    // variant has to keep it while the selected colour is shown.
    representation->Highlight(0);
    EXPECT_DOUBLE_EQ(part->GetProperty()->GetColor()[0], 0.2);
    EXPECT_DOUBLE_EQ(part->GetProperty()->GetColor()[2], 0.4);
}

TEST_F(HandleScene, OffsetLabelAndPrintedState)
{
    auto representation = makeRepresentation<vtkPolygonalHandleRepresentation3D1>();
    representation->SetOffset(1, 2, 3);
    double x, y, z;
    representation->GetOffset(x, y, z);
    EXPECT_EQ(z, 3.0);
    // With the offset (1, 2, 3) this position reads back as (3, 2, 1). The offset has three
    // different components, so a mix-up of axes would show.
    double moved[3] = {4, 4, 4};
    representation->SetWorldPosition(moved);
    // The handle matrix holds the position minus the offset.
    EXPECT_EQ(representation->GetWorldPosition()[0], 3.0);
    EXPECT_EQ(representation->GetWorldPosition()[2], 1.0);
    representation->LabelVisibilityOn();
    representation->SetLabelText("12");
    renderer->AddViewProp(representation);
    window->Render();
    EXPECT_TRUE(representation->GetLabelVisibility());
    double scale[3] = {2, 2, 2};
    representation->SetLabelTextScale(scale);
    EXPECT_EQ(representation->GetLabelTextScale()[1], 2.0);
    std::ostringstream printed;
    representation->Print(printed);
    for (const char* label : {"Property: ", "Selected Property: ", "LabelVisibility: 1",
                              "HandlePicker: ", "Offset: (1,2,3)", "LastEventPosition: ("})
        EXPECT_NE(printed.str().find(label), std::string::npos) << label;
    // The destructor takes the actor out of the shared picker's list.
    EXPECT_EQ(picker->GetPickList()->GetNumberOfItems(), 1);
    // The renderer holds a reference too. It has to let go first, or clearing the pointer would
    // not run the destructor that the last check depends on.
    renderer->RemoveViewProp(representation);
    representation = nullptr;
    EXPECT_EQ(picker->GetPickList()->GetNumberOfItems(), 0);
}

} // namespace
