#include "design/inspection/InspectionNeighbors.h"

namespace KTV
{

namespace
{
// The map's record of the tooth, or the tooth with kind 0; at an end tooth of the jaw the record
// of no neighbour (tooth 0, kind 100).
NeighborInfo neighborAt(const NeighborMap& neighbors, int tooth, bool atEnd)
{
    NeighborInfo info;
    if (atEnd)
    {
        info.value = 100;
        return info;
    }
    auto it = neighbors.find(tooth);
    if (it != neighbors.end())
        return it->second;
    info.tooth = tooth;
    return info;
}
} // namespace

NeighborInfo getLowerNeighbor(const NeighborMap& neighbors, int tooth)
{
    return neighborAt(neighbors, tooth - 1, tooth == 1 || tooth == 17);
}

NeighborInfo getUpperNeighbor(const NeighborMap& neighbors, int tooth)
{
    return neighborAt(neighbors, tooth + 1, tooth == 16 || tooth == 32);
}

bool isLateralIncisor(int tooth)
{
    return tooth == 7 || tooth == 10 || tooth == 23 || tooth == 26;
}

} // namespace KTV
