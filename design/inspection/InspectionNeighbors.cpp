#include "design/inspection/InspectionNeighbors.h"

#include "services/Pending.h"

namespace KTV
{

NeighborInfo getLowerNeighbor(const NeighborMap&, int)
{
    return KTV_PENDING();
}

NeighborInfo getUpperNeighbor(const NeighborMap&, int)
{
    return KTV_PENDING();
}

bool isLateralIncisor(int)
{
    return KTV_PENDING();
}

} // namespace KTV
