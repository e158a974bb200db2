#pragma once
// File copy of the package builders that replaces what is at the target.

#include <string>

namespace KTV
{

// Removes whatever is at target (a folder with its content), then copies the file source to
// target. Answers 0, or -1 when the file system reports an error; throws nothing.
int copyFileReplacing(const std::string& source, const std::string& target);

} // namespace KTV
