#pragma once
// Whole lines on the console. Every line the system prints to standard output or standard error goes
// through writeConsoleLine, so lines written by several threads at once never interleave.

#include <string_view>

namespace KTV
{

enum class ConsoleStream
{
    Output, // standard output
    Error   // standard error
};

// Writes i_text followed by one line end as one piece under a process-wide lock and flushes the stream.
// A text that already holds line ends is written as it is, then the final line end. Thread-safe;
// never throws (a failed write is dropped, as a console line would be).
void writeConsoleLine(std::string_view text, ConsoleStream stream = ConsoleStream::Output);

// Takes each console line (the text without the final line end) before it is printed; the line
// is printed only when the sink returns true, on the stream the sink leaves in stream (it may send
// it to the other one). A program's log takes the lines so (ProgramLog).
using ConsoleLineSink = bool (*)(std::string_view text, ConsoleStream& stream);
// Sets the process's sink; null prints every line again. Thread-safe.
void setConsoleLineSink(ConsoleLineSink sink);

} // namespace KTV
