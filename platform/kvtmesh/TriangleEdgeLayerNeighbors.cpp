/*
 * Builds a compact table of the triangles found across each triangle edge and answers lookups from
 * it. The constructor sorts all edges by vertex pair so that shared edges stand together, then
 * goes over the groups twice: once to count neighbours, which fixes the offsets, and once to write
 * them. A lookup only computes an edge number and returns the range between two offsets.
 */
#include "kvtmesh/TriangleEdgeLayerNeighbors.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace kvt
{

TriangleEdgeLayerNeighbors::TriangleEdgeLayerNeighbors(const SimplexMesh<2, 3, float>& i_mesh)
{
    const auto& triangles = i_mesh.GetTriangles();
    const std::size_t edge_count = 3 * triangles.size();

    // Sort the edges by their unordered vertex pair; equal keys form the groups of shared edges.
    struct KeyedEdge
    {
        std::uint64_t key;
        std::size_t edge;
    };
    std::vector<KeyedEdge> keyed(edge_count);
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        for (unsigned e = 0; e < 3; ++e)
        {
            const Subsimplex<2, 1> edge = Subsimplex<2, 1>::FromIndex(e);
            const std::uint64_t a = triangles[t][edge.GetFirst()];
            const std::uint64_t b = triangles[t][edge.GetSecond()];
            // The smaller index goes in the upper 32 bits, so edges (7, 2) and (2, 7) both get the
            // key 2 << 32 | 7. The edge number 3t + e gives the triangle back when divided by 3.
            keyed[3 * t + e] = {std::min(a, b) << 32 | std::max(a, b), 3 * t + e};
        }
    }
    // Breaking ties by edge number puts each group in triangle order, which is what makes the
    // neighbour lists increasing.
    std::sort(keyed.begin(), keyed.end(),
              [](const KeyedEdge& i_a, const KeyedEdge& i_b)
              { return i_a.key < i_b.key || (i_a.key == i_b.key && i_a.edge < i_b.edge); });

    std::vector<std::size_t> counts(edge_count, 0);
    for (std::size_t begin = 0; begin < edge_count;)
    {
        std::size_t end = begin + 1;
        while (end < edge_count && keyed[end].key == keyed[begin].key)
        {
            ++end;
        }
        for (std::size_t i = begin; i < end; ++i)
        {
            // Another edge of the same triangle with the same vertex pair only occurs in degenerate
            // triangles; it is not a neighbouring triangle.
            for (std::size_t j = begin; j < end; ++j)
            {
                if (keyed[j].edge / 3 != keyed[i].edge / 3)
                {
                    ++counts[keyed[i].edge];
                }
            }
        }
        begin = end;
    }

    // Counts 1, 0, 2 give offsets 0, 1, 1, 3. The extra last entry ends the last edge's range and
    // holds the total.
    m_offsets.assign(edge_count + 1, 0);
    for (std::size_t e = 0; e < edge_count; ++e)
    {
        m_offsets[e + 1] = m_offsets[e] + counts[e];
    }
    m_neighbors.resize(m_offsets.back());
    // Write positions start at each edge's offset and advance separately, leaving m_offsets
    // unchanged. This pass must skip the same pairs as the counting pass, or a range would
    // overflow into the next one.
    std::vector<std::size_t> fill(m_offsets.begin(), m_offsets.end() - 1);
    for (std::size_t begin = 0; begin < edge_count;)
    {
        std::size_t end = begin + 1;
        while (end < edge_count && keyed[end].key == keyed[begin].key)
        {
            ++end;
        }
        for (std::size_t i = begin; i < end; ++i)
        {
            for (std::size_t j = begin; j < end; ++j)
            {
                const std::size_t other = keyed[j].edge / 3;
                if (other != keyed[i].edge / 3)
                {
                    m_neighbors[fill[keyed[i].edge]++] = static_cast<unsigned int>(other);
                }
            }
        }
        begin = end;
    }
}

TriangleEdgeLayerNeighbors::Neighbors
TriangleEdgeLayerNeighbors::GetNeighbors(const TriangleEdge& i_edge) const
{
    const std::size_t index = 3 * static_cast<std::size_t>(i_edge.triangle) + i_edge.edge.GetIndex();
    // Two triangles give 7 offsets: edge 5 passes, while triangle 2 starts at edge 6 and throws.
    if (index + 1 >= m_offsets.size())
    {
        throw std::out_of_range("TriangleEdgeLayerNeighbors: triangle index out of range.");
    }
    // The result points into m_neighbors, so it must not outlive this object.
    return Neighbors(m_neighbors.data() + m_offsets[index], m_neighbors.data() + m_offsets[index + 1]);
}

} // namespace kvt
