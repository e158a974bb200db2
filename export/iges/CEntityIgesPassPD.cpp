/*
 * Construction evaluates KTV_PENDING(); write returns its value and uses none of its arguments.
 */
#include "export/iges/CEntityIgesPassPD.h"

#include "services/Pending.h"

namespace KTV
{

CEntityIgesPassPD::CEntityIgesPassPD()
{
    KTV_PENDING();
}

CEntityIgesPassPD::~CEntityIgesPassPD() = default;

int CEntityIgesPassPD::write(std::FILE*, int&, std::FILE*, int&)
{
    return KTV_PENDING();
}

} // namespace KTV
