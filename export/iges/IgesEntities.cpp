// The IGES entity records: parameter data of each entity type.

#include "export/iges/CEntityCopiousData106.h"
#include "export/iges/CEntityIgesPassPD.h"
#include "export/iges/CEntityProperty406.h"
#include "export/iges/CEntityRBCurve126.h"
#include "export/iges/CEntityRBSurf128.h"
#include "export/iges/CEntityTransMtx124.h"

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

CEntityIgesPassPD::CEntityIgesPassPD()
{
    KTV_PENDING();
}

CEntityIgesPassPD::~CEntityIgesPassPD() = default;

int CEntityIgesPassPD::write(std::FILE*, int&, std::FILE*, int&)
{
    return KTV_PENDING();
}

CEntityProperty406::CEntityProperty406()
{
    KTV_PENDING();
}

CEntityProperty406::~CEntityProperty406() = default;

int CEntityProperty406::write(std::FILE*, int&, std::FILE*, int&)
{
    return KTV_PENDING();
}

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

CEntityRBSurf128::CEntityRBSurf128()
{
    KTV_PENDING();
}

CEntityRBSurf128::~CEntityRBSurf128() = default;

int CEntityRBSurf128::write(std::FILE*, int&, std::FILE*, int&)
{
    return KTV_PENDING();
}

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
