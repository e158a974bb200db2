#include "design/solids/AbutmentSolidResolutionParameters.h"

#include "services/Pending.h"

namespace KTV
{

bool AbutmentSolidResolutionParameters::operator==(const AbutmentSolidResolutionParameters&) const
{
    return KTV_PENDING();
}

} // namespace KTV
