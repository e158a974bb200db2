/*
 * Computes the union, difference, plane cut and convex hull of triangle solids with CGAL. Input
 * solids go through toSurfaceMesh, which welds their corners and turns down what is not a closed,
 * outward wound solid; the operation then runs on these copies, and toTriangleMesh brings the
 * result back as an indexed mesh. The union and the hull also pass through canonicalOrder. Each
 * operation empties out first, so out must not be one of its inputs. A failure returns false and
 * puts the reason into why when why is not null.
 */
#include "geometry/mesh/SolidBooleans.h"

#include "geometry/mesh/TriangleMesh.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/bbox.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/boost/graph/helpers.h>
#include <CGAL/convex_hull_3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <exception>
#include <map>
#include <vector>

namespace KTV
{

namespace
{

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

bool failed(std::string* why, const std::string& reason)
{
    if (why)
        *why = reason;
    return false;
}

// The mesh's corners welded at equal positions and its triangles as faces, when it is a solid the
// booleans take; else why not (naming the input).
bool toSurfaceMesh(const TriangleMesh& in, const std::string& name, Mesh& out, std::string& why)
{
    const std::vector<Point3>& vertices = in.vertexList();
    std::vector<Kernel::Point_3> points;
    std::vector<std::size_t> welded(vertices.size());
    std::map<std::array<double, 3>, std::size_t> positions;
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const Point3& p = vertices[i];
        // Must come before the map: a NaN compares false with everything, which breaks the
        // ordering the map relies on.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        {
            why = name + " has a corner that is not a number";
            return false;
        }
        // Welding takes equal coordinates, with no tolerance. The count of points so far is
        // offered as the index and is kept when the position is new: corners P, Q, P get 0, 1, 0.
        const auto [at, added] = positions.emplace(std::array<double, 3>{p.x, p.y, p.z}, points.size());
        if (added)
            points.emplace_back(p.x, p.y, p.z);
        welded[i] = at->second;
    }
    const std::vector<int>& indices = in.indexList();
    std::vector<std::array<std::size_t, 3>> triangles;
    triangles.reserve(indices.size() / 3);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        std::array<std::size_t, 3> triangle{};
        for (std::size_t k = 0; k < 3; ++k)
        {
            const int v = indices[t + k];
            if (v < 0 || static_cast<std::size_t>(v) >= vertices.size())
            {
                why = name + " has a corner index out of range";
                return false;
            }
            triangle[k] = welded[static_cast<std::size_t>(v)];
        }
        triangles.push_back(triangle);
    }
    if (triangles.empty())
    {
        why = name + " is empty";
        return false;
    }
    // polygon_soup_to_polygon_mesh takes this check for granted. It also turns down a triangle
    // that welding has left with the same corner twice.
    if (!PMP::is_polygon_soup_a_polygon_mesh(triangles))
    {
        why = name + " is not a consistently wound 2-manifold";
        return false;
    }
    PMP::polygon_soup_to_polygon_mesh(points, triangles, out);
    // The orientation tests further down need a closed mesh, so this one has to come before them.
    if (!CGAL::is_closed(out))
    {
        why = name + " is open";
        return false;
    }
    if (PMP::does_self_intersect(out))
    {
        why = name + " intersects itself";
        return false;
    }
    // CGAL takes outer shells wound inward for a volume reaching to infinity: all outer shells wind
    // alike, so the one through the extreme vertex tells.
    if (!PMP::does_bound_a_volume(out) || !PMP::is_outward_oriented(out))
    {
        why = name + " does not wind outward around a volume";
        return false;
    }
    return true;
}

// The closed result into out, its vertices in the mesh's order.
bool toTriangleMesh(Mesh& mesh, TriangleMesh& out, std::string* why)
{
    // A mesh with no faces counts as closed, so an empty result gives an empty out and true.
    if (!CGAL::is_closed(mesh))
        return failed(why, "the result is open");
    // Drops elements marked as removed and closes the gaps in the numbering. The indices v.idx()
    // below then match the order in which the vertices are added, given that out starts empty.
    mesh.collect_garbage();
    for (Mesh::Vertex_index v : mesh.vertices())
    {
        const Kernel::Point_3& p = mesh.point(v);
        out.addVertex(Point3(p.x(), p.y(), p.z()));
    }
    for (Mesh::Face_index f : mesh.faces())
    {
        int corners[3];
        int n = 0;
        for (Mesh::Vertex_index v : CGAL::vertices_around_face(mesh.halfedge(f), mesh))
        {
            // Stops before corners overflows; the degree test then refuses the face. A quad fills
            // three corners and fails with degree 4.
            if (n == 3)
                break;
            corners[n++] = static_cast<int>(v.idx());
        }
        if (n != 3 || mesh.degree(f) != 3)
        {
            out.clear();
            return failed(why, "the result has a face that is no triangle");
        }
        out.addTriangle(corners[0], corners[1], corners[2]);
    }
    return true;
}

// The mesh's triangles in a canonical order: each rotated (its winding kept) to start at its least
// corner, the triangles sorted by their corners, the vertices in order of first use. The boolean's
// and the hull's output order need not repeat from run to run; equal solids then give equal files.
void canonicalOrder(TriangleMesh& mesh)
{
    using Corner = std::array<double, 3>;
    std::vector<std::array<Corner, 3>> faces;
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        std::array<Corner, 3> face;
        for (int k = 0; k < 3; ++k)
        {
            const Point3 p = mesh.getVertex(v[k]);
            face[static_cast<std::size_t>(k)] = {p.x, p.y, p.z};
        }
        // Turning the three corners round keeps the winding, where swapping two would flip it:
        // faces P Q R and Q R P become the same entry.
        std::rotate(face.begin(), std::min_element(face.begin(), face.end()), face.end());
        faces.push_back(face);
    }
    std::sort(faces.begin(), faces.end());
    TriangleMesh ordered;
    std::map<Corner, int> index;
    for (const auto& face : faces)
    {
        int v[3];
        for (int k = 0; k < 3; ++k)
        {
            const Corner& c = face[static_cast<std::size_t>(k)];
            const auto [at, added] = index.emplace(c, ordered.getNumberOfVertices());
            if (added)
                ordered.addVertex(Point3(c[0], c[1], c[2]));
            v[k] = at->second;
        }
        ordered.addTriangle(v[0], v[1], v[2]);
    }
    mesh = ordered;
}

// The boolean operation of two solids, corefined; what names the result in the reasons of a failure.
template <class Operation>
bool corefined(const TriangleMesh& a, const std::string& aName, const TriangleMesh& b,
               const std::string& bName, const std::string& what, Operation operation, TriangleMesh& out,
               std::string* why)
{
    out.clear();
    // Corefinement cuts the triangles of both operands along their intersection, so it gets copies
    // of its own and a and b stay as they are.
    Mesh first;
    Mesh second;
    std::string reason;
    if (!toSurfaceMesh(a, aName, first, reason) || !toSurfaceMesh(b, bName, second, reason))
        return failed(why, reason);
    Mesh result;
    try
    {
        if (!operation(first, second, result))
            return failed(why, "the " + what + " would not be 2-manifold");
    }
    catch (const std::exception& e)
    {
        return failed(why, "the " + what + " failed: " + e.what());
    }
    return toTriangleMesh(result, out, why);
}

} // namespace

bool uniteSolids(const TriangleMesh& a, const TriangleMesh& b, TriangleMesh& out, std::string* why)
{
    if (!corefined(
            a, "the first solid", b, "the second solid", "union",
            [](Mesh& first, Mesh& second, Mesh& result)
            { return PMP::corefine_and_compute_union(first, second, result); },
            out, why))
        return false;
    canonicalOrder(out);
    return true;
}

bool convexHullSolid(const std::vector<Point3>& points, TriangleMesh& out, std::string* why)
{
    out.clear();
    std::vector<Kernel::Point_3> corners;
    for (const Point3& p : points)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return failed(why, "a point is not a number");
        corners.emplace_back(p.x, p.y, p.z);
    }
    // Repeated points count here: four equal ones pass this test and are turned down further on.
    if (corners.size() < 4)
        return failed(why, "fewer than four points span no volume");
    Mesh hull;
    try
    {
        CGAL::convex_hull_3(corners.begin(), corners.end(), hull);
    }
    catch (const std::exception& e)
    {
        return failed(why, std::string("the hull failed: ") + e.what());
    }
    // A hull of points in one plane comes back as a flat polygon (or less), no closed triangle surface.
    if (hull.number_of_faces() < 4 || !CGAL::is_closed(hull) || !CGAL::is_triangle_mesh(hull))
        return failed(why, "the points span no volume");
    if (!toTriangleMesh(hull, out, why))
        return false;
    canonicalOrder(out);
    return true;
}

bool subtractSolid(const TriangleMesh& a, const TriangleMesh& b, TriangleMesh& out, std::string* why)
{
    return corefined(
        a, "the solid", b, "the solid taken away", "difference",
        [](Mesh& first, Mesh& second, Mesh& result)
        { return PMP::corefine_and_compute_difference(first, second, result); },
        out, why);
}

bool clipSolid(const TriangleMesh& solid, const Point3& origin, const Vector3& normal, TriangleMesh& out,
               std::string* why)
{
    out.clear();
    const double length = normal.length();
    // Written as a negation so that a NaN length fails too, along with a zero normal. An
    // overflowing length is infinite and also refused.
    if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
        !std::isfinite(origin.z))
        return failed(why, "the cutting plane is no plane");
    Mesh mesh;
    std::string reason;
    if (!toSurfaceMesh(solid, "the solid", mesh, reason))
        return failed(why, reason);
    // The kept half-space as a box reaching past the solid, one face in the plane: (u, v, n) is a
    // right-handed frame, and along a coordinate axis the face's corners lie in the plane exactly.
    const Vector3 n(normal.x / length, normal.y / length, normal.z / length);
    // Picks the axis in which n has its smallest part, at most 0.577 in size, so taking the part
    // along n off this axis cannot leave it near zero. Ties go to the lower axis: n = (0, 0, 1)
    // gives axis 0, u = (1, 0, 0) and v = (0, 1, 0).
    const int least = std::fabs(n.x) <= std::fabs(n.y) && std::fabs(n.x) <= std::fabs(n.z) ? 0
                      : std::fabs(n.y) <= std::fabs(n.z)                                   ? 1
                                                                                           : 2;
    Vector3 u(least == 0 ? 1.0 : 0.0, least == 1 ? 1.0 : 0.0, least == 2 ? 1.0 : 0.0);
    const double along = u.dot(n);
    if (along != 0.0)
        u = Vector3(u.x - along * n.x, u.y - along * n.y, u.z - along * n.z).getNormalized();
    const Vector3 v = n.cross(u);
    const CGAL::Bbox_3 bounds = PMP::bbox(mesh);
    const Vector3 centre((bounds.xmin() + bounds.xmax()) / 2.0 - origin.x,
                         (bounds.ymin() + bounds.ymax()) / 2.0 - origin.y,
                         (bounds.zmin() + bounds.zmax()) / 2.0 - origin.z);
    // Long enough for any origin: no point of the solid is farther than half the diagonal from the
    // centre, so the box passes it on the five sides off the plane. A unit cube cut through its
    // centre gives 0 + 1.732 + 1 = 2.732.
    const double reach =
        centre.length() +
        Vector3(bounds.xmax() - bounds.xmin(), bounds.ymax() - bounds.ymin(), bounds.zmax() - bounds.zmin())
            .length() +
        1.0;
    // The plane's origin may lie far off to the side, so the box is centred on the solid's middle
    // projected into the plane.
    const double cu = centre.dot(u);
    const double cv = centre.dot(v);
    TriangleMesh halfSpace;
    // The bits of i pick the corner: 1 for the side along u, 2 for the side along v, 4 for the far
    // end. Corners 0 to 3 lie in the plane, and 5 is at +u, -v, far. The box rises from the plane
    // along n, so the part on the normal's side is kept.
    for (int i = 0; i < 8; ++i)
    {
        const double a = cu + (i & 1 ? reach : -reach);
        const double b = cv + (i & 2 ? reach : -reach);
        const double h = i & 4 ? reach : 0.0;
        halfSpace.addVertex(Point3(origin.x + a * u.x + b * v.x + h * n.x,
                                   origin.y + a * u.y + b * v.y + h * n.y,
                                   origin.z + a * u.z + b * v.z + h * n.z));
    }
    // Wound outward, as toSurfaceMesh demands: 0 2 3 runs along v and then u, which faces -n, away
    // from the box.
    const int faces[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                              {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    for (const auto& f : faces)
        halfSpace.addTriangle(f[0], f[1], f[2]);
    Mesh clipper;
    if (!toSurfaceMesh(halfSpace, "the cutting box", clipper, reason))
        return failed(why, reason);
    Mesh kept;
    try
    {
        // Intersecting two volumes, rather than trimming the surface, also gives the cut its cap
        // in the plane, so the result stays closed.
        if (!PMP::corefine_and_compute_intersection(mesh, clipper, kept))
            return failed(why, "the cut would not be 2-manifold");
    }
    catch (const std::exception& e)
    {
        return failed(why, std::string("the cut failed: ") + e.what());
    }
    return toTriangleMesh(kept, out, why);
}

} // namespace KTV
