#include "design/occlusion/ToothSiteTransforms.h"

#include "services/Pending.h"

namespace KTV
{

void transformToothSites(std::vector<ToothSite>&, const XForm&)
{
    KTV_PENDING();
}

} // namespace KTV
