#include "design/constraints/crown/contacts/ContactPointValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

ContactPointValidator::ContactPointValidator(int mode, const OptWeightConfig* weights,
                                             bool ignoreNeighbourCrowns)
    : ToothPartDesign("ContactPointValidator", mode, weights), ignoreNeighbourCrowns(ignoreNeighbourCrowns)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.contactpointvalidator");
}

ContactPointValidator::~ContactPointValidator() = default;

void ContactPointValidator::solve()
{
    KTV_PENDING();
}

double ContactPointValidator::adjacentDistance(ToothPartComp*, const std::vector<Point3>&, const Vector3&)
{
    return KTV_PENDING();
}

} // namespace KTV
