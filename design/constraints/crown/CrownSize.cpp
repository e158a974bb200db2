#include "design/constraints/crown/CrownSize.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CrownSize::CrownSize() : ToothPartDesign("CrownSize")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownsize");
}

CrownSize::~CrownSize() = default;

void CrownSize::solve()
{
    KTV_PENDING();
}

} // namespace KTV
