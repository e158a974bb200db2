#pragma once
// Occlusal plane of a tooth site estimated from the upper and lower casts (lengths in mm, the
// site's points and radius in inches). Every estimate returns a frame whose z axis is the plane
// normal pointing from the tooth's jaw (upper for teeth 1-16) towards the opposing jaw and whose
// x axis runs along the arch; the all-zero frame (CoordinateFrame::isValid false) is "no result".
// The casts get their octree and vertex-face lists on the way; nothing is thrown here, exceptions
// of the casts and the plane optimiser pass through. Logs to "morvane.lib.featuredetector.featureutils".

#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class CObj3D;
class RemoteScanType;
class ToothSite;

// The arch axis of the tooth's jaw cast around the site, then the Lava estimate for Lava scans,
// the standard one otherwise.
CoordinateFrame getOcclusalPlane(CObj3D& upperCast, CObj3D& lowerCast, const ToothSite& site,
                                 const RemoteScanType& scan);
// Points where the opposing cast faces the jaw cast within 0.508-7.62 mm along the occlusal
// direction (closer hits weigh two and three times), fitted twice; a span along the arch under
// 46.99 falls back on, or blends with, the tip estimate.
CoordinateFrame getSTDOcclusalPlane(CObj3D& upperCast, CObj3D& lowerCast, const ToothSite& site,
                                    const Vector3& archAxis);
// The opposing cast's vertices above the site and farther than 0.508 from the jaw cast.
CoordinateFrame getLAVAOcclusalPlane(CObj3D& upperCast, CObj3D& lowerCast, const ToothSite& site,
                                     const Vector3& archAxis);
// Plane through the cusp tips of the cast with the longer span along the arch (contact plane, or
// the grid's lowest points when no contact plane is found); its origin becomes origin. low and high
// receive the span of the points used.
CoordinateFrame getTipOcclusalPlane(CObj3D& jawCast, CObj3D& opposingCast, const ToothSite& site,
                                    const Vector3& archAxis, const Point3& origin, double& low, double& high);
// Centroid and principal axes of the points, z turned towards the occlusal direction; zero axes
// for fewer than 10 points or a span along the arch (low to high, from the site) under 5.87375.
CoordinateFrame getOccPlaneFromPoints(const std::vector<Point3>& points, const ToothSite& site,
                                      const Vector3& archAxis, double& low, double& high);
// tipFrame for a span under 35.2425, occlusalFrame above 46.99, the weighted normal between.
CoordinateFrame blendOcclusalFrames(const CoordinateFrame& occlusalFrame, const CoordinateFrame& tipFrame,
                                    double span);
// True when the opposing cast's normals face the standard way (towards the tooth's jaw), judged
// from 361 rays along the occlusal direction on a 7.62 mm circle about the site.
bool checkOpposingNormals(CObj3D& upperCast, CObj3D& lowerCast, const ToothSite& site);

namespace detail
{
// How often a ray hit at this distance counts, facing being the signed opposing normal's dot
// product with the direction: 0, 1, 2 (under 1.905) or 3 (under 0.9525).
int occlusalHitWeight(double distance, double facing);
// The weighted hit points of the jaw cast's vertices' rays into the opposing cast (octree current).
std::vector<Point3> collectOcclusalHits(const CObj3D& jaw, const CObj3D& opposing, const Vector3& direction,
                                        double normalSign);
// The standard estimate's choice once the occlusal span is short.
CoordinateFrame chooseOcclusalFrame(const CoordinateFrame& occlusal, double span, const CoordinateFrame& tip,
                                    double tipSpan);
} // namespace detail

} // namespace KTV
