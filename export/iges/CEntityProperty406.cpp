/*
 * Both construction and write evaluate KTV_PENDING(), and write returns the result, ignoring its
 * arguments.
 */
#include "export/iges/CEntityProperty406.h"

#include "services/Pending.h"

namespace KTV
{

CEntityProperty406::CEntityProperty406()
{
    KTV_PENDING();
}

CEntityProperty406::~CEntityProperty406() = default;

int CEntityProperty406::write(std::FILE*, int&, std::FILE*, int&)
{
    return KTV_PENDING();
}

} // namespace KTV
