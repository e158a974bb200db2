#pragma once
// VTK's messages in the program's log instead of on the console. VTK stays in the source.

namespace KTV
{

// Makes VTK's output window send every message to the logger "morvane.vtk": errors at ERROR,
// warnings at WARN, other texts at INFO and debug texts at DEBUG, each as one event. Call once the
// log is set up, before the first VTK message; it replaces the output window VTK had and silences
// VTK's logger on standard error, which repeats them.
void sendVtkOutputToLog();

} // namespace KTV
