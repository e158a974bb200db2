#include "design/optim/OptParamBounds.h"

#include "services/Pending.h"

namespace KTV
{

OptParamBounds::OptParamBounds() = default;

OptParamBounds::OptParamBounds(int type, double lower_, double upper_, double weight)
    : relative(type == 1), bounded(true), lower(lower_), upper(upper_), boundWeight(weight)
{
    KTV_PENDING();
}

OptParamBounds::OptParamBounds(int type, double lower_, double upper_, double minLower_, double maxUpper_,
                               double weight)
    : relative(type == 1), bounded(true), lower(lower_), upper(upper_), minLower(minLower_),
      maxUpper(maxUpper_), boundWeight(weight)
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
