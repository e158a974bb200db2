#include "editor/scene/case/ConstraintMessageCatalogue.h"

#include "services/Pending.h"

namespace brandel
{

std::string cvmLookupToken(const std::string&)
{
    return KTV_PENDING();
}

std::string cvmDisplayText(const std::string&)
{
    return KTV_PENDING();
}

} // namespace brandel
