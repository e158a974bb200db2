#pragma once
// Diagnostic lines of the editor core ("INFO: ...", "ERROR: ...").

#include <string>

namespace brandel
{

// Writes the text as given to the diagnostic output (standard error).
void debugOutput(const std::string& text);

} // namespace brandel
