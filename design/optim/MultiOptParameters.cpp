#include "design/optim/MultiOptParameters.h"

#include "services/Pending.h"

#include <istream>
#include <ostream>

namespace KTV
{

MultiOptParameters::MultiOptParameters() = default;

MultiOptParameters::~MultiOptParameters()
{
    KTV_PENDING();
}

void MultiOptParameters::setFromVector(const double*)
{
    KTV_PENDING();
}

int MultiOptParameters::getVector(double*)
{
    return KTV_PENDING();
}

double MultiOptParameters::getScale(int)
{
    return KTV_PENDING();
}

void MultiOptParameters::print(std::ostream&)
{
    KTV_PENDING();
}

void MultiOptParameters::read(std::istream&)
{
    KTV_PENDING();
}

void MultiOptParameters::initNormalizers()
{
    KTV_PENDING();
}

void MultiOptParameters::add(OptParameters*)
{
    KTV_PENDING();
}

} // namespace KTV
