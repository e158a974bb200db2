/*
 * KTV_PENDING() is evaluated on construction and gives the int result of both write and setData,
 * which read neither their arrays nor their counters.
 */
#include "export/iges/CEntityTransMtx124.h"

#include "services/Pending.h"

namespace KTV
{

CEntityTransMtx124::CEntityTransMtx124()
{
    KTV_PENDING();
}

CEntityTransMtx124::~CEntityTransMtx124() = default;

int CEntityTransMtx124::write(std::FILE*, int&, std::FILE*, int&)
{
    return KTV_PENDING();
}

int CEntityTransMtx124::setData(const double*, const double*, const IgesDirectoryEntry*)
{
    return KTV_PENDING();
}

} // namespace KTV
