#pragma once
// Triangulation of a monotone opening of a mesh with inner edges cut to a requested length.

#include <vector>

namespace KTV
{

class TriangleMesh;
struct Transformer;

// The opening is an index polygon: vertex indices into the mesh in contour order, monotone
// along the sweep axis (0 x, 1 y, 2 z). A transform, when given, maps vertices (its first
// three rows) before their coordinates are compared; stored vertices never change. Messages go
// to "morvane.math.polygon".

// Coarse sweep, then every inner diagonal cut into pieces of about maxEdgeLength, then the
// strips between consecutive cut diagonals zipped along zipAxis. New vertices and the final
// triangles go to out (or mesh when out is null), whose numbering must agree with mesh;
// newVertices (may be null) receives the indices of the added vertices. A cut point within
// 2.5e-4 (in the plane of the two axes) of a polygon vertex or of an earlier cut point is left
// out, so a reader welding corners 1e-4 apart joins none. False on failure; what was added
// before stays.
bool tesselateMonothonePolygonSubdivide(TriangleMesh& mesh, const std::vector<int>& polygon, int sweepAxis,
                                        int zipAxis, double maxEdgeLength, std::vector<int>* newVertices,
                                        const Transformer* transform, TriangleMesh* out);

// Sweep triangulation of the index polygon into mesh (winding of the polygon). False for
// fewer than three entries or when a step retires no vertex (not monotone along axis).
bool sweepTriangulate(TriangleMesh& mesh, const std::vector<int>& polygon, int axis,
                      const Transformer* transform);

// Appends the k - 1 inner points of the segment from vertex i to vertex j cut into
// k = round-half-down(|ij| / maxEdgeLength) pieces. Returns the number added.
int subdivideEdge(TriangleMesh& mesh, int i, int j, double maxEdgeLength);

// Triangulates the strip between two vertex chains that share an end vertex, advancing along
// axis. False (nothing added) when they share no end vertex.
bool zipChains(const std::vector<int>& a, const std::vector<int>& b, int axis, TriangleMesh& mesh,
               const Transformer* transform);

// False when the polygon positions of vertices i and j are neighbours (position[v] is the
// polygon position of vertex v) or when {i, j} are the two ends of chain; true otherwise.
bool isInnerDiagonal(int i, int j, int n, const int* position, const std::vector<int>& chain);

} // namespace KTV
