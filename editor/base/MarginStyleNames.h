#pragma once
// The margin style vocabulary shared by the margin readers and writers: 0 "Square", 1 "Default",
// 2 "Round", 3 "Custom", 4 "Init".

#include <map>
#include <string>

namespace brandel
{

// The name of a style number; the empty text for any other number.
std::string marginStyleName(int style);

// Copies of two process-wide maps built once, thread-safely, on first use: name to number and its
// inverse.
std::map<std::string, int> getMarginStyleNumbers();
std::map<int, std::string> getMarginStyleNames();

} // namespace brandel
