/*
 * Computes unit normals in two steps: one per triangle from its edges, then one per vertex as the
 * sum of the surrounding triangle normals, weighted by the angle at that vertex. The second step
 * takes the result of the first, matched by triangle index. Sums and lengths are worked out in
 * double and stored as float. A zero normal stands for "no direction" in both results.
 */
#include "kvtmesh/MeshNormals.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kvt
{

namespace
{

// The vectors need not be unit length, as both arguments scale by |a||b|. A zero vector gives
// atan2(0, 0) = 0, hence no weight.
double AngleBetween(const Eigen::Vector3d& i_a, const Eigen::Vector3d& i_b)
{
    // atan2 of |a x b| and a.b stays accurate for angles near 0 and pi.
    return std::atan2(i_a.cross(i_b).norm(), i_a.dot(i_b));
}

} // namespace

MeshDenseLayer<Eigen::Matrix<float, 3, 1>> CalculateTriangleNormals(const SimplexMesh<2, 3, float>& i_mesh)
{
    const auto& vertices = i_mesh.GetVertices();
    const auto& triangles = i_mesh.GetTriangles();
    MeshDenseLayer<Eigen::Matrix<float, 3, 1>>::Storage normals;
    normals.reserve(triangles.size());
    for (const auto& triangle : triangles)
    {
        const Eigen::Vector3d v0 = vertices[triangle[0]].cast<double>();
        const Eigen::Vector3d v1 = vertices[triangle[1]].cast<double>();
        const Eigen::Vector3d v2 = vertices[triangle[2]].cast<double>();
        // The corner order sets the side: (0,0,0), (1,0,0), (0,1,0) gives +z, and swapping two
        // corners gives -z.
        Eigen::Vector3d normal = (v1 - v0).cross(v2 - v0);
        const double length = normal.norm();
        // A triangle without area keeps a zero normal; dividing by its length would give NaN.
        normal = length > 0.0 ? Eigen::Vector3d(normal / length) : Eigen::Vector3d::Zero();
        normals.push_back(normal.cast<float>());
    }
    return MeshDenseLayer<Eigen::Matrix<float, 3, 1>>(std::move(normals));
}

MeshDenseLayer<Eigen::Matrix<float, 3, 1>>
CalculateAngleWeightedNormals(const SimplexMesh<2, 3, float>& i_mesh,
                              const MeshDenseLayer<Eigen::Matrix<float, 3, 1>>& i_triangle_normals)
{
    const auto& vertices = i_mesh.GetVertices();
    const auto& triangles = i_mesh.GetTriangles();
    if (i_triangle_normals.size() != triangles.size())
    {
        throw std::invalid_argument("i_triangle_normals must hold one normal per triangle of i_mesh.");
    }
    std::vector<Eigen::Vector3d> sums(vertices.size(), Eigen::Vector3d::Zero());
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        const auto& triangle = triangles[t];
        const Eigen::Vector3d normal = i_triangle_normals[t].cast<double>();
        if (normal.squaredNorm() == 0.0)
        {
            continue;
        }
        for (unsigned corner = 0; corner < 3; ++corner)
        {
            const Eigen::Vector3d p = vertices[triangle[corner]].cast<double>();
            const Eigen::Vector3d next = vertices[triangle[(corner + 1) % 3]].cast<double>();
            const Eigen::Vector3d previous = vertices[triangle[(corner + 2) % 3]].cast<double>();
            // Weighting by angle makes the result independent of how a flat face is cut. At a cube
            // corner, a face split through that corner adds pi/4 twice, the same as pi/2 from an
            // unsplit one.
            sums[triangle[corner]] += AngleBetween(next - p, previous - p) * normal;
        }
    }
    MeshDenseLayer<Eigen::Matrix<float, 3, 1>>::Storage normals;
    normals.reserve(sums.size());
    for (const auto& sum : sums)
    {
        // The sum is zero for a vertex that no triangle uses, or where opposite normals cancel
        // out; it then stays zero.
        const double length = sum.norm();
        normals.push_back(length > 0.0 ? Eigen::Vector3f((sum / length).cast<float>())
                                       : Eigen::Vector3f::Zero());
    }
    return MeshDenseLayer<Eigen::Matrix<float, 3, 1>>(std::move(normals));
}

} // namespace kvt
