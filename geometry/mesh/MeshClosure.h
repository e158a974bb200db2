#pragma once
// Whether a triangle soup is the closed, manifold, outward surface of a solid.

#include "geometry/vocabulary/Point3.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace KTV
{

class TriangleMesh;

// One connected set of boundary edges: a hole's rim when the mesh should be closed.
struct OpenLoop
{
    int edgeCount = 0;
    int vertexCount = 0;
    Point3 centroid;  // mean of the loop's vertices, mm
    Point3 low, high; // axis-aligned box of the loop's vertices, mm
};

// What checkClosure finds. An edge is boundary when one triangle uses it, non-manifold when three
// or more use it or two use it the same way (the neighbours' windings disagree there).
struct MeshClosure
{
    int triangles = 0;           // triangles given
    int collapsedTriangles = 0;  // two corners welded together: left out of the edge counts
    int degenerateTriangles = 0; // area below 1e-12 mm^2 (the collapsed ones included)
    int vertices = 0;            // welded vertices
    int boundaryEdges = 0;
    int nonManifoldEdges = 0;
    std::vector<OpenLoop> openLoops; // largest (most edges) first
    double signedVolume = 0.0;       // mm^3, positive when the triangles wind outward

    // No boundary and no non-manifold edge.
    bool isClosed() const { return boundaryEdges == 0 && nonManifoldEdges == 0; }
    // Closed with positive volume.
    bool isClosedSolid() const { return isClosed() && signedVolume > 0.0; }
    // A closed solid with no degenerate triangle: what a single-precision file may hold.
    bool isSoundSolid() const { return isClosedSolid() && degenerateTriangles == 0; }
    // One line: "triangles T, boundary edges B, non-manifold edges N, open loops L, volume V",
    // then the largest loop's edge count and centroid when there is one.
    std::string summary() const;
};

// Corners are three per triangle (a trailing partial triangle is ignored). Corners within
// weldTolerance (mm, per axis) of an earlier corner are taken as that corner; a tolerance of 0
// welds equal coordinates only. Throws std::invalid_argument for a negative tolerance.
MeshClosure checkClosure(const std::vector<Point3>& corners, double weldTolerance = 1e-4);
// The mesh's triangles through their vertex positions (not their indices).
MeshClosure checkClosure(const TriangleMesh& mesh, double weldTolerance = 1e-4);
// The triangles as a single-precision STL file holds them: every corner rounded to float, corners
// welded on equal coordinates only (as a reader merges them), degenerate triangles counted on the
// rounded corners. Two corners that round to one point collapse their triangle; corners 1e-12 mm
// apart stay apart and may leave the file open.
MeshClosure checkWrittenClosure(const TriangleMesh& mesh);

// Readies a solid for a single-precision file, in place, so that checkWrittenClosure finds what
// checkClosure(mesh, weldTolerance) found: every vertex moves to the position checkClosure welds its
// corners to (the first corner within weldTolerance mm per axis), rounded to float; triangles left
// with two corners at one position are dropped (checkClosure leaves them out of the edges); a
// triangle of an area below 1e-12 mm^2 with three distinct corners (one corner on the opposite
// edge) has that edge flipped with the triangle across it, so the pair covers what the neighbour
// covered, unless the flip would repeat an edge or leave a degenerate triangle; a flat triangle left
// then (a fan over points on one line, where every flip leaves another) has its shortest edge
// collapsed where that edge is at most 0.05 mm long, the surface stays manifold and no triangle turns
// over. The vertex list keeps its length. Returns the number of triangles dropped, flipped or
// collapsed. Throws std::invalid_argument for a negative tolerance.
int weldForSinglePrecision(TriangleMesh& mesh, double weldTolerance = 1e-4);

// Collapses every edge shorter than minLength (mm) in place: the vertices at its ends, wherever
// they sit in the vertex list, move to the position of one of them (a cluster of short edges to one
// position), triangles left with two corners at one position are dropped and so are pairs that then
// lie on each other with opposite windings. A reader welding corners closer than minLength then
// folds no triangle next to such an edge. The vertex list keeps its length (moved vertices stay).
// Costs one pass over the triangles when no edge is short. Returns the number of short edges.
int collapseShortEdges(TriangleMesh& mesh, double minLength);
// Turns the patch's triangles when more of the edges it shares with body (corners at equal
// positions) run the same way in both than opposite ways: a cap tessellated apart then winds
// against the side it closes. Returns whether it turned them.
bool windLike(const TriangleMesh& body, TriangleMesh& patch);

// Closes open loops of the mesh in place: each simple boundary cycle (corners welded as checkClosure
// welds them; a cycle through a vertex with two open edges out is left alone) that select accepts
// gets a fan of triangles to a new vertex at its centroid, wound against the edges it closes, so
// the neighbours' orientation carries over. A three-edge cycle gets one triangle instead. Returns the
// number of loops closed. An empty select closes every simple cycle.
int capOpenLoops(TriangleMesh& mesh, double weldTolerance = 1e-4,
                 const std::function<bool(const OpenLoop&)>& select = {});
// As capOpenLoops, for the loops inside the box [low, high] only: the triangles with no corner near
// the box are not welded or walked, so a cap costs the region around the loop, not the whole mesh.
// A loop with a vertex outside the box is left alone.
int capOpenLoopsWithin(TriangleMesh& mesh, const Point3& low, const Point3& high, double weldTolerance = 1e-4,
                       const std::function<bool(const OpenLoop&)>& select = {});

// Joins the open loops of the triangles before firstTriangle to those of the triangles from
// firstTriangle on where they face each other across a seam (every point of each within maxGap mm
// of a point of the other, the two running opposite ways round): a strip of triangles wound against
// their edges, so two patches sampled differently along a shared rim meet without a gap or
// T-junction; where the rims touch no strip triangle is added. Corners are welded as checkClosure
// welds them. Returns the number of loop pairs joined. Throws std::invalid_argument for a negative
// tolerance.
int stitchOpenLoops(TriangleMesh& mesh, int firstTriangle, double maxGap, double weldTolerance = 1e-4);
// As stitchOpenLoops, for the loops inside the box [low, high] only: the triangles with no corner
// near the box are not welded or walked, so a seam costs the region around it, not the whole mesh.
int stitchOpenLoopsWithin(TriangleMesh& mesh, int firstTriangle, const Point3& low, const Point3& high,
                          double maxGap, double weldTolerance = 1e-4);
// Reverses the winding of the triangles from firstTriangle on when they, closed by fans over their
// open loops, enclose a negative volume: an open patch such as a crown's surface then faces outward.
// Returns whether it reversed them.
bool orientOutward(TriangleMesh& mesh, int firstTriangle = 0, double weldTolerance = 1e-4);

// What dropStrayShells took away: the shells inside the largest one and the specks outside it.
struct StrayShells
{
    int inside = 0;
    int specks = 0;
    double insideVolume = 0.0; // mm^3, of the shells inside, unsigned
};
// Drops, in place, the shells of the mesh (triangles joined through corners welded as checkClosure
// welds them) that lie inside its largest shell (by the volume it encloses): a bubble in the solid,
// a void no mill can reach or a copy within it; and those outside it enclosing less than
// speckVolume mm^3. Other shells stay. The vertices stay; the triangles kept keep their order.
StrayShells dropStrayShells(TriangleMesh& mesh, double speckVolume, double weldTolerance = 1e-4);

namespace detail
{

// weldForSinglePrecision's last step on its welded triangles (position ids into positions, mm) and
// their vertex indices (a row per triangle, changed with it): collapses the shortest edge of each
// triangle of an area below 1e-12 mm^2 where that edge is at most 0.05 mm long, the surface stays
// manifold (the two ends share no neighbour but the corners opposite their edge) and no triangle
// that stays turns over; the flat triangles a collapse leaves are collapsed in turn. The triangles
// on the edge go (both lists keep their order). Returns the triangles removed.
int collapseFlatTriangles(std::vector<std::array<int, 3>>& triangles,
                          std::vector<std::array<int, 3>>& indices, const std::vector<Point3>& positions);

} // namespace detail

} // namespace KTV
