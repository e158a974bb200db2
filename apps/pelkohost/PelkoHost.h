#pragma once
// The own host of the plug-in window: page attributes from the command line, the window made as the
// plug-in factory makes it, and a short script of steps run once the case has opened.

#include <functional>
#include <map>
#include <string>
#include <vector>

class QObject;
class QThread;
class QWidget;

namespace pelko
{

class PelkoMainWindow;

namespace host
{

// One step of the script.
struct Step
{
    enum class Kind
    {
        Call,       // call:SLOT(ARG,...)
        Spin,       // spin:KEY=VALUE
        Action,     // action:TEXT
        View,       // view:NAME (FacialView, OcclusalView, ...)
        Fit,        // fit: each abutment fitted to its crown, in tooth order
        Screenshot, // screenshot:FILE
        Quit        // quit
    };
    Kind kind = Kind::Quit;
    std::string name;                   // slot, spin-box key, action text, view or file
    std::vector<std::string> arguments; // call arguments; the spin value
};

// The parsed command line: "--timeout S", then name=value attributes, then steps.
struct Script
{
    int timeoutSeconds = 120;
    std::map<std::string, std::string> attributes; // names in lower case
    std::vector<Step> steps;
};

// Throws std::invalid_argument naming the argument's position ("argument 3: ...") for an unknown or
// malformed argument.
Script parseCommandLine(const std::vector<std::string>& arguments);

// The window as the plug-in factory makes it, its parameters set from the attributes and each Qt
// property written from the attribute of its lower-case name, as the browser framework does.
PelkoMainWindow* makeWindow(const std::map<std::string, std::string>& attributes);

// Runs one step on the window; throws std::runtime_error when it fails (no such slot with that
// number of arguments, no such spin box or action, a value that is no number, a view that is no
// predefined camera view or no tooth is active, an image not written, a fit without an open case).
// A view step asks the active tooth's predefined view as a click on its arrow in the view control
// does; a fit step fits each implant margin and then each abutment as the case editor's
// fitMarginsToSoftTissue and fitAbutmentsToCrowns do, a fit that did not converge logged as a WARN
// naming its tooth.
void runStep(PelkoMainWindow& window, const Step& step);

// Runs the work once, the first time the application's event loop would wait for events: after the
// sender that asked has returned, never from a nested processEvents inside it (the load page repaints
// its bar that way while the window is still opening the case). Nothing when the context goes first.
void runWhenIdle(QObject* context, std::function<void()> work);

// Waits until the calls queued to the objects of the thread before this call have run (the order
// server's worker runs its requests so), this thread's events processed meanwhile; false when that
// takes longer than the milliseconds or the thread does not run its loop.
bool waitForQueuedCalls(QThread& thread, int milliseconds);

// Ends the thread's loop after the call it runs and waits for the thread at most the milliseconds;
// false when it still runs then (a request that has not answered yet).
bool stopThread(QThread& thread, int milliseconds);

} // namespace host
} // namespace pelko
