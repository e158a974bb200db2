#pragma once
// Implant profiles as generatrices and meshes of revolution: the profile read from its XML form, the
// points of a bulged edge, the revolved triangle mesh and a 3 x 3 rotation about an axis.
// Profile problems are written to standard output and never throw.

#include "net/automation/ProfileSegment.h"

#include <Eigen/Core>
#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace kvt
{
template <unsigned D, unsigned N, typename Scalar> class SimplexMesh;
} // namespace kvt

namespace KTV
{

// Appends one point per `segment` child of i_segments, in order: the children x, y and r (else X, Y,
// R) as decimal numbers, an unreadable number as 0. A key missing in both forms writes
// "ERROR: Profile contains broken segments. Missing key: X \"\". Unable to read profile." (the key
// upper-case), empties io_profile and stops.
void readProfileSegments(const XERCES_CPP_NAMESPACE::DOMElement& i_segments,
                         std::vector<ProfileSegment>& io_profile);

// The intermediate points of the circular arc of signed radius i_radius from i_p0 to i_p1: the chord
// divided into i_divisions equal steps, each division point projected radially onto the circle. A
// positive radius puts the centre on the left of the chord (the chord direction turned +90 degrees),
// a negative one on the right. No points, and an "ERROR: segment bulge error: invalid radius: R
// distance: d" line, when half the chord is at least |i_radius|.
std::vector<Eigen::Vector2f> arcPoints(const Eigen::Vector2f& i_p0, const Eigen::Vector2f& i_p1,
                                       float i_radius, int i_divisions);

// The triangle mesh of the profile revolved about its x axis (the mesh's y axis; radius y), 90
// segments around, arcs of 10 divisions. A profile whose last point repeats its first is revolved as a
// closed outline (a closed mesh with outward normals). A bulge on the first point is reported and
// ignored, a negative y reported and kept; when the revolution refuses such a point, its message is
// written and the mesh is empty. Never null.
std::shared_ptr<kvt::SimplexMesh<2, 3, float>> revolveProfile(const std::vector<ProfileSegment>& i_profile);

// The rotation by i_angle (radians, right-handed) about i_axis (normalised here); the identity for an
// angle of 0 or a zero axis.
Eigen::Matrix3d rotationAboutAxis(const Eigen::Vector3d& i_axis, double i_angle);

// i_rotation applied to i_point; the point itself when the rotation is the exact identity.
Eigen::Vector3d rotatePoint(const Eigen::Matrix3d& i_rotation, const Eigen::Vector3d& i_point);

namespace detail
{
// The generatrix of the profile, (y, x) of each point with the arc points before it, last point first.
std::vector<Eigen::Vector2f> profileGeneratrix(const std::vector<ProfileSegment>& i_profile);
} // namespace detail

} // namespace KTV
