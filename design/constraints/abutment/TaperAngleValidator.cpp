/*
 * Sets up a rule named TaperAngleValidator with the given mode and weights and its own logger; the
 * constructor body and solve both invoke KTV_PENDING.
 */
#include "design/constraints/abutment/TaperAngleValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

TaperAngleValidator::TaperAngleValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("TaperAngleValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.taperanglevalidator");
    KTV_PENDING();
}

TaperAngleValidator::~TaperAngleValidator() = default;

void TaperAngleValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
