#include "design/constraints/abutment/core/OcclusalUndercut.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

OcclusalUndercut::OcclusalUndercut() : AbutmentDesign("OcclusalUndercut")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.occlusalundercut");
}

OcclusalUndercut::OcclusalUndercut(int mode, const OptWeightConfig* weights)
    : AbutmentDesign("OcclusalUndercut", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.occlusalundercut");
}

OcclusalUndercut::~OcclusalUndercut() = default;

void OcclusalUndercut::solve()
{
    KTV_PENDING();
}

bool OcclusalUndercut::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
