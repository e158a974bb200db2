#pragma once
// The emergence limit of a crown seated on its margin.

#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

// How far a crown may lean out from its margin: the tangent of 30 degrees from the axis, the
// emergence angle beyond which the soft tissue around an implant crown suffers.
extern const double kEmergenceTangent;

// Pulls every point that stands outside the cone rising from the margin (a closed line around the
// axis through its points' mean, -y occlusal) with the slope tangent back onto it, radially about
// that axis; a point below the margin goes to the margin's radius. The margin is read between its
// points by their angle around the axis. Fewer than three margin points leave the points as they are.
void limitEmergence(std::vector<Point3>& points, const std::vector<Point3>& margin, double tangent);

} // namespace KTV
