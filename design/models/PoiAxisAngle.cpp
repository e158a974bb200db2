#include "design/models/PoiAxisAngle.h"

#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Pending.h"

namespace KTV
{

PoiAxisAngle::PoiAxisAngle(double /*firstAngle*/, double /*secondAngle*/, double /*rotation*/,
                           double /*maxAngle*/, double /*angleOffset*/)
{
    KTV_PENDING();
}

PoiAxisAngle::~PoiAxisAngle() = default;

void PoiAxisAngle::getLimitAngle(const Point3& /*p*/, double& /*limit*/)
{
    KTV_PENDING();
}

double interpolate(double /*t*/, double /*a*/, double /*b*/)
{
    return KTV_PENDING();
}

} // namespace KTV
