#include "export/writers/OpenOutputFile.h"

namespace KTV
{

std::ofstream openOutputFile(const std::string& path, std::ios_base::openmode mode, int)
{
    // Linux has no sharing protection; a failed open leaves the stream failed.
    std::ofstream out;
    out.open(path, mode | std::ios_base::out);
    return out;
}

} // namespace KTV
