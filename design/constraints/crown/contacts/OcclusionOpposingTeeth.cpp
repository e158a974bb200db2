#include "design/constraints/crown/contacts/OcclusionOpposingTeeth.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

OcclusionOpposingTeeth::OcclusionOpposingTeeth() : ToothPartDesign("OcclusionOpposingTeeth")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.occlusionopposingteeth");
}

OcclusionOpposingTeeth::~OcclusionOpposingTeeth() = default;

void OcclusionOpposingTeeth::solve()
{
    KTV_PENDING();
}

void OcclusionOpposingTeeth::fitToOpposingTeeth(brandel::Component*)
{
    KTV_PENDING();
}

} // namespace KTV
