// pelko-host [--timeout S] [--attributes FILE] name=value... [steps]: shows the plug-in window with the
// page attributes (FILE: one name=value a line),
// runs the steps once the case has opened, and exits 0 after them (or at "quit"); non-zero on a
// timeout, a malformed or unknown step or a failed step.
#include "apps/pelkohost/PelkoHost.h"

#include "editor/base/LoadProgressCommand.h"
#include "editor/bus/CommandManager.h"
#include "plugin/PelkoMainWindow.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <QTimer>
#include <QVTKOpenGLNativeWidget.h>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    pelko::host::Script script;
    try
    {
        script = pelko::host::parseCommandLine(arguments);
    }
    catch (const std::exception& e)
    {
        std::cerr << "pelko-host: " << e.what() << std::endl;
        return 2;
    }

    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication application(argc, argv);
    std::unique_ptr<pelko::PelkoMainWindow> window(pelko::host::makeWindow(script.attributes));

    int status = 0;
    bool started = false;
    // A timeout or the steps may end the run while show() still processes events, before exec()
    // runs: an exit asked for then would be lost and exec() would never return.
    int exitCode = -1;
    const auto finish = [&](int code)
    {
        if (exitCode < 0)
            exitCode = code;
        application.exit(code);
    };
    const auto runSteps = [&]
    {
        for (std::size_t i = 0; i < script.steps.size(); ++i)
        {
            const pelko::host::Step& step = script.steps[i];
            if (step.kind == pelko::host::Step::Kind::Quit)
                break;
            try
            {
                pelko::host::runStep(*window, step);
                QCoreApplication::processEvents();
            }
            catch (const std::exception& e)
            {
                std::cerr << "pelko-host: step " << i + 1 << " failed: " << e.what() << std::endl;
                status = 3;
                break;
            }
        }
        finish(status);
    };
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &application,
                     [&]
                     {
                         std::cerr << "pelko-host: timed out after " << script.timeoutSeconds
                                   << " seconds before the case opened" << std::endl;
                         finish(4);
                     });
    timeout.start(script.timeoutSeconds * 1000);
    // The case has opened when the window reports its load complete.
    brandel::CommandManager::current()->registerHandler<brandel::LoadProgressCommand>(
        "PelkoHost",
        [&](float fraction)
        {
            if (fraction < 1.0f || started)
                return;
            started = true;
            timeout.stop();
            // The window goes on opening after this broadcast (solve, camera): the steps wait for it.
            pelko::host::runWhenIdle(&application, runSteps);
        });
    window->show();
    const int result = exitCode >= 0 ? exitCode : application.exec();
    window.reset();
    return result;
}
