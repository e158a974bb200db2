#include "design/optim/OptParamBounds.h"

#include "services/Pending.h"

namespace KTV
{

OptParamBounds::OptParamBounds() = default;

OptParamBounds::OptParamBounds(int, double, double, double)
{
    KTV_PENDING();
}

OptParamBounds::OptParamBounds(int, double, double, double, double, double)
{
    KTV_PENDING();
}

void OptParamBounds::checkSanity() const
{
    KTV_PENDING();
}

double OptParamBounds::toReal(double)
{
    return KTV_PENDING();
}

double OptParamBounds::toInternal(double) const
{
    return KTV_PENDING();
}

void OptParamBounds::resolveRelative(double)
{
    KTV_PENDING();
}

} // namespace KTV
