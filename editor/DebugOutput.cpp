/*
 * Writes diagnostics to standard error at once; callers supply line ends.
 */
#include "editor/DebugOutput.h"

#include <iostream>

namespace brandel
{

void debugOutput(const std::string& text)
{
    std::cerr << text << std::flush;
}

} // namespace brandel
