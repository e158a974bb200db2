#include "design/constraints/abutment/ComputePoiClearances.h"

#include "services/Pending.h"

namespace KTV
{

void computePoiClearances(MarginComp*, CrownComp*, AdjacentToothComp*, AdjacentToothComp*, double&, double&)
{
    KTV_PENDING();
}

} // namespace KTV
