#include "components/AbutmentSolidResolutionParameters.h"

#include "services/Pending.h"

namespace KTV
{

AbutmentSolidResolutionParameters::AbutmentSolidResolutionParameters()
{
    KTV_PENDING();
}

AbutmentSolidResolutionParameters::~AbutmentSolidResolutionParameters() = default;

} // namespace KTV
