#pragma once
// Occlusal plane of a tooth site estimated from the upper and lower casts; the all-zero frame is
// "no result".

#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class CObj3D;
class RemoteScanType;
class ToothSite;

CoordinateFrame getOcclusalPlane(const CObj3D& upperCast, const CObj3D& lowerCast, const ToothSite& site,
                                 const RemoteScanType& scan);
CoordinateFrame getSTDOcclusalPlane(const CObj3D& upperCast, const CObj3D& lowerCast, const ToothSite& site,
                                    const Vector3& archAxis);
CoordinateFrame getLAVAOcclusalPlane(const CObj3D& upperCast, const CObj3D& lowerCast, const ToothSite& site,
                                     const Vector3& archAxis);
CoordinateFrame getTipOcclusalPlane(const CObj3D& jawCast, const CObj3D& opposingCast, const ToothSite& site,
                                    const Vector3& archAxis, const Point3& origin, double& low, double& high);
CoordinateFrame getOccPlaneFromPoints(const std::vector<Point3>& points, const ToothSite& site,
                                      const Vector3& archAxis, double& low, double& high);
CoordinateFrame blendOcclusalFrames(const CoordinateFrame& occlusalFrame, const CoordinateFrame& tipFrame,
                                    double span);
// True when the opposing cast's normals face the standard way.
bool checkOpposingNormals(const CObj3D& upperCast, const CObj3D& lowerCast, const ToothSite& site);

} // namespace KTV
