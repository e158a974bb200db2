#pragma once
// Support of the window and panel tests: one Qt application per test program, on the X server when
// there is one (Xvfb gives Mesa's OpenGL, so the VTK views render and pick) and on Qt's offscreen
// platform otherwise.

#include <QApplication>
#include <QCoreApplication>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <functional>

#include <cstdlib>
#include <string>
#include <vector>

namespace pelko
{
namespace test
{

// Whether the application runs on an X server, where the 3D views render.
inline bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

inline QApplication& windowApplication()
{
    static int argc = 3;
    static char name[] = "plugin_editor_tests", option[] = "-platform", offscreen[] = "offscreen",
                xcb[] = "xcb";
    static char* argv[] = {name, option, hasDisplay() ? xcb : offscreen, nullptr};
    static QApplication* application = []
    {
        if (qApp)
            return static_cast<QApplication*>(QCoreApplication::instance());
        QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
        return new QApplication(argc, argv);
    }();
    return *application;
}

// Runs the events until the widget's window is exposed; false after ten seconds.
inline bool waitForExposed(QWidget& widget)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed()))
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

} // namespace test
} // namespace pelko
