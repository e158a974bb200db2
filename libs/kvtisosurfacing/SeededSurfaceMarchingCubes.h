#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include <Eigen/Core>
#include <tbb/concurrent_unordered_set.h>
#include <tbb/parallel_for_each.h>
#include <tbb/scalable_allocator.h>

#include "kvtfields/IScalarField.h"
#include "kvtfields/grid/EdgeIndex.h"
#include "kvtfields/grid/GetEdgeEndpoints.h"
#include "kvtfields/grid/GetEdgeIndex.h"
#include "kvtfields/grid/GetNeighborCell.h"
#include "kvtfields/grid/IndexHash.h"
#include "kvtfields/grid/RegularGrid.h"
#include "kvtfields/grid/VertexIndex.h"
#include "kvtisosurfacing/GetMarchingHypercubesNeighbors.h"
#include "kvtisosurfacing/IMHCSimplexSink.h"
#include "kvtisosurfacing/LazyLayer.h"
#include "kvtisosurfacing/MarchingHypercubesTable.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/CubeElement.h"
#include "kvtmath3d/RootFinding.h"
#include "kvtutility/BadOptionalAccess.h"

namespace kvt {
namespace Isosurfacing {

/// Triangulates the piece of the field's zero set that is connected to the seed cell, on the grid that
/// i_sink.GetGrid() returns, and hands every triangle to i_sink.AddSimplex (from several threads; the
/// order across cells is not fixed, within a cell it is the table's order). Only cells the connected
/// surface passes through are visited; the field is evaluated at most once per grid vertex it needs.
///
/// i_tolerance: +infinity places each edge point by linear interpolation of the corner values (no
/// evaluation on edges); any other value runs a false-position search along the edge until |field| is
/// at most i_tolerance (a value <= 0 fails with the root finder's message at the first edge point).
/// i_field is evaluated concurrently and must allow that.
///
/// Throws kvt::bad_optional_access when the cell count does not fit 32 bits; std::invalid_argument
/// "[Isosurfacing] SSMC: grid must have at least 1 voxel." for a zero cell count and "[Isosurfacing]
/// SSMC: seed index must lie within grid." for a seed outside; errors of the field or the root search
/// end the run and reach the caller (triangles delivered before stay delivered).
inline void SeededSurfaceMarchingCubes(const IScalarField<3>& i_field, IMHCSimplexSink<3>& i_sink,
                                       const Grid::CellIndex<3>& i_seed, double i_tolerance);

/// Delivers the triangles of one cell with configuration i_configuration to i_sink: for each fragment
/// of the surface table, each triangle, its three edge points from i_edge_point_function(cell, edge
/// element) in table order.
template <typename EdgePointFunction>
void TriangulateCell(const Grid::CellIndex<3>& i_cell, IMHCSimplexSink<3>& i_sink,
                     const EdgePointFunction& i_edge_point_function, unsigned char i_configuration);

namespace detail {

/// The process's marching-cubes table, built on first use (thread-safe) and kept until unload.
KVTISOSURFACING_EXPORT const MarchingHypercubesTable<3>& GetSurfaceTable();

/// Configuration of a cell from its corner values in a vertex layer (corner i at cell + bits of i).
template <typename VertexLayer>
unsigned char CalculateCellConfiguration(const VertexLayer& i_values, const Grid::CellIndex<3>& i_cell) {
  std::array<double, 8> values;
  for (unsigned corner = 0; corner < 8; ++corner) {
    values[corner] = i_values.At(Grid::GetVertexIndex(i_cell, corner));
  }
  return MarchingHypercubesTableBase<3>::CalculateConfiguration(values);
}

/// The parameter of the zero on an edge with end values A and B: linear interpolation for an infinite
/// tolerance, else a false-position search of the field between the end positions.
inline double CalculateEdgeParameter(const IScalarField<3>& i_field, double i_a, double i_b,
                                     const Eigen::Vector3d& i_start, const Eigen::Vector3d& i_end,
                                     double i_tolerance) {
  if (i_tolerance == std::numeric_limits<double>::infinity()) {
    return std::isinf(i_a) ? (0.0 - i_b) / (i_b - i_a) + 1.0 : (0.0 - i_a) / (i_b - i_a);
  }
  const auto along_edge = [&](double i_t) {
    if (i_t == 0.0) {
      return i_a;
    }
    if (i_t == 1.0) {
      return i_b;
    }
    return i_field.Evaluate((1.0 - i_t) * i_start + i_t * i_end);
  };
  return RootFinding::RegulaFalsi(along_edge, Range<double>(0.0, 1.0), i_tolerance);
}

/// Product of the cell counts; throws kvt::bad_optional_access when it does not fit 32 bits.
inline std::uint32_t CountCells(const Size<3, unsigned int>& i_topology) {
  std::uint64_t count = 1;
  for (unsigned axis = 0; axis < 3; ++axis) {
    count *= i_topology.AsVector()[axis];
    if (count > 0xFFFFFFFFull) {
      throw bad_optional_access();
    }
  }
  return static_cast<std::uint32_t>(count);
}

}  // namespace detail

template <typename EdgePointFunction>
void TriangulateCell(const Grid::CellIndex<3>& i_cell, IMHCSimplexSink<3>& i_sink,
                     const EdgePointFunction& i_edge_point_function, unsigned char i_configuration) {
  for (const auto& fragment : detail::GetSurfaceTable().GetSurfaceFragments(i_configuration)) {
    const auto& edges = fragment.GetVertices();
    for (const auto& triangle : fragment.GetTriangles()) {
      MHCSimplex<3> simplex;
      for (unsigned k = 0; k < 3; ++k) {
        simplex.points[k] = i_edge_point_function(i_cell, CubeElement<3>(edges[triangle[k]]));
      }
      simplex.cell = i_cell;
      i_sink.AddSimplex(simplex);
    }
  }
}

inline void SeededSurfaceMarchingCubes(const IScalarField<3>& i_field, IMHCSimplexSink<3>& i_sink,
                                       const Grid::CellIndex<3>& i_seed, double i_tolerance) {
  using Grid::CellIndex;
  using Grid::EdgeIndex;
  using Grid::VertexIndex;

  const Grid::RegularGrid<3, double> grid = i_sink.GetGrid();
  const Size<3, unsigned int>& topology = grid.GetTopology();
  detail::CountCells(topology);
  if (topology.IsEmpty()) {
    throw std::invalid_argument("[Isosurfacing] SSMC: grid must have at least 1 voxel.");
  }
  for (unsigned axis = 0; axis < 3; ++axis) {
    if (i_seed[axis] >= topology.AsVector()[axis]) {
      throw std::invalid_argument("[Isosurfacing] SSMC: seed index must lie within grid.");
    }
  }

  const Grid::LazyLayer<VertexIndex<3>, double> values(
      topology, [&](const VertexIndex<3>& i_vertex) { return i_field.Evaluate(grid.GetVertexPosition(i_vertex)); });
  const Grid::LazyLayer<EdgeIndex<3>, Eigen::Vector3d> edge_points(topology, [&](const EdgeIndex<3>& i_edge) {
    const double a = values.At(i_edge.GetStart());
    const double b = values.At(i_edge.GetEnd());
    const auto ends = Grid::GetEdgeEndpoints(grid, i_edge);
    const double t = detail::CalculateEdgeParameter(i_field, a, b, ends.first, ends.second, i_tolerance);
    return Eigen::Vector3d((1.0 - t) * ends.first + t * ends.second);
  });
  const auto edge_point = [&](const CellIndex<3>& i_cell, const CubeElement<3>& i_edge) {
    PointOnEdge<3> result;
    result.edge = Grid::GetEdgeIndex(i_cell, i_edge);
    result.point = edge_points.At(result.edge);
    return result;
  };

  tbb::concurrent_unordered_set<CellIndex<3>, Grid::IndexHash<CellIndex<3>>, std::equal_to<CellIndex<3>>,
                                tbb::scalable_allocator<CellIndex<3>>>
      visited;
  visited.insert(i_seed);
  const std::vector<CellIndex<3>> start{i_seed};
  tbb::parallel_for_each(start.begin(), start.end(),
                         [&](const CellIndex<3>& i_cell, tbb::feeder<CellIndex<3>>& io_feeder) {
                           detail::GetSurfaceTable();
                           const unsigned char configuration = detail::CalculateCellConfiguration(values, i_cell);
                           for (const CubeElement<3>& element : GetMarchingHypercubesNeighbors<3>(configuration)) {
                             const optional<CellIndex<3>> neighbour = Grid::GetNeighborCell(i_cell, element, topology);
                             if (neighbour && visited.insert(*neighbour).second) {
                               io_feeder.add(*neighbour);
                             }
                           }
                           TriangulateCell(i_cell, i_sink, edge_point, configuration);
                         });
}

}  // namespace Isosurfacing
}  // namespace kvt
