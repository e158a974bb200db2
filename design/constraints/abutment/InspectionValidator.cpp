#include "design/constraints/abutment/InspectionValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

InspectionValidator::InspectionValidator() : ToothPartDesign("InspectionValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.inspectionvalidator");
}

InspectionValidator::~InspectionValidator() = default;

void InspectionValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
