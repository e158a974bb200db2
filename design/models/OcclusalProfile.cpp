#include "design/models/OcclusalProfile.h"

#include "services/Pending.h"

namespace KTV
{

OcclusalProfile::OcclusalProfile(bool twoCusp) : ModelBase(twoCusp ? 1 : 0)
{
    KTV_PENDING();
}

OcclusalProfile::~OcclusalProfile() = default;

int OcclusalProfile::update()
{
    return KTV_PENDING();
}

bool OcclusalProfile::needsUpdate()
{
    return KTV_PENDING();
}

void OcclusalProfile::setPoiDirection(double /*x*/, double /*y*/, double /*z*/)
{
    KTV_PENDING();
}

bool OcclusalProfile::getYatZ(double /*x*/, double /*z*/, double& /*y*/)
{
    return KTV_PENDING();
}

bool OcclusalProfile::getOneCuspYatZ(double /*z*/, double& /*v*/)
{
    return KTV_PENDING();
}

bool OcclusalProfile::getTwoCuspYatZ(double /*z*/, double& /*v*/)
{
    return KTV_PENDING();
}

bool OcclusalProfile::getOneCuspTangentAtZ(double /*z*/, Vector3& /*t*/)
{
    return KTV_PENDING();
}

bool OcclusalProfile::getTwoCuspTangentAtZ(double /*z*/, Vector3& /*t*/)
{
    return KTV_PENDING();
}

bool OcclusalProfile::getDirectionsAtZ(double /*x*/, double /*z*/, Vector3& /*across*/, Vector3& /*tangent*/)
{
    return KTV_PENDING();
}

void OcclusalProfile::pointOnCuspSegment(double /*t*/, Point3& /*p*/, Vector3& /*across*/,
                                         Vector3& /*tangent*/)
{
    KTV_PENDING();
}

void OcclusalProfile::pointAtCuspSegmentEnd(Point3& /*p*/, Vector3& /*across*/, Vector3& /*tangent*/)
{
    KTV_PENDING();
}

void OcclusalProfile::pointAtFacialSlopeStart(Point3& /*p*/, Vector3& /*across*/, Vector3& /*tangent*/)
{
    KTV_PENDING();
}

void OcclusalProfile::pointOnOuterSlope(double /*t*/, Point3& /*p*/, Vector3& /*across*/,
                                        Vector3& /*tangent*/)
{
    KTV_PENDING();
}

void OcclusalProfile::pointOnInnerSlope(double /*t*/, Point3& /*p*/, Vector3& /*across*/,
                                        Vector3& /*tangent*/)
{
    KTV_PENDING();
}

void OcclusalProfile::pointAtInnerSlopeStart(Point3& /*p*/, Vector3& /*across*/, Vector3& /*tangent*/)
{
    KTV_PENDING();
}

void OcclusalProfile::pointAtLingualSlopeEnd(Point3& /*p*/, Vector3& /*across*/, Vector3& /*tangent*/)
{
    KTV_PENDING();
}

void OcclusalProfile::selectPointsAbove(const PointVector& /*in*/, PointVector& /*out*/)
{
    KTV_PENDING();
}

Point3& OcclusalProfile::intersectSegment(Point3& /*out*/, const Point3& /*a*/, const Point3& /*b*/)
{
    return KTV_PENDING().ref<Point3>();
}

Point3& OcclusalProfile::intersectPolyline(Point3& /*out*/, const PointVector& /*points*/)
{
    return KTV_PENDING().ref<Point3>();
}

bool OcclusalProfile::checkOcclusalUndercut(double& /*penalty*/, bool /*checkAll*/)
{
    return KTV_PENDING();
}

void OcclusalProfile::setKeyPointContours()
{
    KTV_PENDING();
}

void OcclusalProfile::buildContourRows(int /*count*/, int /*density*/,
                                       std::vector<std::vector<Point3>>& /*rows*/,
                                       std::map<std::string, int>& /*rowIndex*/)
{
    KTV_PENDING();
}

void OcclusalProfile::getCuspAndTopPoints(int /*count*/, int /*unused*/, int /*topCount*/,
                                          std::vector<Point3>& /*out*/)
{
    KTV_PENDING();
}

void OcclusalProfile::getConnectRowPoints(int /*n*/, std::vector<std::vector<Point3>>& /*out*/)
{
    KTV_PENDING();
}

void OcclusalProfile::getCuspRowPoints(int /*count*/, int /*n*/, std::vector<Point3>& /*out*/)
{
    KTV_PENDING();
}

void OcclusalProfile::getCuspRowAndTopPoints(int /*count*/, int /*n*/, int /*topCount*/,
                                             std::vector<Point3>& /*out*/)
{
    KTV_PENDING();
}

void OcclusalProfile::recompute()
{
    KTV_PENDING();
}

void OcclusalProfile::clearChanges()
{
    KTV_PENDING();
}

} // namespace KTV
