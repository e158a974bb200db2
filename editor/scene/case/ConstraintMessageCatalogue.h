#pragma once
// The process-wide catalogue of constraint violation messages, built on first use and read-only
// afterwards.

#include <map>
#include <string>

namespace brandel
{

// The token stored for a violation text: its message key, or its display text while the message
// list is filtered; empty for an empty or unknown text.
std::string cvmLookupToken(const std::string& text);
// The violation text of a message key; any other token as it is.
std::string cvmDisplayText(const std::string& token);

namespace detail
{

// The tables the process-wide catalogue holds: message key to violation text (65 entries) and
// violation text to token.
struct CvmCatalogue
{
    std::map<std::string, std::string> keys;
    std::map<std::string, std::string> tokens;
};
// The tables a build with this "ConstraintMessage"/"ShowMessageList" value makes: "ShowAll" maps
// every text to its key; a "|" list keeps only the listed keys' texts, each mapped to its display
// text where it has one.
CvmCatalogue buildCvmCatalogue(const std::string& showMessageList);

} // namespace detail

} // namespace brandel
