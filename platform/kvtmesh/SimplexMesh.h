#pragma once

#include <utility>

#include <Eigen/Core>

#include "kvtmesh/MeshDenseLayer.h"
#include "kvtmesh/SubsimplexLayer.h"

namespace kvt
{

template <unsigned D, unsigned N, typename Scalar> class SimplexMesh;

/// A triangle mesh in space: a vertex layer of positions, then a triangle layer of three vertex indices
/// per triangle in stored order. Callers share it through std::shared_ptr and do not change it while
/// fields or octrees built from it exist.
template <typename Scalar> class SimplexMesh<2, 3, Scalar>
{
public:
    using Vertex = Eigen::Matrix<Scalar, 3, 1>;
    using Triangle = SubsimplexLayer<2, 0, unsigned int>;
    using VertexLayer = MeshDenseLayer<Vertex>;
    using TriangleLayer = MeshDenseLayer<Triangle>;

    SimplexMesh() = default;
    SimplexMesh(VertexLayer i_vertices, TriangleLayer i_triangles)
        : m_vertices(std::move(i_vertices)), m_triangles(std::move(i_triangles))
    {
    }
    SimplexMesh(const SimplexMesh&) = default;
    SimplexMesh& operator=(const SimplexMesh&) = default;
    /// Moving leaves the source empty.
    SimplexMesh(SimplexMesh&&) noexcept = default;
    SimplexMesh& operator=(SimplexMesh&&) noexcept = default;

    const VertexLayer& GetVertices() const { return m_vertices; }
    VertexLayer& GetVertices() { return m_vertices; }
    const TriangleLayer& GetTriangles() const { return m_triangles; }
    TriangleLayer& GetTriangles() { return m_triangles; }

    std::size_t GetNumberOfVertices() const { return m_vertices.size(); }
    std::size_t GetNumberOfTriangles() const { return m_triangles.size(); }

    /// Appends a vertex and returns its index (the previous vertex count).
    unsigned int AddVertex(const Vertex& i_position)
    {
        m_vertices.Append(i_position);
        return static_cast<unsigned int>(m_vertices.size() - 1);
    }
    /// Appends a triangle of three vertex indices and returns its index (the previous triangle count).
    unsigned int AddTriangle(unsigned int i_v0, unsigned int i_v1, unsigned int i_v2)
    {
        m_triangles.Append(Triangle(i_v0, i_v1, i_v2));
        return static_cast<unsigned int>(m_triangles.size() - 1);
    }

private:
    VertexLayer m_vertices;
    TriangleLayer m_triangles;
};

} // namespace kvt
