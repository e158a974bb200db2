#include "design/constraints/crown/CrownRestoration.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CrownRestoration::CrownRestoration(bool fitToContralateral)
    : ToothPartDesign("CrownRestoration"), fitToContralateral(fitToContralateral)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownrestoration");
}

CrownRestoration::~CrownRestoration() = default;

void CrownRestoration::solve()
{
    KTV_PENDING();
}

void CrownRestoration::fitToRestoration()
{
    KTV_PENDING();
}

} // namespace KTV
