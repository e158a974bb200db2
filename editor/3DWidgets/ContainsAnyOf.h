#pragma once
// Substring test of the handle widgets.

#include <string>
#include <vector>

namespace brandel
{

// True when text contains any of the names as a substring; false for an empty list.
bool containsAnyOf(const std::vector<std::string>& names, const std::string& text);

} // namespace brandel
