/*
 * Defines the constructor and destructor out of line, both without further work.
 */
#include "components/FilterComp.h"

#include "services/Pending.h"

namespace KTV
{

FilterComp::FilterComp() {}

FilterComp::~FilterComp() = default;

} // namespace KTV
