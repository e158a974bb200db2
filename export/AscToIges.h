#pragma once
// Conversion of ".asc" point lists into one-curve IGES files.

#include <string>

namespace KTV
{

struct Transformer;

// Reads the points of ascPath, places them with placement unless it is the identity, fits a
// closed curve of the given degree through them and writes it to igesPath. 0 on success; -1 for
// a wrong extension, a missing target folder or a failed write, -2 when the source cannot be
// opened, -3 for fewer than 4 points.
int convertAscToIges(const std::string& ascPath, const std::string& igesPath, const Transformer& placement,
                     int degree);

} // namespace KTV
