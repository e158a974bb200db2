/*
 * Turns a planar profile into a triangle mesh by sweeping it around an axis. The path is first
 * reduced to distinct points, each of which becomes a ring of vertices or a single pole, already
 * placed by the transform. Each profile edge then joins two neighbouring rings with triangles. For
 * a closed profile the signed volume of the finished mesh decides whether all windings are
 * flipped.
 */
#include "kvtmesh/SurfaceOfRevolutionMesh.h"

#include <cmath>

#include <Eigen/Geometry>
#include <stdexcept>
#include <vector>

namespace kvt
{

namespace
{

// The generatrix points in path order, each once: repeated neighbours and, for a closed path, the
// closing repeat of the first point are dropped.
std::vector<Eigen::Vector2f> DistinctPathPoints(const SurfaceOfRevolution<float>::Generatrix& i_generatrix,
                                                bool i_closed)
{
    std::vector<Eigen::Vector2f> points;
    const auto& vertices = i_generatrix.GetVertices();
    for (const unsigned int index : i_generatrix.GetPath())
    {
        const Eigen::Vector2f& point = vertices[index];
        if (points.empty() || point != points.back())
        {
            points.push_back(point);
        }
    }
    // A closed path A B C A leaves A at both ends. Dropping the last one avoids a zero-length
    // edge, since the edge loop makes C to A itself by wrapping around.
    while (i_closed && points.size() > 1 && points.front() == points.back())
    {
        points.pop_back();
    }
    return points;
}

// Adds the signed tetrahedra spanned by the origin and each triangle. For a closed mesh the choice
// of origin cancels out, and the sum is positive when the triangles run counter-clockwise seen
// from outside.
double SignedVolume(const SimplexMesh<2, 3, float>& i_mesh)
{
    double volume = 0.0;
    const auto& vertices = i_mesh.GetVertices();
    for (const auto& triangle : i_mesh.GetTriangles())
    {
        const Eigen::Vector3d a = vertices[triangle[0]].cast<double>();
        const Eigen::Vector3d b = vertices[triangle[1]].cast<double>();
        const Eigen::Vector3d c = vertices[triangle[2]].cast<double>();
        volume += a.dot(b.cross(c)) / 6.0;
    }
    return volume;
}

} // namespace

SimplexMesh<2, 3, float> CreateSurfaceOfRevolutionMesh(const SurfaceOfRevolution<float>& i_surface,
                                                       unsigned int i_segments)
{
    if (i_segments < 3)
    {
        throw std::invalid_argument("CreateSurfaceOfRevolutionMesh: i_segments must be at least 3");
    }
    const bool closed = i_surface.GetGeneratrix().IsClosed();
    const std::vector<Eigen::Vector2f> points = DistinctPathPoints(i_surface.GetGeneratrix(), closed);
    SimplexMesh<2, 3, float> mesh;
    if (points.size() < 2)
    {
        return mesh;
    }

    const AffineTransform<double>& transform = i_surface.GetTransform();
    // First vertex of each point's ring (or its pole) in the mesh.
    std::vector<unsigned int> first(points.size());
    std::vector<bool> onAxis(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const double radius = points[i].x();
        const double axial = points[i].y();
        // The comparison is exact: a tiny positive radius still gets a full ring.
        onAxis[i] = radius == 0.0;
        first[i] = static_cast<unsigned int>(mesh.GetNumberOfVertices());
        const unsigned int count = onAxis[i] ? 1u : i_segments;
        for (unsigned int k = 0; k < count; ++k)
        {
            const double angle = 2.0 * M_PI * k / i_segments;
            const Eigen::Vector3d local(radius * std::cos(angle), axial, radius * std::sin(angle));
            mesh.AddVertex(transform.TransformPoint(local).cast<float>());
        }
    }

    // Three points give three edges when closed, the last from point 2 to point 0, but only two
    // when open.
    const std::size_t edges = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < edges; ++i)
    {
        const std::size_t j = (i + 1) % points.size();
        if (onAxis[i] && onAxis[j])
        {
            continue;
        }
        for (unsigned int k = 0; k < i_segments; ++k)
        {
            const unsigned int next = (k + 1) % i_segments;
            const unsigned int a0 = first[i] + (onAxis[i] ? 0u : k);
            const unsigned int a1 = first[i] + (onAxis[i] ? 0u : next);
            const unsigned int b0 = first[j] + (onAxis[j] ? 0u : k);
            const unsigned int b1 = first[j] + (onAxis[j] ? 0u : next);
            // The quad a0, b0, b1, a1 is split along a0 to b1. At a pole its two vertices on that
            // side coincide, so the triangle that would use both is left out and one remains per
            // segment.
            if (!onAxis[j])
            {
                mesh.AddTriangle(a0, b0, b1);
            }
            if (!onAxis[i])
            {
                mesh.AddTriangle(a0, b1, a1);
            }
        }
    }

    // The volume is taken after the transform, so a mirroring transform is corrected too. An open
    // surface encloses no volume to judge by.
    if (closed && SignedVolume(mesh) < 0.0)
    {
        for (auto& triangle : mesh.GetTriangles())
        {
            std::swap(triangle[1], triangle[2]);
        }
    }
    return mesh;
}

} // namespace kvt
