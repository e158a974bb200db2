#pragma once
// Parts the measurement tests share: an off-screen 400 x 300 window with an interactor and a camera
// on the z axis looking at the origin, and mouse events sent through that interactor at display
// coordinates.

#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <array>
#include <map>

namespace ktvmeasuretest
{

// The Qt application of the tool tests (offscreen platform), made on first use.
void ensureApplication();

struct MeasureScene
{
    MeasureScene();

    // The display position of a world point.
    std::array<double, 3> displayOf(double x, double y, double z);
    // The world point at display (x, y) on the plane z = 0.
    std::array<double, 3> worldAt(double x, double y);

    void press(int x, int y, unsigned long button = vtkCommand::LeftButtonPressEvent, bool shift = false);
    void move(int x, int y, bool shift = false);
    void release(int x, int y, unsigned long button = vtkCommand::LeftButtonReleaseEvent);

    vtkNew<vtkRenderWindow> window;
    vtkNew<vtkRenderer> renderer;
    vtkNew<vtkRenderWindowInteractor> interactor;
};

// Counts the events a VTK object invokes, by event id.
struct EventTally
{
    EventTally();
    void observe(vtkObject* object, unsigned long event);
    int count(unsigned long event) const;

    std::map<unsigned long, int> counts;
    vtkNew<vtkCallbackCommand> callback;
};

} // namespace ktvmeasuretest
