#include "design/lsmcrown/LSMCrownData.h"

#include "services/Pending.h"

namespace KTV
{

LSMCrownData::LSMCrownData(int method) : method(method) {}

LSMCrownData::~LSMCrownData() = default;

LSMCrownData* LSMCrownData::instance(const std::string&, const std::string&, int, bool)
{
    return KTV_PENDING();
}

bool LSMCrownData::load(const std::string&, const std::string&, int, bool)
{
    return KTV_PENDING();
}

void LSMCrownData::computeOcclusalZone()
{
    KTV_PENDING();
}

} // namespace KTV
