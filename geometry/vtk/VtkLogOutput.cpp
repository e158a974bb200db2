/*
 * Routes VTK's text output into the program log through a vtkOutputWindow subclass whose display
 * overrides pick the log level. Once an instance is installed as VTK's global window, VTK's
 * message macros reach it without further wiring.
 */
#include "geometry/vtk/VtkLogOutput.h"

#include "services/Logger.h"

#include <vtkLogger.h>
#include <vtkObjectFactory.h>
#include <vtkOutputWindow.h>
#include <vtkSmartPointer.h>

#include <string>

namespace
{

class LogOutputWindow : public vtkOutputWindow
{
public:
    static LogOutputWindow* New();
    vtkTypeMacro(LogOutputWindow, vtkOutputWindow);

    void DisplayText(const char* text) override { m_logger.info(trimmed(text)); }
    void DisplayErrorText(const char* text) override { m_logger.error(trimmed(text)); }
    void DisplayWarningText(const char* text) override { m_logger.warn(trimmed(text)); }
    void DisplayGenericWarningText(const char* text) override { m_logger.warn(trimmed(text)); }
    void DisplayDebugText(const char* text) override { m_logger.debug(trimmed(text)); }

private:
    LogOutputWindow() = default;

    // VTK ends its messages with blank lines.
    static std::string trimmed(const char* text)
    {
        // A std::string cannot be built from a null pointer, so null text becomes an empty
        // message.
        std::string message = text ? text : "";
        // Breaks inside the text stay: two lines followed by a blank one are logged as one
        // two-line event.
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
            message.pop_back();
        return message;
    }

    KTV::Logger m_logger{"morvane.vtk"};
};

vtkStandardNewMacro(LogOutputWindow);

} // namespace

namespace KTV
{

void sendVtkOutputToLog()
{
    // SetInstance takes its own reference, so the window outlives this temporary smart pointer.
    vtkOutputWindow::SetInstance(vtkSmartPointer<LogOutputWindow>::New());
    // VTK's own logger prints the same errors on standard error.
    vtkLogger::SetStderrVerbosity(vtkLogger::VERBOSITY_OFF);
}

} // namespace KTV
