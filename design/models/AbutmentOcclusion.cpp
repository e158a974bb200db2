#include "design/models/AbutmentOcclusion.h"

#include "design/models/AbutmentCore.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

AbutmentOcclusion::AbutmentOcclusion(int /*kind*/)
{
    KTV_PENDING();
}

AbutmentOcclusion::~AbutmentOcclusion() = default;

int AbutmentOcclusion::update()
{
    return KTV_PENDING();
}

bool AbutmentOcclusion::needsUpdate()
{
    return KTV_PENDING();
}

void AbutmentOcclusion::setPoiDirection(const double (&/*direction*/)[3])
{
    KTV_PENDING();
}

void AbutmentOcclusion::placeReferencePoints()
{
    KTV_PENDING();
}

Point3 AbutmentOcclusion::getOcclusionPoint1()
{
    return KTV_PENDING();
}

Point3 AbutmentOcclusion::getOcclusionPoint2()
{
    return KTV_PENDING();
}

Point3 AbutmentOcclusion::getOcclusionPoint3()
{
    return KTV_PENDING();
}

Point3 AbutmentOcclusion::getOcclusionPoint4()
{
    return KTV_PENDING();
}

Point3 AbutmentOcclusion::getOcclusionPoint5()
{
    return KTV_PENDING();
}

Point3 AbutmentOcclusion::getOcclusionPoint6()
{
    return KTV_PENDING();
}

Point3 AbutmentOcclusion::getOcclusionPoint7()
{
    return KTV_PENDING();
}

Point3 AbutmentOcclusion::getOcclusionPoint8()
{
    return KTV_PENDING();
}

bool AbutmentOcclusion::findCuspPair(const std::vector<Point3>& /*lower*/,
                                     const std::vector<Point3>& /*upper*/, double /*height*/,
                                     double /*depth*/, std::vector<Point3>& /*contour*/, double& /*deficit*/,
                                     Point3& /*first*/, Point3& /*second*/)
{
    return KTV_PENDING();
}

} // namespace KTV
