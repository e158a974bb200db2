#include "design/occlusion/ContactPlane.h"

#include "design/features/CObj3D.h"
#include "services/Pending.h"

namespace KTV
{

CoordinateFrame getContactPlane(const CObj3D&, const CoordinateFrame&, bool, const Vector3&, double&, double&)
{
    return KTV_PENDING();
}

int excludeAroundContact(const Vector3&, const Point3&, const std::vector<Point3>&, std::vector<bool>&)
{
    return KTV_PENDING();
}

void fitContactPlane(const std::vector<Point3>&, const Vector3&, Point3&, Vector3&, Vector3&, Vector3&)
{
    KTV_PENDING();
}

} // namespace KTV
