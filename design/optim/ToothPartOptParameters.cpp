#include "design/optim/ToothPartOptParameters.h"

#include "design/optim/OptParamAdapter.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <ostream>

namespace KTV
{

ToothPartOptParameters::ToothPartOptParameters(SnapshotMap* snapshots, int, int mode, SetupOptions options)
    : m_snapshots(snapshots), m_setupOptions(options), m_setupMode(mode),
      m_logger(std::make_shared<Logger>("morvane.lib.crownoptimizer.toothpartoptparameters"))
{
}

ToothPartOptParameters::~ToothPartOptParameters()
{
    KTV_PENDING();
}

void ToothPartOptParameters::setFromVector(const double*)
{
    KTV_PENDING();
}

int ToothPartOptParameters::getVector(double*)
{
    return KTV_PENDING();
}

double ToothPartOptParameters::getScale(int)
{
    return KTV_PENDING();
}

OptParamBounds ToothPartOptParameters::getBounds(int)
{
    return KTV_PENDING();
}

void ToothPartOptParameters::initNormalizers()
{
    KTV_PENDING();
}

void ToothPartOptParameters::resolveRelativeBounds(const double*)
{
    KTV_PENDING();
}

void ToothPartOptParameters::clearParameters()
{
    KTV_PENDING();
}

void ToothPartOptParameters::addParameter(const std::string&, int, OptParamBounds&, OptParamAdapter*, double,
                                          const std::string&)
{
    KTV_PENDING();
}

void ToothPartOptParameters::getRawValues(double*)
{
    KTV_PENDING();
}

void ToothPartOptParameters::clampToBounds(const double*)
{
    KTV_PENDING();
}

void ToothPartOptParameters::addKindParameter(const std::string&, OptParamBounds&, int, double,
                                              const std::string&)
{
    KTV_PENDING();
}

void ToothPartOptParameters::initialize(int)
{
    KTV_PENDING();
}

std::string ToothPartOptParameters::getParameterName(int) const
{
    return KTV_PENDING();
}

int ToothPartOptParameters::getParameterTooth(int) const
{
    return KTV_PENDING();
}

void ToothPartOptParameters::printTable(std::ostream&)
{
    KTV_PENDING();
}

} // namespace KTV
