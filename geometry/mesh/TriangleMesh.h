#pragma once
// Indexed triangle surface with optional per-vertex data components.

#include "geometry/vocabulary/Point3.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace KTV
{

struct BoundingBox;
class Line;
class Logger;
class PointMatrix;
struct Transformer;

// A vertex list (owned, or borrowed from another owner through shareVertices), an index list
// with three entries per triangle and any number of per-vertex double components (distance
// or thickness maps). Produced by the tessellators, grid samplers and VTK bridges; the octree
// is built from it. Accessors do not check bounds. Logs to "morvane.math.trianglemesh".
class TriangleMesh
{
public:
    TriangleMesh();
    // Copies vertices and indices only; data components and switches are not copied.
    TriangleMesh(const TriangleMesh& other);
    virtual ~TriangleMesh();

    // A borrowed vertex list is dropped first (switches reset); then vertices and indices are
    // copied. Data components stay. Returns a copy.
    TriangleMesh operator=(const TriangleMesh& other);
    // New empty owned lists and default switches; a borrowed list is released, not freed.
    // Data components stay.
    void clear();

    void addVertex(const Point3& p);
    Point3 getVertex(int i) const { return (*m_vertices)[static_cast<std::size_t>(i)]; }
    void setVertex(int i, const Point3& p) { (*m_vertices)[static_cast<std::size_t>(i)] = p; }
    void getVertices(std::vector<Point3>& out) const { out = *m_vertices; }
    // Copies list into the vertex list (into the borrowed list when sharing).
    void setVertices(const std::vector<Point3>& list) { *m_vertices = list; }
    // Uses list as the vertex list without owning it; the caller keeps it alive. Null is ignored.
    void shareVertices(std::vector<Point3>* list);
    bool hasSharedVertices() const { return m_verticesBorrowed; }
    const std::vector<Point3>& vertexList() const { return *m_vertices; }
    std::vector<Point3>& vertexList() { return *m_vertices; }
    const std::vector<int>& indexList() const { return m_indices; }
    // Bytes of the lists this mesh owns (capacities); a borrowed vertex list is its owner's.
    std::size_t byteSize() const;
    int getNumberOfVertices() const { return static_cast<int>(m_vertices->size()); }
    int getNumberOfTriangles() const { return static_cast<int>(m_indices.size() / 3); }

    // Appends the triangle unless a switch rejects it (see the public switches below).
    void addTriangle(int a, int b, int c);
    void getTriangle(int i, int& a, int& b, int& c) const;
    void setTriangle(int i, int a, int b, int c);

    // Appends other's vertices and its triangles shifted by the old vertex count (no switch applies).
    void append(const TriangleMesh& other);
    // Drops a borrowed vertex list (its content is not kept), then append(other).
    void merge(const TriangleMesh& other);
    // Appends other's vertices and adds its shifted triangles through addTriangle.
    void addMesh(const TriangleMesh& other);

    // Maps every vertex in place through the first three rows of t.
    void transform(const Transformer& t);
    // Axis-aligned box of the vertices; radius (when given) of the smallest cylinder about
    // coordinate axis `axis` through the origin holding them; extent (when given) along that
    // axis. 0, or -1 for a mesh without vertices (box then (1e6, 1e6, 1e6, -1e6, -1e6, -1e6)).
    int getBounds(BoundingBox& box, double* radius, double* extent, int axis) const;
    // Every triangle tested against the segment origin .. origin + direction of line; hits
    // are the intersection points in triangle order. Returns their count.
    int intersect(const Line& line, std::vector<Point3>& hits) const;
    // Entry and exit points of the line's segment through the mesh: 0, or -1 without a hit
    // (first and last unchanged).
    int intersectExtremes(const Line& line, Point3& first, Point3& last) const;

    // Per-vertex data. Invalid component or index numbers log a warning and change nothing.
    void addVertexData(const std::vector<double>& values);
    void addVertexData();
    void addVertexDataValue(int comp, double value);
    void getVertexData(int comp, std::vector<double>& out) const;
    double getVertexDataValue(int comp, int index) const;
    // Component 0 of a mesh without components is added; other unknown components warn.
    void setVertexData(int comp, const std::vector<double>& values);
    int getNumberOfVertexData() const { return static_cast<int>(m_data.size()); }
    // Drops every data component.
    void clearVertexData() { m_data.clear(); }

    // Switches, all off by default (no caller changes them): with checkOrientation a
    // degenerate triangle is dropped silently and one whose normal has y > 0 is dropped with
    // an error; with checkSize an edge longer than maxEdgeLength logs a warning (the triangle
    // stays); with acceptTriangles false addTriangle does nothing.
    bool checkSize;
    double maxEdgeLength;
    bool checkOrientation;
    bool acceptTriangles;

private:
    void resetToOwned();

    std::shared_ptr<Logger> m_logger;
    std::unique_ptr<std::vector<Point3>> m_ownedVertices;
    std::vector<Point3>* m_vertices;
    bool m_verticesBorrowed;
    std::vector<int> m_indices;
    std::vector<std::vector<double>> m_data;
};

// For axis 0, 1 or 2 the larger absolute value of the mesh's minimum and maximum on that
// axis; 0 for any other axis.
double getAbsExtent(TriangleMesh& mesh, int axis);

// Appends the grid's points row by row and two triangles per cell; closeRows joins the last
// row back to the first. Returns 0.
int gridToTriangleMesh(const PointMatrix& grid, TriangleMesh& mesh, bool closeRows);
// Each grid triangulated on its own and appended. 0, or -1 when a grid failed.
int gridsToTriangleMesh(const std::vector<PointMatrix>& grids, TriangleMesh& mesh);

} // namespace KTV
