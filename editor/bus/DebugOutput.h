#pragma once
// Diagnostic lines of the editor core ("INFO: ...", "ERROR: ...").

#include <string>

namespace brandel
{

// Writes the text to the diagnostic output (standard error) as one whole line; a final line end of the
// text is that line's end.
void debugOutput(const std::string& text);

} // namespace brandel
