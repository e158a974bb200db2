#include "design/constraints/abutment/margin/MarginToContourDistance.h"

#include "services/Pending.h"

namespace KTV
{

double marginToContourDistance(MarginComp*, const PointMatrix&, Point3&, Point3&)
{
    return KTV_PENDING();
}

} // namespace KTV
