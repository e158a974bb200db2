#include "design/constraints/abutment/core/TaperAngleValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

TaperAngleValidator::TaperAngleValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("TaperAngleValidator", mode, weights)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.taperanglevalidator");
}

TaperAngleValidator::~TaperAngleValidator() = default;

void TaperAngleValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
