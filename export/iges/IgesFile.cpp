#include "export/iges/IgesFile.h"

#include "services/Pending.h"

namespace KTV
{

int IgesFile::write(const std::string&, IgesNode*, int, IgesGlobalSection*&, const std::string&, int, int)
{
    return KTV_PENDING();
}

} // namespace KTV
