/*
 * Reads the system clock, cut to whole microseconds and scaled to milliseconds, and returns a
 * fixed version string.
 */
#include "automation/ProgramInfo.h"

#include <chrono>

namespace KTV
{

double currentTimeMillis()
{
    const auto now =
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    return static_cast<double>(now.time_since_epoch().count()) / 1000.0;
}

std::string getVersionText(const std::string&)
{
    return "3.3.2-1\n";
}

} // namespace KTV
