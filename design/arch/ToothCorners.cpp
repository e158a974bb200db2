#include "design/arch/ToothCorners.h"

#include "services/Pending.h"

namespace KTV
{

ToothCorners::ToothCorners(const Point3& /*corner0*/, const Point3& /*corner1*/, const Point3& /*corner2*/,
                           const Point3& /*corner3*/)
{
    KTV_PENDING();
}

Point3 ToothCorners::getCentroid() const
{
    return KTV_PENDING();
}

} // namespace KTV
