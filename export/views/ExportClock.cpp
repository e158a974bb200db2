/*
 * Supplies time stamps from a replaceable clock guarded by a mutex, and formats them as local
 * time.
 */
#include "export/views/ExportClock.h"

#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace KTV
{

namespace
{

std::mutex g_clockMutex;
std::function<std::time_t()> g_clock;

} // namespace

std::time_t exportNow()
{
    // The clock is copied under the lock but called outside it, so a clock that itself calls
    // setExportClock() does not deadlock.
    std::function<std::time_t()> clock;
    {
        std::lock_guard<std::mutex> lock(g_clockMutex);
        clock = g_clock;
    }
    return clock ? clock() : std::time(nullptr);
}

void setExportClock(std::function<std::time_t()> clock)
{
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_clock = std::move(clock);
}

std::string simpleLocalTimeText(std::time_t time)
{
    // A fixed table keeps the month names English whatever the locale.
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    // The month is checked here because it indexes the table below.
    if (!localtime_r(&time, &local) || local.tm_mon < 0 || local.tm_mon > 11)
        throw std::runtime_error("could not convert calendar time to local time");
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%s-%02d %02d:%02d:%02d", local.tm_year + 1900,
                  kMonths[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

} // namespace KTV
