/*
 * Construction, write and setData each evaluate KTV_PENDING(); the latter two return its value as
 * their int result, read none of their arguments and store nothing in the entity.
 */
#include "export/iges/CEntityRBCurve126.h"

#include "services/Pending.h"

namespace KTV
{

CEntityRBCurve126::CEntityRBCurve126()
{
    KTV_PENDING();
}

CEntityRBCurve126::~CEntityRBCurve126() = default;

int CEntityRBCurve126::write(std::FILE*, int&, std::FILE*, int&)
{
    return KTV_PENDING();
}

int CEntityRBCurve126::setData(int, bool, bool, bool, bool, const double*, double, double, int, const double*,
                               const double*, const double*, const double*, const double*,
                               const IgesDirectoryEntry*)
{
    return KTV_PENDING();
}

} // namespace KTV
