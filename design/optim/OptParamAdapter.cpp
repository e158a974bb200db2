#include "design/optim/OptParamAdapter.h"

#include "design/optim/MetricConverter.h"
#include "services/Pending.h"

namespace KTV
{

OptParamAdapter::OptParamAdapter() = default;

OptParamAdapter::OptParamAdapter(CrownParameters*, Getter<CrownParameters>, Setter<CrownParameters>,
                                 MetricConverter*)
{
    KTV_PENDING();
}

OptParamAdapter::OptParamAdapter(MarginParameters*, Getter<MarginParameters>, Setter<MarginParameters>,
                                 MetricConverter*)
{
    KTV_PENDING();
}

OptParamAdapter::OptParamAdapter(AbutmentParameters*, Getter<AbutmentParameters>, Setter<AbutmentParameters>,
                                 MetricConverter*)
{
    KTV_PENDING();
}

OptParamAdapter::OptParamAdapter(PapillaParameters*, Getter<PapillaParameters>, Setter<PapillaParameters>,
                                 MetricConverter*)
{
    KTV_PENDING();
}

OptParamAdapter::OptParamAdapter(TransformParameters*, Getter<TransformParameters>,
                                 Setter<TransformParameters>, MetricConverter*)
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
