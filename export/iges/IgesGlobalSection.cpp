#include "export/iges/IgesGlobalSection.h"

#include "services/Pending.h"

namespace KTV
{

void IgesGlobalSection::init(const std::string&, int)
{
    KTV_PENDING();
}

int IgesGlobalSection::write(std::FILE*)
{
    return KTV_PENDING();
}

} // namespace KTV
