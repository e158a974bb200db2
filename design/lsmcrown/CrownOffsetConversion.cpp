#include "design/lsmcrown/CrownOffsetConversion.h"

#include "services/Pending.h"

namespace KTV
{

double convertCrownOffset(double, double, bool)
{
    return KTV_PENDING();
}

double keepValue(double, double, bool)
{
    return KTV_PENDING();
}

} // namespace KTV
