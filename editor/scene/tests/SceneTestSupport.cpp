#include "editor/scene/tests/SceneTestSupport.h"

#include <cstdlib>

namespace brandel::scenetest
{

QApplication& application()
{
    // Under an X server the X platform: Qt's offscreen platform clears the frame but draws no
    // geometry into it here. Without one (the unit lanes) the offscreen platform.
    const char* display = std::getenv("DISPLAY");
    static int argc = display && *display ? 1 : 3;
    static char name[] = "scene_tests", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static std::unique_ptr<QApplication> app = []
    {
        QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

} // namespace brandel::scenetest
