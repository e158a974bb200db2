#include "design/optim/OptParameters.h"

#include "services/Pending.h"

#include <istream>
#include <ostream>

namespace KTV
{

OptParameters::OptParameters() = default;

OptParameters::~OptParameters() = default;

double OptParameters::getScale(int)
{
    return KTV_PENDING();
}

void OptParameters::print(std::ostream&)
{
    KTV_PENDING();
}

void OptParameters::read(std::istream&)
{
    KTV_PENDING();
}

OptParamBounds OptParameters::getBounds(int)
{
    return KTV_PENDING();
}

void OptParameters::initNormalizers()
{
    KTV_PENDING();
}

} // namespace KTV
