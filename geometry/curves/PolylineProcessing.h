#pragma once
// Derived geometry of point lists: a discrete turning measure along a profile, a mesh lofted
// through a stack of rows, the angle-sorted profile of a contour about the y axis, the cut of
// paired segments at a coordinate level and a test for three points in line.

#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

class Polyline;
class TriangleMesh;
struct Transformer;

// Turning of a profile about axis (any length). Appends, for segment k, the change of the
// segments' in-plane normals (u x axis, u the unit segment direction) seen along the tangent
// at the segment's start: the mean of up to three normals after minus up to three before.
// Then, when values holds one entry, a 0 is appended, otherwise a copy of its last entry, so
// an empty values receives one value per point. A straight profile gives zeros; a one-point
// list appends no segment value.
void computeCurvatureProfile(const std::vector<Point3>& points, std::vector<double>& values,
                             const Triplet& axis);

// Lofts triangles through the rows in order. refine[0] > 1 splits every row segment into
// refine[0] pieces, refine[1] > 1 inserts refine[1] - 1 interpolated rows between
// neighbours. Every row contributes its first m points, m the smallest point count; a row
// whose point m-1 repeats point 0 (within 1e-6) is closed and wraps. flip reverses the
// triangles; closeBack joins the last row to the first. The new vertices follow those already
// in mesh. Returns 0, or -1 with the mesh unchanged when no row list is given or m < 2.
int loftPolylineRows(const std::vector<Polyline>& rows, TriangleMesh& mesh, const int refine[2], bool flip,
                     bool closeBack);

// How sharply a polyline turns at each point, seen against reference (any length): values is
// cleared, then gets one value per point (computeCurvatureProfile). Callers use only the position
// of the largest value.
void bendingValues(const std::vector<Point3>& points, const Triplet& reference, std::vector<double>& values);

// Profile of a contour about the y axis. Each point (through the 3 x 4 row-major affine m12
// when given) gives angle atan2(z, x) in radians and height y. A closing copy of the first
// point is ignored. A contour winding clockwise seen from +y is reversed first, so angles
// rise along it; then, from the position of the smallest angle on, a point is kept only when
// its angle exceeds the angle of the point before it (so the smallest-angle point itself is
// never kept). Outputs (all cleared first): indices of the kept points in the possibly
// reversed order, the kept points untransformed, their angles and heights.
void angularProfileAroundY(const std::vector<Point3>& points, const double* m12, std::vector<int>& indices,
                           std::vector<Point3>& kept, std::vector<double>& angles,
                           std::vector<double>& heights);

// Angle parametrisation of a loop about the y axis. A last point within 1e-6 of the first is
// dropped; each point, through transform when given, has angle atan2(z, x) (radians) and height
// y; a loop winding clockwise seen from +y is reversed. From the first point of smallest angle
// once around, a point is taken when its angle is strictly greater than that of the point taken
// before it (the first point is always taken). Unlike angularProfileAroundY, a point after a dip
// must rise above the last point taken, not only above its neighbour. Outputs (cleared first):
// the taken points' positions in the possibly reversed order, their untransformed points,
// angles and heights.
void parametrizeLoopByAngle(const std::vector<Point3>& loop, const Transformer* transform,
                            std::vector<int>& indices, std::vector<Point3>& points,
                            std::vector<double>& angles, std::vector<double>& heights);

// For every pair (from[i], to[i]) the point of their line whose coordinate `axis` equals
// -level (from[i] itself when the pair does not change along the axis). out is cleared
// first. false when the lists differ in size.
bool cutSegmentsAtLevel(const std::vector<Point3>& from, const std::vector<Point3>& to, int axis,
                        double level, std::vector<Point3>& out);

// True when q - p and r - q point the same way: |d1 . d2 - |d1| |d2|| < 1e-6.
bool areCollinearInOrder(const Point3& p, const Point3& q, const Point3& r);

} // namespace KTV
