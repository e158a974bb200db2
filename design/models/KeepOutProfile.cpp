#include "design/models/KeepOutProfile.h"

#include "design/models/EmergenceProfile.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Pending.h"

namespace KTV
{

KeepOutProfile::KeepOutProfile(double /*baseRadius*/, double /*firstRadius*/, double /*firstHeight*/,
                               double /*secondRadius*/, double /*secondHeight*/, bool /*skipClearanceTest*/)
{
    KTV_PENDING();
}

void KeepOutProfile::checkPoint(const Point3& /*point*/, double /*lowHeight*/, bool& /*inside*/)
{
    KTV_PENDING();
}

void KeepOutProfile::checkProfile(const EmergenceProfile& /*profile*/, bool& /*violation*/,
                                  double /*lowHeight*/, double /*heightOffset*/, double /*profileRadius*/,
                                  bool /*collectPenalties*/, double /*lowHeightThreshold*/, double /*unused*/)
{
    KTV_PENDING();
}

} // namespace KTV
