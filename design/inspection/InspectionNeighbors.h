#pragma once
// Neighbour lookups and tooth classes shared by the inspection and the design rules.

#include "design/crowninit/NeighborLoader.h"

namespace KTV
{

class NeighborMap;

NeighborInfo getLowerNeighbor(const NeighborMap& neighbors, int tooth);
NeighborInfo getUpperNeighbor(const NeighborMap& neighbors, int tooth);
// True for 7, 10, 23 and 26.
bool isLateralIncisor(int tooth);

} // namespace KTV
