#pragma once
// Contact plane of a tooth site: the cast's points first met along the search direction, fitted by
// a plane.

#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class CObj3D;

// The contact-plane frame, the all-zero frame when none; low and high are set to 0 first.
CoordinateFrame getContactPlane(const CObj3D& cast, const CoordinateFrame& siteFrame, bool posterior,
                                const Vector3& direction, double& low, double& high);
// Clears the mask bits of the candidates around a contact; returns the number still set.
int excludeAroundContact(const Vector3& direction, const Point3& contact,
                         const std::vector<Point3>& candidates, std::vector<bool>& mask);
void fitContactPlane(const std::vector<Point3>& contacts, const Vector3& direction, Point3& origin,
                     Vector3& xAxis, Vector3& yAxis, Vector3& normal);

} // namespace KTV
