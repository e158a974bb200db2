/*
 * Turns a stream of triangles, whose corners lie on grid edges, into an indexed mesh. Each corner
 * is looked up by its edge and gets one shared vertex number, and the triangle is stored as three
 * such numbers. Once all triangles are in, the compaction walks them and copies just the vertices
 * they use, as floats.
 */
#include "components/fields/VertexMergingMHCSimplexSink.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace kvt
{
namespace Isosurfacing
{

void VertexMergingMHCSimplexSink<3>::AddSimplex(const MHCSimplex<3>& i_simplex)
{
    AddTriangle(i_simplex.points[0], i_simplex.points[1], i_simplex.points[2]);
}

unsigned int VertexMergingMHCSimplexSink<3>::GetVertex(const PointOnEdge<3>& i_point)
{
    const auto found = m_edges.find(i_point.edge);
    if (found != m_edges.end())
    {
        // The position in i_point is ignored here; the one stored first for the edge stands.
        return found->second;
    }
    Eigen::Vector3d point = i_point.point;
    if (m_corner_clearance > 0.0)
    {
        const unsigned axis = i_point.edge.GetAxis();
        const double start = m_grid.GetVertexPosition(i_point.edge.GetStart())[axis];
        const double end = m_grid.GetVertexPosition(i_point.edge.GetEnd())[axis];
        // Capping at half the edge keeps the lower clamp bound from passing the upper one. On an
        // edge from 0 to 1, clearance 0.01 moves 0.001 to 0.01, while clearance 0.7 becomes 0.5
        // and puts every point at the middle.
        const double clearance = std::min(m_corner_clearance, 0.5 * (end - start));
        point[axis] = std::clamp(point[axis], start + clearance, end - clearance);
    }
    const auto appended = m_vertices.push_back(point);
    // The number comes from the returned iterator, not from size(), which other threads may have
    // raised since.
    const auto number = static_cast<unsigned int>(appended - m_vertices.begin());
    // A thread that inserted the same edge meanwhile wins; this vertex then stays unused.
    return m_edges.insert({i_point.edge, number}).first->second;
}

void VertexMergingMHCSimplexSink<3>::AddTriangle(const PointOnEdge<3>& i_a, const PointOnEdge<3>& i_b,
                                                 const PointOnEdge<3>& i_c)
{
    m_triangles.push_back({GetVertex(i_a), GetVertex(i_b), GetVertex(i_c)});
}

SimplexMesh<2, 3, float> VertexMergingMHCSimplexSink<3>::CompactMesh() const
{
    constexpr unsigned int unused = std::numeric_limits<unsigned int>::max();
    std::vector<unsigned int> renumbered(m_vertices.size(), unused);
    SimplexMesh<2, 3, float> mesh;
    mesh.GetTriangles().Reserve(m_triangles.size());
    for (const std::array<unsigned int, 3>& triangle : m_triangles)
    {
        std::array<unsigned int, 3> corners;
        for (unsigned k = 0; k < 3; ++k)
        {
            // A reference, so that the number assigned below is remembered for later triangles.
            // Triangles {5, 2, 7} and {7, 2, 9} become {0, 1, 2} and {2, 1, 3}.
            unsigned int& number = renumbered[triangle[k]];
            if (number == unused)
            {
                number = mesh.AddVertex(m_vertices[triangle[k]].cast<float>());
            }
            corners[k] = number;
        }
        mesh.AddTriangle(corners[0], corners[1], corners[2]);
    }
    return mesh;
}

} // namespace Isosurfacing
} // namespace kvt
