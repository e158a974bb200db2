#pragma once
// The technician's path in a window: the case served by a loopback order server, opened, edited,
// saved and uploaded in pelko-host, then the manufacturing files written from the saved case.

#include <filesystem>
#include <iosfwd>
#include <string>

namespace KTV::mainjob
{

struct WindowOptions
{
    std::filesystem::path caseFolder; // a generated case folder (case.xml, casts, frontend/)
    std::filesystem::path output;     // replaced whole by a run that succeeds
    std::filesystem::path programs;   // the folder of quorvane-orderserver and pelko-host
    int hostSeconds = 150;            // the host's own time limit
    std::filesystem::path recordCopy; // when set: the server's record (with session and key), 0600
};

// The window path's steps, in order: "server-folder" (it first runs the headless job up to its casts
// step on the case folder, whose refusal, "<step>: <file>: <reason>", ends the run as it is),
// "server", "host", "server-stop", "export", "summary". A failure throws std::runtime_error
// "<step>: <reason>" after every child process was stopped; the output folder is then as it was.
void runWindowJob(const WindowOptions& options, std::ostream& report);

} // namespace KTV::mainjob
