#pragma once

#include <cstddef>
#include <vector>

#include "kvtmesh/SimplexMesh.h"
#include "kvtmesh/TriangleEdge.h"
#include "kvtmesh/kvtmesh_export.h"

namespace kvt
{

/// For every edge of every triangle of a mesh, the other triangles that share that edge (the same two
/// vertex indices, in either order). Built once from a mesh and read-only afterwards; any number of
/// threads may read it at once.
class KVTMESH_EXPORT TriangleEdgeLayerNeighbors
{
public:
    /// The neighbours of one edge, in increasing triangle index; empty on a boundary edge.
    class Neighbors
    {
    public:
        Neighbors(const unsigned int* i_begin, const unsigned int* i_end) : m_begin(i_begin), m_end(i_end) {}
        const unsigned int* begin() const { return m_begin; }
        const unsigned int* end() const { return m_end; }
        std::size_t size() const { return static_cast<std::size_t>(m_end - m_begin); }
        bool empty() const { return m_begin == m_end; }
        unsigned int operator[](std::size_t i_index) const { return m_begin[i_index]; }

    private:
        const unsigned int* m_begin;
        const unsigned int* m_end;
    };

    explicit TriangleEdgeLayerNeighbors(const SimplexMesh<2, 3, float>& i_mesh);

    /// The other triangles sharing i_edge. Throws std::out_of_range for a triangle index beyond the mesh.
    Neighbors GetNeighbors(const TriangleEdge& i_edge) const;

    std::size_t GetNumberOfTriangles() const { return (m_offsets.size() - 1) / 3; }

private:
    // Neighbours of edge e of triangle t are m_neighbors[m_offsets[3t + e] .. m_offsets[3t + e + 1]).
    std::vector<std::size_t> m_offsets;
    std::vector<unsigned int> m_neighbors;
};

} // namespace kvt
