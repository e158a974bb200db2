#pragma once
// The process-wide catalogue of constraint violation messages, built on first use and read-only
// afterwards.

#include <string>

namespace brandel
{

// The token stored for a violation text: its message key, or its display text while the message
// list is filtered; empty for an empty or unknown text.
std::string cvmLookupToken(const std::string& text);
// The violation text of a message key; any other token as it is.
std::string cvmDisplayText(const std::string& token);

} // namespace brandel
