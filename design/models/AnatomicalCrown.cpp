#include "design/models/AnatomicalCrown.h"

#include "services/Pending.h"

namespace KTV
{

AnatomicalCrown::AnatomicalCrown(int /*toothNumber*/, int /*modelMethod*/)
{
    KTV_PENDING();
}

AnatomicalCrown::~AnatomicalCrown() = default;

double AnatomicalCrown::computeCentreX()
{
    return KTV_PENDING();
}

double AnatomicalCrown::computeCentreZ()
{
    return KTV_PENDING();
}

double AnatomicalCrown::getCentreX()
{
    return KTV_PENDING();
}

double AnatomicalCrown::getCentreZ()
{
    return KTV_PENDING();
}

void AnatomicalCrown::cacheCentre()
{
    KTV_PENDING();
}

void AnatomicalCrown::setCrownOffsetParameters(const CrownOffsetParameters& /*parameters*/)
{
    KTV_PENDING();
}

Point3& AnatomicalCrown::getCentroid(Point3& /*out*/)
{
    return KTV_PENDING().ref<Point3>();
}

void AnatomicalCrown::getExtremeYPoints(Point3& /*lowest*/, Point3& /*highest*/)
{
    KTV_PENDING();
}

std::vector<Point3> AnatomicalCrown::sampleCurve(int)
{
    return KTV_PENDING();
}

CrownOffsetParameters& AnatomicalCrown::getOffsetRecord()
{
    return KTV_PENDING().ref<CrownOffsetParameters>();
}

CrownOffsetParameters AnatomicalCrown::copyOffsetRecord()
{
    return KTV_PENDING();
}

void AnatomicalCrown::resetPlacement()
{
    KTV_PENDING();
}

} // namespace KTV
