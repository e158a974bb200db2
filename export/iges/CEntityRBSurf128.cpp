/*
 * KTV_PENDING() is evaluated on construction and supplies the result of write, whose arguments
 * stay unread.
 */
#include "export/iges/CEntityRBSurf128.h"

#include "services/Pending.h"

namespace KTV
{

CEntityRBSurf128::CEntityRBSurf128()
{
    KTV_PENDING();
}

CEntityRBSurf128::~CEntityRBSurf128() = default;

int CEntityRBSurf128::write(std::FILE*, int&, std::FILE*, int&)
{
    return KTV_PENDING();
}

} // namespace KTV
