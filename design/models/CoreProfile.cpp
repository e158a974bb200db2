#include "design/models/CoreProfile.h"

#include "services/Pending.h"

namespace KTV
{

CoreProfile::CoreProfile(const Point3& /*start*/, const Point3& /*corner*/, const Point3& /*end*/,
                         double /*radius*/, bool /*allowZeroShoulder*/)
{
    KTV_PENDING();
}

CoreProfile::~CoreProfile() = default;

bool CoreProfile::sample(int /*count*/, std::vector<Point3>& /*points*/, bool /*chamfer*/)
{
    return KTV_PENDING();
}

bool CoreProfile::pointAt(double /*s*/, Point3& /*point*/)
{
    return KTV_PENDING();
}

Point3 CoreProfile::getTransitionPoint()
{
    return KTV_PENDING();
}

bool CoreProfile::setupFrame()
{
    return KTV_PENDING();
}

bool CoreProfile::filletByRadius()
{
    return KTV_PENDING();
}

bool CoreProfile::filletThroughStart()
{
    return KTV_PENDING();
}

bool CoreProfile::build(bool /*chamfer*/)
{
    return KTV_PENDING();
}

} // namespace KTV
