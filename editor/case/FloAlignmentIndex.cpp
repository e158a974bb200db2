#include "editor/case/FloAlignmentIndex.h"

#include "services/Pending.h"

namespace brandel
{

FloAlignmentIndex::FloAlignmentIndex(int)
{
    KTV_PENDING();
}

int FloAlignmentIndex::findAlignment(const std::string&, bool&) const
{
    return KTV_PENDING();
}

std::string FloAlignmentIndex::upperName(int) const
{
    return KTV_PENDING();
}

std::string FloAlignmentIndex::lowerName(int) const
{
    return KTV_PENDING();
}

} // namespace brandel
