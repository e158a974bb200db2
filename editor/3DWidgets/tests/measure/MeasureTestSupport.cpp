/*
 * Gives the measurement tests a Qt application, a small off-screen VTK scene and an event counter.
 * Scene events are set on the interactor and invoked at once, so observers have run by the time
 * press, move or release returns. Positions are VTK display coordinates with y upwards, which
 * displayOf produces and worldAt turns back.
 */
#include "editor/3DWidgets/tests/measure/MeasureTestSupport.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkAutoInit.h>
#include <vtkCamera.h>
#include <vtkInteractorObserver.h>

#include <cstdlib>
#include <memory>

// Registers the concrete classes behind VTK's abstract render window, interactor and text classes;
// without them the object factory has nothing to create.
VTK_MODULE_INIT(vtkRenderingOpenGL2);
VTK_MODULE_INIT(vtkInteractionStyle);
VTK_MODULE_INIT(vtkRenderingFreeType);

namespace ktvmeasuretest
{

void ensureApplication()
{
    // Under an X server the view draws real depth for the tool's picks; elsewhere Qt's offscreen
    // platform keeps the non-picture tests running.
    const char* display = std::getenv("DISPLAY");
    // QApplication keeps references to argc and argv, so both are static. With argc 1 Qt sees only
    // the program name; with 3 it also reads the platform option.
    static int argc = display && *display ? 1 : 3;
    static char name[] = "measure_tests", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    // Never deleted: a QApplication torn down among the exit handlers, after a message box has
    // been shown, crashes in Qt's post routines.
    static QApplication* app = []
    {
        // The default surface format has to be set before the application and its first OpenGL
        // context exist.
        QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
        return new QApplication(argc, argv);
    }();
    (void)app;
}

MeasureScene::MeasureScene()
{
    window->OffScreenRenderingOn();
    window->SetSize(400, 300);
    window->AddRenderer(renderer);
    interactor->SetRenderWindow(window);
    // No interactor style: only the widgets act on the events.
    interactor->SetInteractorStyle(nullptr);
    vtkCamera* camera = renderer->GetActiveCamera();
    camera->SetPosition(0.0, 0.0, 20.0);
    camera->SetFocalPoint(0.0, 0.0, 0.0);
    camera->SetViewUp(0.0, 1.0, 0.0);
    camera->SetClippingRange(1.0, 100.0);
    window->Render();
}

std::array<double, 3> MeasureScene::displayOf(double x, double y, double z)
{
    double display[3];
    vtkInteractorObserver::ComputeWorldToDisplay(renderer, x, y, z, display);
    return {display[0], display[1], display[2]};
}

std::array<double, 3> MeasureScene::worldAt(double x, double y)
{
    // The depth of the origin serves for the whole plane z = 0, which holds only while the camera
    // looks straight along z.
    const std::array<double, 3> origin = displayOf(0.0, 0.0, 0.0);
    double world[4];
    vtkInteractorObserver::ComputeDisplayToWorld(renderer, x, y, origin[2], world);
    return {world[0], world[1], world[2]};
}

void MeasureScene::press(int x, int y, unsigned long button, bool shift)
{
    // Observers read position and modifiers from the interactor, so these are set before the event
    // is invoked.
    interactor->SetEventInformation(x, y, 0, shift ? 1 : 0);
    interactor->InvokeEvent(button, nullptr);
}

void MeasureScene::move(int x, int y, bool shift)
{
    interactor->SetEventInformation(x, y, 0, shift ? 1 : 0);
    interactor->InvokeEvent(vtkCommand::MouseMoveEvent, nullptr);
}

void MeasureScene::release(int x, int y, unsigned long button)
{
    interactor->SetEventInformation(x, y, 0, 0);
    interactor->InvokeEvent(button, nullptr);
}

EventTally::EventTally()
{
    // The callback holds a raw pointer to this tally, which must stay in place while observed
    // objects can still invoke events.
    callback->SetClientData(this);
    callback->SetCallback(
        [](vtkObject*, unsigned long event, void* data, void*)
        {
            auto* self = static_cast<EventTally*>(data);
            ++self->counts[event];
        });
}

void EventTally::observe(vtkObject* object, unsigned long event)
{
    object->AddObserver(event, callback);
}

int EventTally::count(unsigned long event) const
{
    auto found = counts.find(event);
    return found == counts.end() ? 0 : found->second;
}

} // namespace ktvmeasuretest
