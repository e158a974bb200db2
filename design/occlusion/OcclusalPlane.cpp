#include "design/occlusion/OcclusalPlane.h"

#include "services/Pending.h"

namespace KTV
{

CoordinateFrame getOcclusalPlane(const CObj3D&, const CObj3D&, const ToothSite&, const RemoteScanType&)
{
    return KTV_PENDING();
}

CoordinateFrame getSTDOcclusalPlane(const CObj3D&, const CObj3D&, const ToothSite&, const Vector3&)
{
    return KTV_PENDING();
}

CoordinateFrame getLAVAOcclusalPlane(const CObj3D&, const CObj3D&, const ToothSite&, const Vector3&)
{
    return KTV_PENDING();
}

CoordinateFrame getTipOcclusalPlane(const CObj3D&, const CObj3D&, const ToothSite&, const Vector3&,
                                    const Point3&, double&, double&)
{
    return KTV_PENDING();
}

CoordinateFrame getOccPlaneFromPoints(const std::vector<Point3>&, const ToothSite&, const Vector3&, double&,
                                      double&)
{
    return KTV_PENDING();
}

CoordinateFrame blendOcclusalFrames(const CoordinateFrame&, const CoordinateFrame&, double)
{
    return KTV_PENDING();
}

bool checkOpposingNormals(const CObj3D&, const CObj3D&, const ToothSite&)
{
    return KTV_PENDING();
}

} // namespace KTV
