/*
 * Clears all 64 switch bytes before the constructor body runs.
 */
#include "components/OptimizationSwitches.h"

#include "services/Pending.h"

namespace KTV
{

OptimizationSwitches::OptimizationSwitches() : bytes{}
{
    KTV_PENDING();
}

} // namespace KTV
