#pragma once
// Arch frame, frame-to-frame transform, close-points file and point text files.

#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <string>
#include <vector>

namespace KTV
{

class FeatureArch;
class PointVector;

// Frame of an arch: origin at the centroid of its vertices, x along the arch (from its start
// towards its end), z up out of the occlusal plane (towards +z), y towards the inside of the
// arch when the arch has a reference point. Each flip it makes is reported on standard output
// ("FLIP1 in arch2upperPlane", "ROTATE in arch2upperPlane", "FLIP2 in arch2upperPlane").
CoordinateFrame& arch2upperPlane(CoordinateFrame& frame, const FeatureArch& arch);
// out = T(origin of q) * R * T(-origin of p), R(i, j) = axis i of p . axis j of q.
void buildFrameTransform(XForm& out, const CoordinateFrame& p, const CoordinateFrame& q);
// Upper-cast vertex indices of models/N/N-va.txt: each number s gives s ... s+9; out becomes
// the first index, then the sorted distinct indices. Numbers without an unsigned form that
// leaves room for ten indices are skipped. False (logged, out untouched) when the file
// cannot be opened or holds no number.
bool loadUpperClosePoints(int caseNumber, std::vector<int>& out);
// Dotted axes as a point file: z to 0.3 size, x and y interleaved to 0.2 size, step 0.03 size.
void writeFrameAxes(const std::string& path, const Point3& origin, const Vector3& x, const Vector3& y,
                    const Vector3& z, double size);
void writeFrameAxes(const std::string& path, const CoordinateFrame& frame, double size);
// One "x y z" line per point with three decimals; a file that cannot be written is skipped.
void writePointFile(const std::string& path, const Point3& point);
void writePointFile(const std::string& path, const std::vector<Point3>& points);
void writePointFile(const std::string& path, const PointVector& points);
// Something exists at path (file, folder or other).
bool pathExists(const std::string& path);
// min and max of (p - origin) . direction over the points; an empty list leaves +-3.4e38.
void getProjectionRange(const std::vector<Point3>& points, const Point3& origin, const Vector3& direction,
                        double& min, double& max);

} // namespace KTV
