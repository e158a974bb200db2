/*
 * Evaluates KTV_PENDING() on construction, and write returns its result without touching the files
 * or counters.
 */
#include "export/iges/CEntityCopiousData106.h"

#include "services/Pending.h"

namespace KTV
{

CEntityCopiousData106::CEntityCopiousData106()
{
    KTV_PENDING();
}

CEntityCopiousData106::~CEntityCopiousData106() = default;

int CEntityCopiousData106::write(std::FILE*, int&, std::FILE*, int&)
{
    return KTV_PENDING();
}

} // namespace KTV
