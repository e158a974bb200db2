#pragma once
// Clipping, contouring and smoothing of triangle meshes through VTK filters, driven by the
// mesh's first per-vertex data component (usually a signed distance, cut at 0), and tracing
// of the vertex chains where a data value is reached. VTK types are only declared here.

#include "geometry/vocabulary/Point3.h"

#include <cstdint>
#include <vector>

class vtkPolyData;

namespace KTV
{

class TriangleMesh;

// Keeps the part of mesh whose first data component is above value (below it with
// insideOut) and appends it, triangulated, to output with its interpolated data components.
// Nothing is appended when the mesh has no data component or the clip keeps nothing.
void clipMeshByScalar(const TriangleMesh& mesh, double value, TriangleMesh& output, bool insideOut);

// clipMeshByScalar, then traceValueBoundary(output, value, 0.1, ...) on the output: the cut
// as a loop of output vertex indices. Both chains are cleared first. Returns the trace's
// result (false for no cut, or when a second loop was found: its points are in secondChain).
bool clipMeshAndTraceCut(const TriangleMesh& mesh, double value, TriangleMesh& output,
                         std::vector<std::int32_t>& mainChain, std::vector<Point3>& secondChain,
                         bool insideOut);

// Iso-line of the first data component at value. Unordered: every contour point in filter
// output order, and true. Ordered (when there is a contour): points become the points along
// the longest closed loop and secondChain the points of another loop of at least three
// points; returns the loop selection's result (false for a second loop or no closed loop).
// Both vectors are cleared first.
bool contourMesh(const TriangleMesh& mesh, double value, bool ordered, std::vector<Point3>& points,
                 std::vector<Point3>& secondChain);

// Border of the region at value: edges used by a single triangle whose two ends are strictly
// within tolerance of value in some data component, chained into closed loops. The longest
// loop's vertex indices go to mainChain; when another loop of at least three vertices
// exists, its vertex positions go to secondChain and the result is false. Also false (empty
// outputs) when no loop is found. Both outputs are cleared first.
bool traceValueBoundary(const TriangleMesh& mesh, double value, double tolerance,
                        std::vector<std::int32_t>& mainChain, std::vector<Point3>& secondChain);

// Points of polyData where some one-component point-data array is within 1e-6 of value are
// marked; each polygon gives its first edge (in cell order, closing edge last) with both ends
// marked, in its own orientation. The edges are chained (closedOnly as in chainEdges) and the
// main chain's point ids and coordinates returned. false when polyData or its point data is
// missing, or as selectChains.
bool tracePolyDataValueEdges(vtkPolyData* polyData, double value, bool closedOnly,
                             std::vector<std::int32_t>& mainChain, std::vector<Point3>& mainPoints);

// Laplacian smoothing (feature-edge and boundary smoothing off); the mesh's vertices and
// triangles are replaced by the result, its data components kept. A mesh without
// triangles is left as it is.
void smoothMesh(TriangleMesh& mesh, int iterations, double relaxationFactor);

// Chains the edges first[i]-second[i] (chainEdges with closedOnly). The longest chain (the
// first of equally long ones) becomes mainChain; secondChain receives the first other chain of
// at least three vertices. true when there is no such second chain; false when there is one,
// or when no chain results. Both outputs are cleared first.
bool selectChains(const std::vector<int>& first, const std::vector<int>& second, std::vector<int>& mainChain,
                  std::vector<int>& secondChain, bool closedOnly);

} // namespace KTV
