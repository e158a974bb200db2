// pelko-host [--timeout S] [--attributes FILE] name=value... [steps]: shows the plug-in window with the
// page attributes (FILE: one name=value a line), runs the steps once the case has opened, waits for
// the order server's answers to the requests they made and exits 0 after them (or at "quit").
// Non-zero: 2 a malformed command line, 3 a failed step or a request of the steps the order server
// did not take, 4 a timeout (the case did not open, or the answers did not come, within S seconds),
// 5 the order server cannot be reached or answers no case before the case opened.
#include "apps/pelkohost/PelkoHost.h"

#include "editor/base/LoadProgressCommand.h"
#include "editor/bus/CommandManager.h"
#include "geometry/vtk/VtkLogOutput.h"
#include "plugin/PelkoMainWindow.h"
#include "plugin/PelkoNetworkController.h"
#include "plugin/PelkoOstrelClientThread.h"
#include "services/ProgramLog.h"

#include <QApplication>
#include <QDir>
#include <QSurfaceFormat>
#include <QTimer>
#include <QVTKOpenGLNativeWidget.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The log settings the window reads: its installation (QUORVANE_ROOT, else the folder above this
// program's) under its application name (QUORVANE_APP, else "3D Arever").
std::filesystem::path windowLogSettings()
{
    const char* root = std::getenv("QUORVANE_ROOT");
    const char* application = std::getenv("QUORVANE_APP");
    const std::filesystem::path installation =
        root && *root ? std::string(root)
                      : QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toStdString();
    return installation / (application ? application : "3D Arever") / "conf" / "quorvane.lcf";
}

} // namespace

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
    // The log before the window's first line, on standard error: the window path keeps that output
    // with its run's log.
    KTV::ProgramLog::setUp(true, windowLogSettings());
    KTV::ProgramLog::withoutFile();
    std::unique_ptr<pelko::PelkoMainWindow> window(pelko::host::makeWindow(script.attributes));
    // VTK's messages in the log too, not in the window's own file.
    KTV::sendVtkOutputToLog();
    // The window's requests run on this worker, which the window leaves running.
    pelko::PelkoOstrelClientThread* worker = window->networkController()->workerThread();
    const auto attribute = [&script](const char* name)
    {
        const auto found = script.attributes.find(name);
        return found == script.attributes.end() ? std::string() : found->second;
    };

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
    // What the order server did not take of the steps' comment, design and pictures.
    std::string refused;
    QObject::connect(worker, &pelko::PelkoOstrelClientThread::designSaveFailed, &application,
                     [&](QString reason)
                     {
                         if (started && refused.empty())
                             refused = reason.toStdString();
                     });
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
        // The steps' requests (a comment, the design upload) run on the worker after them.
        if (status == 0 && !pelko::host::waitForQueuedCalls(*worker, script.timeoutSeconds * 1000))
        {
            std::cerr << "pelko-host: timed out after " << script.timeoutSeconds
                      << " seconds waiting for the order server's answers" << std::endl;
            status = 4;
        }
        else if (status == 0 && !refused.empty())
        {
            std::cerr << "pelko-host: the order server " << attribute("host")
                      << " did not take what the steps sent: " << refused << std::endl;
            status = 3;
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
    // Before the case opened, an order server that cannot be reached or answers no case ends the
    // run: the case would never open.
    QObject::connect(worker, &pelko::PelkoOstrelClientThread::connectionFailed, &application,
                     [&]
                     {
                         if (started)
                             return;
                         std::cerr << "pelko-host: the order server " << attribute("host")
                                   << " cannot be reached" << std::endl;
                         finish(5);
                     });
    QObject::connect(worker, &pelko::PelkoOstrelClientThread::requestFailed, &application,
                     [&](uint order, QString reason)
                     {
                         if (started || std::to_string(order) != attribute("order"))
                             return;
                         std::cerr << "pelko-host: the order server " << attribute("host")
                                   << " answered no case: " << reason.toStdString() << std::endl;
                         finish(5);
                     });
    // The case has opened when the window reports its load complete.
    brandel::CommandManager::current()->registerHandler<brandel::LoadProgressCommand>(
        "PelkoHost",
        [&](float fraction)
        {
            if (fraction < 1.0f || started || exitCode >= 0)
                return;
            started = true;
            timeout.stop();
            // The window goes on opening after this broadcast (solve, camera): the steps wait for it.
            pelko::host::runWhenIdle(&application, runSteps);
        });
    window->show();
    const int result = exitCode >= 0 ? exitCode : application.exec();
    window.reset();
    // The worker may still run a request (a timeout came first): the process's exit handlers would
    // free what it uses (OpenSSL's tables, the GL libraries) under it. It ends first, or, when a
    // request does not answer soon, the process ends without running them.
    if (!pelko::host::stopThread(*worker, 2000))
    {
        std::cout << std::flush;
        std::cerr << std::flush;
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
