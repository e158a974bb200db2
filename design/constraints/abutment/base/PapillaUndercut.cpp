#include "design/constraints/abutment/base/PapillaUndercut.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

PapillaUndercut::PapillaUndercut() : ToothPartDesign("PapillaUndercut")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.papillaundercut");
}

PapillaUndercut::PapillaUndercut(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("PapillaUndercut", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.papillaundercut");
}

PapillaUndercut::~PapillaUndercut() = default;

void PapillaUndercut::solve()
{
    KTV_PENDING();
}

bool PapillaUndercut::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
