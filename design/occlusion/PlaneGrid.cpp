#include "design/occlusion/PlaneGrid.h"

#include "services/Pending.h"

namespace KTV
{

PlaneGrid::PlaneGrid() = default;

PlaneGrid::~PlaneGrid() = default;

void PlaneGrid::init(const Point3&, double, unsigned)
{
    KTV_PENDING();
}

void PlaneGrid::initFromNormal(const Point3&, const Vector3&, double)
{
    KTV_PENDING();
}

void PlaneGrid::clear()
{
    KTV_PENDING();
}

bool PlaneGrid::cellOf(const Point3&, const CoordinateFrame&, int&, int&) const
{
    return KTV_PENDING();
}

double PlaneGrid::countVariance(double) const
{
    return KTV_PENDING();
}

double PlaneGrid::histogramVariance(const CoordinateFrame&, const std::vector<Point3>&)
{
    return KTV_PENDING();
}

void PlaneGrid::fillSentinel(const CoordinateFrame&)
{
    KTV_PENDING();
}

void PlaneGrid::keepLowest(const Point3&, const CoordinateFrame&)
{
    KTV_PENDING();
}

std::vector<Point3> PlaneGrid::sampleLowest(const std::vector<Point3>&, const CoordinateFrame&)
{
    return KTV_PENDING();
}

CoordinateFrame rotatedGridFrame(const PlaneGrid&, double)
{
    return KTV_PENDING();
}

CoordinateFrame findArchDirection(const Point3&, const Vector3&, double, const std::vector<Point3>&)
{
    return KTV_PENDING();
}

CoordinateFrame getArchAxisFrame(const CObj3D&, const ToothSite&, double)
{
    return KTV_PENDING();
}

void getTipGridPoints(const CObj3D&, const Vector3&, const Vector3&, const Point3&, std::vector<Point3>&)
{
    KTV_PENDING();
}

} // namespace KTV
