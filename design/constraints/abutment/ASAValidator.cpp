#include "design/constraints/abutment/ASAValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

ASAValidator::ASAValidator() : ToothPartDesign("ASAValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.ASAValidator");
}

ASAValidator::~ASAValidator() = default;

void ASAValidator::init(brandel::Component*, brandel::Component*)
{
    KTV_PENDING();
}

void ASAValidator::solve()
{
    KTV_PENDING();
}

bool ASAValidator::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
