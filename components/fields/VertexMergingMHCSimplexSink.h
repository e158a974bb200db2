#pragma once

#include <array>

#include <Eigen/Core>
#include <tbb/concurrent_unordered_map.h>
#include <tbb/concurrent_vector.h>
#include <tbb/scalable_allocator.h>

#include "kvtfields/grid/EdgeIndex.h"
#include "kvtfields/grid/IndexHash.h"
#include "kvtfields/grid/RegularGrid.h"
#include "kvtisosurfacing/IMHCSimplexSink.h"
#include "kvtmesh/SimplexMesh.h"

namespace kvt
{
namespace Isosurfacing
{

template <unsigned D> class VertexMergingMHCSimplexSink;

/// Collects the triangles of a seeded marching and welds their points by grid edge: the first point
/// stored for an edge is the vertex every triangle on that edge uses. A point is kept i_corner_clearance
/// (along its edge, at most to the edge's middle) from both ends of its edge: points of different edges
/// then differ by at least that on some axis, so a reader welding corners closer than that on every axis
/// joins no two vertices (a surface through a grid vertex puts the points of all its edges there).
/// AddSimplex and AddTriangle are safe from several threads at once; CompactMesh runs after the marching.
template <> class VertexMergingMHCSimplexSink<3> final : public IMHCSimplexSink<3>
{
public:
    explicit VertexMergingMHCSimplexSink(const Grid::RegularGrid<3, double>& i_grid,
                                         double i_corner_clearance = 0.0)
        : m_grid(i_grid), m_corner_clearance(i_corner_clearance)
    {
    }

    void AddSimplex(const MHCSimplex<3>& i_simplex) override;
    Grid::RegularGrid<3, double> GetGrid() const override { return m_grid; }

    /// Looks each point's edge up, appending a vertex for an edge seen first, and appends the triangle.
    void AddTriangle(const PointOnEdge<3>& i_a, const PointOnEdge<3>& i_b, const PointOnEdge<3>& i_c);

    /// The triangles in stored order with their vertices renumbered in order of first use; vertices that
    /// lost a concurrent insert belong to no triangle and are left out.
    SimplexMesh<2, 3, float> CompactMesh() const;

    std::size_t GetNumberOfStoredVertices() const { return m_vertices.size(); }

private:
    unsigned int GetVertex(const PointOnEdge<3>& i_point);

    Grid::RegularGrid<3, double> m_grid;
    double m_corner_clearance;
    tbb::concurrent_unordered_map<Grid::EdgeIndex<3>, unsigned int, Grid::IndexHash<Grid::EdgeIndex<3>>,
                                  std::equal_to<Grid::EdgeIndex<3>>,
                                  tbb::scalable_allocator<std::pair<const Grid::EdgeIndex<3>, unsigned int>>>
        m_edges;
    tbb::concurrent_vector<Eigen::Vector3d, tbb::scalable_allocator<Eigen::Vector3d>> m_vertices;
    tbb::concurrent_vector<std::array<unsigned int, 3>, tbb::scalable_allocator<std::array<unsigned int, 3>>>
        m_triangles;
};

} // namespace Isosurfacing
} // namespace kvt
