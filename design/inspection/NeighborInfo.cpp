/*
 * Default construction of a neighbour entry, using the header's member initialisers.
 */
#include "design/inspection/NeighborInfo.h"

namespace KTV
{

// Leaves kind at 0, not the 100 that means no neighbour.
NeighborInfo::NeighborInfo() = default;

} // namespace KTV
