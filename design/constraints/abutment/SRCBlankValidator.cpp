#include "design/constraints/abutment/SRCBlankValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

SRCBlankValidator::SRCBlankValidator() : ToothPartDesign("SRCBlankValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.srcblankvalidator");
}

SRCBlankValidator::~SRCBlankValidator() = default;

void SRCBlankValidator::solve()
{
    KTV_PENDING();
}

bool SRCBlankValidator::allowDuplicate()
{
    return KTV_PENDING();
}

bool SRCBlankValidator::isWithinWidth(const Point3&, const Transformer&, double)
{
    return KTV_PENDING();
}

} // namespace KTV
