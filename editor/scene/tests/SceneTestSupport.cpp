#include "editor/scene/tests/SceneTestSupport.h"

#include <cstdlib>

namespace brandel::scenetest
{

QApplication& application()
{
    // The picture tests under an X server take the X platform: Qt's offscreen platform clears the
    // frame but draws no geometry into it here. Every other scene test takes the offscreen one, so
    // it never depends on an X server being reachable.
#ifdef KTV_SCENE_TESTS_DRAW
    const char* display = std::getenv("DISPLAY");
    static int argc = display && *display ? 1 : 3;
#else
    static int argc = 3;
#endif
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
