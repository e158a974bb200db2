#include "design/constraints/abutment/margin/MarginCircumference.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginCircumference::MarginCircumference(int mode, const OptWeightConfig* weights, double lowerLimit,
                                         double upperLimit)
    : ToothPartDesign("MarginCircumference", mode, weights), lowerLimit(lowerLimit), upperLimit(upperLimit)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.margincircumference");
}

MarginCircumference::~MarginCircumference() = default;

void MarginCircumference::solve()
{
    KTV_PENDING();
}

} // namespace KTV
