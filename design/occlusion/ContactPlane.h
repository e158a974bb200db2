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

// Contact search around a tooth site (lengths in mm). siteFrame: origin at the site, z along the
// tooth's occlusal direction; posterior moves the first exclusion 0.35 inch (else 0.5 inch) up that
// axis; direction: unit, "up" for this cast. The highest vertex is the first contact, the cast around
// each contact is masked away (excludeAroundContact) and the highest remaining vertex is the next,
// until nothing is left; with three contacts or more a plane is laid onto them from above
// (fitContactPlane) and low/high are minus/plus half their largest distance. Returns the frame
// (z the plane normal, origin under the contacts' centroid), or the all-zero frame (low = high = 0)
// for a cast without vertices or fewer than three contacts. Builds the cast's face neighbours.
CoordinateFrame getContactPlane(CObj3D& cast, const CoordinateFrame& siteFrame, bool posterior,
                                const Vector3& direction, double& low, double& high);
// Clears the bits of the masked candidates within the cylinder of radius 46.99/6 about the line
// through the contact, more than 45 degrees below the contact, or more than 30 degrees below the
// point 46.99/12 under it. Returns the number of masked candidates that stayed.
int excludeAroundContact(const Vector3& direction, const Point3& contact,
                         const std::vector<Point3>& candidates, std::vector<bool>& mask);
// Plane optimiser (points above the plane cost ten times, at most 1000 evaluations) started at the
// direction through the first contact; origin = the contacts' centroid on the plane, x and y from
// the plane's spanning points (x, y, normal right-handed). Writes "fit plane: " and the plane to
// standard output.
void fitContactPlane(const std::vector<Point3>& contacts, const Vector3& direction, Point3& origin,
                     Vector3& xAxis, Vector3& yAxis, Vector3& normal);

namespace detail
{
// Above the base plane by more than this (0.13 inch) a vertex belongs to the raised part.
constexpr double kRaisedOffset = 3.302;
constexpr double kContactCylinderRadius = 7.831666666666667;
constexpr double kConeApexDepth = 3.9158333333333335;
// Origin and axes all zero: "no result".
CoordinateFrame zeroFrame();
} // namespace detail

} // namespace KTV
