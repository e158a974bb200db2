/*
 * Turns a VTK surface into a TriangleMesh and flattens it into coordinate, index and per-triangle
 * normal arrays, whose ownership passes to appendArrays.
 */
#include "geometry/octree/Octree.h"

#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"

#include <cmath>

namespace KTV
{

void Octree::appendPolyData(vtkPolyData* polyData)
{
    TriangleMesh mesh;
    polyDataToTriangleMesh(polyData, mesh);
    const std::vector<Point3>& vertices = mesh.vertexList();
    const std::vector<int>& indices = mesh.indexList();
    const std::size_t pointCount = vertices.size();
    const std::size_t triangleCount = indices.size() / 3;
    // Points without triangles still go on, with a triangle count of 0.
    if (pointCount == 0)
        return;
    std::unique_ptr<double[]> points(new double[3 * pointCount]);
    for (std::size_t i = 0; i < pointCount; ++i)
    {
        points[3 * i] = vertices[i].x;
        points[3 * i + 1] = vertices[i].y;
        points[3 * i + 2] = vertices[i].z;
    }
    // The spare element keeps the allocation non-empty when there are no triangles; triangleCount
    // does not include it.
    std::unique_ptr<std::int32_t[]> triangles(new std::int32_t[3 * triangleCount + 1]);
    std::unique_ptr<double[]> normals(new double[3 * triangleCount + 1]);
    for (std::size_t t = 0; t < triangleCount; ++t)
    {
        for (int k = 0; k < 3; ++k)
            triangles[3 * t + k] = indices[3 * t + k];
        const Point3& p0 = vertices[std::size_t(indices[3 * t])];
        const Point3& p1 = vertices[std::size_t(indices[3 * t + 1])];
        const Point3& p2 = vertices[std::size_t(indices[3 * t + 2])];
        // Both edges run backwards, so their signs cancel and the normal follows the winding:
        // (0,0,0), (2,0,0), (0,3,0) gives (0,0,6), normalised to +z.
        const Vector3 n = cross(p0 - p1, p1 - p2).getNormalized();
        normals[3 * t] = n.x;
        normals[3 * t + 1] = n.y;
        normals[3 * t + 2] = n.z;
    }
    appendArrays(std::move(points), static_cast<std::int32_t>(pointCount), std::move(triangles),
                 std::move(normals), static_cast<std::int32_t>(triangleCount));
}

} // namespace KTV
