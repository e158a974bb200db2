#include "design/crowninit/NeighborLoader.h"

#include "services/Pending.h"

namespace KTV
{

int NeighborMap::getKind(int) const
{
    return KTV_PENDING();
}

NeighborLoader::NeighborLoader()
{
    KTV_PENDING();
}

NeighborLoader::~NeighborLoader() = default;

bool NeighborLoader::load(int /*caseToothId*/, bool /*includeImplants*/)
{
    return KTV_PENDING();
}

} // namespace KTV
