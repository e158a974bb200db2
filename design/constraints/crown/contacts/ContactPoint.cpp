#include "design/constraints/crown/contacts/ContactPoint.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

ContactPoint::ContactPoint(int activeToothOnly)
    : ToothPartDesign("ContactPoint"), activeToothOnly(activeToothOnly)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.contactpoint");
    KTV_PENDING();
}

ContactPoint::~ContactPoint() = default;

void ContactPoint::solve()
{
    KTV_PENDING();
}

double ContactPoint::adjustContacts(CrownComp*, bool, double&, double&)
{
    return KTV_PENDING();
}

double ContactPoint::evaluate(bool)
{
    return KTV_PENDING();
}

double ContactPoint::contactDistance(Octree*, const std::vector<Point3>&, const Vector3&, bool&, Point3&,
                                     PointVector&)
{
    return KTV_PENDING();
}

double ContactPoint::measure(CrownComp*)
{
    return KTV_PENDING();
}

} // namespace KTV
