#include "design/occlusion/FAM.h"

#include "services/Pending.h"

namespace KTV
{

FAM::FAM(bool inch) : m_scale(inch ? 0.03937007874015748 : 1.0) {}

FAM::~FAM()
{
    KTV_PENDING();
}

bool FAM::loadArch(int, int)
{
    return KTV_PENDING();
}

FeatureArch* FAM::buildArchFeature(bool, bool)
{
    return KTV_PENDING();
}

} // namespace KTV
