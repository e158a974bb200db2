/*
 * Prints each line with one write and a flush under a lock, after an optional process-wide sink
 * has had the chance to keep it or send it to the other stream.
 */
#include "services/ConsoleLine.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace KTV
{

namespace
{
std::mutex& consoleMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::atomic<ConsoleLineSink> g_sink{nullptr};
} // namespace

void setConsoleLineSink(ConsoleLineSink sink)
{
    g_sink.store(sink);
}

void writeConsoleLine(std::string_view text, ConsoleStream stream)
{
    try
    {
        // The sink gets this call's own stream variable by reference, so the file must be picked
        // after it returns.
        if (const ConsoleLineSink sink = g_sink.load(); sink && !sink(text, stream))
            return;
        std::FILE* file = stream == ConsoleStream::Error ? stderr : stdout;
        std::string line;
        line.reserve(text.size() + 1);
        line.append(text);
        line.push_back('\n');
        std::lock_guard<std::mutex> lock(consoleMutex());
        std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
    }
    catch (...)
    {
        // Out of memory for the line: nothing is printed.
    }
}

} // namespace KTV
