/*
 * Each of the three style lookups here returns the result of a KTV_PENDING() call.
 */
#include "editor/MarginStyleNames.h"

#include "services/Pending.h"

namespace brandel
{

std::string marginStyleName(int)
{
    return KTV_PENDING();
}

std::map<std::string, int> getMarginStyleNumbers()
{
    return KTV_PENDING();
}

std::map<int, std::string> getMarginStyleNames()
{
    return KTV_PENDING();
}

} // namespace brandel
