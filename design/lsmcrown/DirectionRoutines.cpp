#include "design/lsmcrown/DirectionRoutines.h"

#include "design/lsmcrown/TwoLineProfile.h"
#include "services/Pending.h"

namespace KTV
{

double clearanceAt(const TwoLineProfile&, int, const Point3&, double, bool&)
{
    return KTV_PENDING();
}

Vector3 tiltedDirection(const Vector3&, double)
{
    return KTV_PENDING();
}

Vector3 maxTiltedDirection(const Vector3&, double, double, double, double, double, double)
{
    return KTV_PENDING();
}

bool rotateAndTest(const Vector3&, const Vector3&, double, double&)
{
    return KTV_PENDING();
}

} // namespace KTV
