#include "design/constraints/crown/margin/CrownMarginWidth.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CrownMarginWidth::CrownMarginWidth() : ToothPartDesign("CrownMarginWidth")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownmarginwidth");
}

CrownMarginWidth::~CrownMarginWidth() = default;

void CrownMarginWidth::solve()
{
    KTV_PENDING();
}

bool CrownMarginWidth::needsSolve()
{
    return KTV_PENDING();
}

} // namespace KTV
