#pragma once
// Which cast scan file of a case exists.

#include <string>

namespace KTV
{

// Looks for <scans>/<case>/<case>-<type>.stl with the cast id's types in order: 101 "upper",
// 102 "lower", 103 "upper-restore" then "upper-restore-cut", 104 "lower-restore" then
// "lower-restore-cut". At the first existing file stores the type in typeName (when given) and
// answers true; false when none exists. Another id logs "Unsupported cast id: " at WARN.
bool findCastScan(int caseNumber, int castId, std::string* typeName = nullptr);

} // namespace KTV
