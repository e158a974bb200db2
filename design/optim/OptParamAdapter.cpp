#include "design/optim/OptParamAdapter.h"

#include "design/optim/MetricConverter.h"
#include "services/Pending.h"

namespace KTV
{

OptParamAdapter::OptParamAdapter() = default;

OptParamAdapter::OptParamAdapter(CrownParameters*, double (CrownParameters::*)() const,
                                 void (CrownParameters::*)(const double&), MetricConverter*)
{
    KTV_PENDING();
}

OptParamAdapter::OptParamAdapter(MarginParameters*, double (MarginParameters::*)() const,
                                 void (MarginParameters::*)(const double&), MetricConverter*)
{
    KTV_PENDING();
}

OptParamAdapter::OptParamAdapter(AbutmentParameters*, double (AbutmentParameters::*)() const,
                                 void (AbutmentParameters::*)(const double&), MetricConverter*)
{
    KTV_PENDING();
}

OptParamAdapter::OptParamAdapter(PapillaParameters*, double (PapillaParameters::*)() const,
                                 void (PapillaParameters::*)(const double&), MetricConverter*)
{
    KTV_PENDING();
}

OptParamAdapter::OptParamAdapter(TransformParameters*, double (TransformParameters::*)() const,
                                 void (TransformParameters::*)(const double&), MetricConverter*)
{
    KTV_PENDING();
}

OptParamAdapter::OptParamAdapter(double*)
{
    KTV_PENDING();
}

OptParamAdapter::~OptParamAdapter()
{
    KTV_PENDING();
}

void OptParamAdapter::setRawValue(double)
{
    KTV_PENDING();
}

double OptParamAdapter::getRawValue()
{
    return KTV_PENDING();
}

void OptParamAdapter::addConverter(MetricConverter*)
{
    KTV_PENDING();
}

double OptParamAdapter::toNormalized(double) const
{
    return KTV_PENDING();
}

double OptParamAdapter::fromNormalized(double) const
{
    return KTV_PENDING();
}

bool OptParamAdapter::hasConverters() const
{
    return KTV_PENDING();
}

double OptParamAdapter::getValue()
{
    return KTV_PENDING();
}

void OptParamAdapter::setValue(double)
{
    KTV_PENDING();
}

} // namespace KTV
