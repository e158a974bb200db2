#include "components/ModelValuesConversion.h"

#include "services/Pending.h"

namespace KTV
{

void convertModelValues(const ModelValues&, MarginParameters&, AbutmentParameters&, TransformParameters&)
{
    KTV_PENDING();
}

void computeMarginFromModelValues(double, double, double, double, double, double, double, double, double,
                                  double, double, double, MarginParameters&, AbutmentParameters&,
                                  TransformParameters&)
{
    KTV_PENDING();
}

} // namespace KTV
