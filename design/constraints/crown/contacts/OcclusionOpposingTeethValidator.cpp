#include "design/constraints/crown/contacts/OcclusionOpposingTeethValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

OcclusionOpposingTeethValidator::OcclusionOpposingTeethValidator(int mode, const OptWeightConfig* weights,
                                                                 bool wideSampling)
    : ToothPartDesign("OcclusionOpposingTeethValidator", mode, weights), wideSampling(wideSampling)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.occlusionopposingteethvalidator");
    KTV_PENDING();
}

OcclusionOpposingTeethValidator::OcclusionOpposingTeethValidator()
    : ToothPartDesign("OcclusionOpposingTeethValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.occlusionopposingteethvalidator");
}

OcclusionOpposingTeethValidator::~OcclusionOpposingTeethValidator() = default;

void OcclusionOpposingTeethValidator::solve()
{
    KTV_PENDING();
}

int OcclusionOpposingTeethValidator::evaluateOverlapArea()
{
    return KTV_PENDING();
}

} // namespace KTV
