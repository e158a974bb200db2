#pragma once
// Booleans and plane cuts of closed triangle solids, exact where the surfaces cross.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <string>
#include <vector>

namespace KTV
{

class TriangleMesh;

// Each input solid is a triangle mesh whose corners at equal positions are taken as one vertex; it
// must be non-empty, 2-manifold, closed, free of self-intersections and wound outward around a
// volume. The result is the closed, 2-manifold, outward surface of the solid asked for, its
// crossings computed with exact predicates (CGAL's corefinement), its new corners rounded to double.
// On failure out is left empty and why (when given) says which input broke which condition, or
// that the boolean itself failed.

// out := the solid a together with the solid b, one surface where they overlap or touch face to face.
// Disjoint solids give both shells. Its triangles come in a canonical order (by their corners), so
// equal inputs give equal output whatever order the boolean left them in.
bool uniteSolids(const TriangleMesh& a, const TriangleMesh& b, TriangleMesh& out, std::string* why = nullptr);
// out := the solid a less the solid b. Disjoint solids give a itself.
bool subtractSolid(const TriangleMesh& a, const TriangleMesh& b, TriangleMesh& out,
                   std::string* why = nullptr);
// out := the part of the solid on the side of the plane (through origin) that normal points to,
// closed by a cap in the plane (exactly in it for a normal along a coordinate axis, else to the
// rounding of a double). A solid wholly on that side comes back whole, one wholly on the other side
// as an empty mesh (a success).
bool clipSolid(const TriangleMesh& solid, const Point3& origin, const Vector3& normal, TriangleMesh& out,
               std::string* why = nullptr);

// out := the convex hull of the points, closed and wound outward, its triangles in the canonical
// order of uniteSolids; fails (out empty) for points that span no volume (fewer than four, or all in
// one plane) or that are not all finite numbers.
bool convexHullSolid(const std::vector<Point3>& points, TriangleMesh& out, std::string* why = nullptr);

} // namespace KTV
