#pragma once
// The clock the export files take their time stamps from; tests set a fixed one.

#include <ctime>
#include <functional>
#include <string>

namespace KTV
{

// The current calendar time of the export clock (std::time unless replaced).
std::time_t exportNow();
// Replaces the export clock; an empty function restores std::time.
void setExportClock(std::function<std::time_t()> clock);

// The local time as "2017-Mar-05 14:22:01" (English month). Throws std::runtime_error
// "could not convert calendar time to local time" when the time has no local form.
std::string simpleLocalTimeText(std::time_t time);

} // namespace KTV
