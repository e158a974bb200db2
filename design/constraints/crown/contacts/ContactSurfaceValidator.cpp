#include "design/constraints/crown/contacts/ContactSurfaceValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

ContactSurfaceValidator::ContactSurfaceValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("ContactSurfaceValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.contactsurfacevalidator");
}

ContactSurfaceValidator::~ContactSurfaceValidator() = default;

void ContactSurfaceValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
