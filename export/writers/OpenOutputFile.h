#pragma once
// Opening of export output files.

#include <fstream>
#include <ios>
#include <string>

namespace KTV
{

// Opens path for output with mode plus std::ios::out; protection is the sharing protection of
// the platform (none on Linux). A file that cannot be opened gives a stream in its failed state.
std::ofstream openOutputFile(const std::string& path, std::ios_base::openmode mode, int protection = 0);

} // namespace KTV
