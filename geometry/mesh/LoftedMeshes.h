#pragma once
// Triangle surfaces from rings of points: a strip lofted through consecutive polylines and
// coaxial stacks of up to three circles (implant bodies, milling blanks).

#include <vector>

namespace KTV
{

class CoordinateFrame;
class Polyline;
class TriangleMesh;

// Stitches each polyline to the next with two triangles per segment, using the first n
// points of every polyline, n the smallest point count. Polyline k's point j becomes vertex
// k n + j after the vertices already in mesh. Unreversed, rows that run counter-clockwise
// about an axis and follow each other along it give outward-facing triangles; reverse flips
// them. Returns 0 (also for no polylines), or -1 with the mesh unchanged when n < 2.
int loftPolylines(const std::vector<Polyline>& polylines, TriangleMesh& mesh, bool reverse);

// Rings of diameters d1, d2, d3 (mm) centred on the frame's z axis at frame heights z1, z2,
// z3, each sampled with `samples` points, lofted in that order. Ring 1 is used when z3 and z1
// differ, ring 2 when z2 differs from both z1 and z3, ring 3 when z3 and z1 differ (1e-6).
// bottomCap closes ring 1 with a fan facing the frame's -z, topCap ring 3 facing +z. Returns
// 0 (also when no ring is used; nothing is added), or the loft's -1 (degenerate rings).
int makeCylinderStackMesh(TriangleMesh& mesh, const CoordinateFrame& frame, double d1, double z1, double d2,
                          double z2, double d3, double z3, bool bottomCap, bool topCap, int samples);

// The same stack with rings at z1, z1 + l2 and z1 + l2 + l3: ring 1 is used when l2 + l3 is
// not 0, ring 2 when l2 is not 0, ring 3 when l3 is not 0 (1e-6).
int makeCylinderStackMeshByLengths(TriangleMesh& mesh, const CoordinateFrame& frame, double d1, double z1,
                                   double d2, double l2, double d3, double l3, bool bottomCap, bool topCap,
                                   int samples);

} // namespace KTV
