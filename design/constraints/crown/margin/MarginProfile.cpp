#include "design/constraints/crown/margin/MarginProfile.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginProfile::MarginProfile() : ToothPartDesign("MarginProfile")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginprofile");
}

MarginProfile::~MarginProfile() = default;

void MarginProfile::solve()
{
    KTV_PENDING();
}

bool MarginProfile::solveProfile(MarginParameters&)
{
    return KTV_PENDING();
}

} // namespace KTV
