#include "design/occlusion/ArticulatorObstruction.h"

#include "design/features/CObj3D.h"
#include "services/Pending.h"

namespace KTV
{

void ArticulatorObstruction::movePoints(const XForm&)
{
    KTV_PENDING();
}

int ArticulatorObstruction::findContacts(const Vector3&, CObj3D&, std::vector<int>&, Point3&, double&, bool)
{
    return KTV_PENDING();
}

} // namespace KTV
