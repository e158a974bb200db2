/*
 * Defines the empty constructor and the defaulted destructor of the abstract filter component.
 */
#include "components/outputs/FilterComp.h"

#include "services/Pending.h"

namespace KTV
{

FilterComp::FilterComp() {}

FilterComp::~FilterComp() = default;

} // namespace KTV
