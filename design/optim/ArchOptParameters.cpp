#include "design/optim/ArchOptParameters.h"

#include "design/optim/OptParamAdapter.h"
#include "geometry/transforms/XForm.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ArchOptParameters::ArchOptParameters(const XForm&, const std::vector<double>& coefficients,
                                     const std::vector<double>& eigenvalues)
    : m_logger(std::make_shared<Logger>("morvane.lib.crownoptimizer.ArchOptParameters")),
      _coefficients(coefficients), _eigenvalues(eigenvalues)
{
    KTV_PENDING();
}

ArchOptParameters::~ArchOptParameters()
{
    KTV_PENDING();
}

void ArchOptParameters::setFromVector(const double*)
{
    KTV_PENDING();
}

int ArchOptParameters::getVector(double*)
{
    return KTV_PENDING();
}

double ArchOptParameters::getScale(int)
{
    return KTV_PENDING();
}

OptParamBounds ArchOptParameters::getBounds(int)
{
    return KTV_PENDING();
}

void ArchOptParameters::initNormalizers()
{
    KTV_PENDING();
}

void ArchOptParameters::resolveRelativeBounds(const double*)
{
    KTV_PENDING();
}

void ArchOptParameters::buildTable()
{
    KTV_PENDING();
}

void ArchOptParameters::clearParameters()
{
    KTV_PENDING();
}

void ArchOptParameters::addParameter(const std::string&, const OptParamBounds&, OptParamAdapter*, double)
{
    KTV_PENDING();
}

void ArchOptParameters::getRawValues(double*)
{
    KTV_PENDING();
}

void ArchOptParameters::clampToBounds(const double*)
{
    KTV_PENDING();
}

void ArchOptParameters::reset(const XForm&, bool)
{
    KTV_PENDING();
}

} // namespace KTV
