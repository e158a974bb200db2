#include "design/occlusion/ContactList.h"

#include "services/Pending.h"

namespace KTV
{

void markContactScalars(int, const std::vector<int>&, std::vector<double>&)
{
    KTV_PENDING();
}

void accumulateContactScalars(const std::vector<ContactList>&, std::vector<double>&)
{
    KTV_PENDING();
}

} // namespace KTV
