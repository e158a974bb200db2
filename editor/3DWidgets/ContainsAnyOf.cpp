#include "editor/3DWidgets/ContainsAnyOf.h"

#include "services/Pending.h"

namespace brandel
{

bool containsAnyOf(const std::vector<std::string>&, const std::string&)
{
    return KTV_PENDING();
}

} // namespace brandel
