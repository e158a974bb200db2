#include "export/writers/OpenOutputFile.h"

#include "services/Pending.h"

namespace KTV
{

std::ofstream openOutputFile(const std::string&, std::ios_base::openmode, int)
{
    return KTV_PENDING();
}

} // namespace KTV
