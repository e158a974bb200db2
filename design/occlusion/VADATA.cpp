#include "design/occlusion/VADATA.h"

#include "design/occlusion/VADATALoader.h"
#include "services/Pending.h"

namespace KTV
{

VADATA::VADATA(VADATALoader& loader) : m_loader(&loader)
{
    KTV_PENDING();
}

VADATA::~VADATA() = default;

void VADATA::computeExcursion(int)
{
    KTV_PENDING();
}

int VADATA::rigidUpdate(int)
{
    return KTV_PENDING();
}

bool VADATA::updateObstacles()
{
    return KTV_PENDING();
}

ArticulatorObstruction* VADATA::findObstruction(int)
{
    return KTV_PENDING();
}

Point3 VADATA::toothPoint(int, bool)
{
    return KTV_PENDING();
}

XForm VADATA::upperTransformAt(double, double, double)
{
    return KTV_PENDING();
}

XForm VADATA::stepTransform(Excursion&, int)
{
    return KTV_PENDING();
}

std::string excursionName(int)
{
    return KTV_PENDING();
}

} // namespace KTV
