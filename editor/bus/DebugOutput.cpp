#include "editor/bus/DebugOutput.h"

#include "services/ConsoleLine.h"

namespace brandel
{

void debugOutput(const std::string& text)
{
    // One whole line on standard error; the texts end with their own line end.
    std::string_view line(text);
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    KTV::writeConsoleLine(line, KTV::ConsoleStream::Error);
}

} // namespace brandel
