/*
 * Supplies the out-of-line default constructor of a record without fields.
 */
#include "components/AbutmentSolidResolutionParameters.h"

namespace KTV
{

AbutmentSolidResolutionParameters::AbutmentSolidResolutionParameters() = default;

} // namespace KTV
