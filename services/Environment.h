#pragma once
// Process environment variables as the domain layer reads and writes them.

#include <string>

namespace KTV
{

// Value of the variable, "" when it is unset or empty. Warns once per name (either case) on
// the logger "morvane.utils.common". Safe on any thread: every environment read and write of
// this module is taken under one lock.
std::string getEnv(const std::string& name);

// Sets the variable for later getEnv calls and child processes; an empty value removes it.
// A failure is not reported.
void setEnv(const std::string& name, const std::string& value);

// "QUORVANE_ENV", or "production" when it is empty.
std::string getEnvironment();

// "QUORVANE_FACILITY"; when empty, "SE", or "" when "QUORVANE_APP" is exactly "3D Arever".
std::string getFacility();

} // namespace KTV
