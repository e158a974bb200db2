#pragma once
// The millisecond clock of elapsed-time checks and the program's version text.

#include <string>

namespace KTV
{

// Milliseconds with a fractional part at microsecond resolution; only differences between two
// readings mean anything.
double currentTimeMillis();

// "3.3.2-1" and a line end, whatever the program name.
std::string getVersionText(const std::string& programName);

} // namespace KTV
