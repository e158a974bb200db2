#pragma once

#include <utility>

#include <Eigen/Core>

#include "kvtmesh/MeshDenseLayer.h"

namespace kvt
{

/// A polyline in N dimensions: a vertex layer of points and a path layer listing vertex indices in path
/// order. A closed polyline's path ends with its first index again (n + 1 entries for n points); an open
/// one lists 0 .. n - 1 or any other order.
template <unsigned N, typename Scalar> class PolylineMesh
{
public:
    using Vertex = Eigen::Matrix<Scalar, static_cast<int>(N), 1>;
    using VertexLayer = MeshDenseLayer<Vertex>;
    using PathLayer = MeshDenseLayer<unsigned int>;

    PolylineMesh() = default;
    PolylineMesh(VertexLayer i_vertices, PathLayer i_path)
        : m_vertices(std::move(i_vertices)), m_path(std::move(i_path))
    {
    }

    /// The open path through i_points in their order, or the closed one when i_closed.
    template <typename Points> static PolylineMesh FromPoints(const Points& i_points, bool i_closed)
    {
        PolylineMesh result;
        for (const auto& point : i_points)
        {
            result.m_path.Append(static_cast<unsigned int>(result.m_vertices.size()));
            result.m_vertices.Append(point);
        }
        if (i_closed && !result.m_vertices.empty())
        {
            result.m_path.Append(0u);
        }
        return result;
    }

    const VertexLayer& GetVertices() const { return m_vertices; }
    VertexLayer& GetVertices() { return m_vertices; }
    const PathLayer& GetPath() const { return m_path; }
    PathLayer& GetPath() { return m_path; }

    /// True when the path has at least two entries and ends where it starts.
    bool IsClosed() const { return m_path.size() > 1 && m_path[0] == m_path[m_path.size() - 1]; }

private:
    VertexLayer m_vertices;
    PathLayer m_path;
};

} // namespace kvt
