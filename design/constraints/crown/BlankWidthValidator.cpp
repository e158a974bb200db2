#include "design/constraints/crown/BlankWidthValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

BlankWidthValidator::BlankWidthValidator() : ToothPartDesign("BlankWidthValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.blankwidthvalidator");
}

BlankWidthValidator::BlankWidthValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("BlankWidthValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.blankwidthvalidator");
}

BlankWidthValidator::~BlankWidthValidator() = default;

void BlankWidthValidator::solve()
{
    KTV_PENDING();
}

bool BlankWidthValidator::allowDuplicate()
{
    return KTV_PENDING();
}

bool BlankWidthValidator::checkPoint(const Point3&, const Transformer&, double, double, double&)
{
    return KTV_PENDING();
}

} // namespace KTV
