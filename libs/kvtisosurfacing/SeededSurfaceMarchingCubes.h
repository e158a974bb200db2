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
#include "kvtisosurfacing/SurfaceMarchingBlocks.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/CubeElement.h"
#include "kvtmath3d/RootFinding.h"
#include "kvtutility/BadOptionalAccess.h"

namespace kvt {
namespace Isosurfacing {

/// Triangulates the piece of the field's zero set that is connected to the seed cell, on the grid that
/// i_sink.GetGrid() returns, and hands every triangle to i_sink.AddSimplex (from several threads; the
/// order across cells is not fixed, within a cell it is the table's order). Only cells the connected
/// surface passes through are visited; the field is evaluated once per grid vertex it needs, and the
/// search along an edge runs once per edge, also when several threads reach them at the same time. The
/// caches are allocated in blocks of 8 x 8 x 8 vertices where the surface passes, never for the whole grid.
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

} // namespace detail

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

namespace detail {

/// The faces a configuration's surface crosses, each as 2 * axis + (1 for the upper side, 0 for the lower).
struct FaceCrossings {
  std::array<std::uint8_t, 6> faces;
  unsigned count = 0;
};

/// The face crossings of all configurations, taken from the neighbour table on first use.
inline const std::array<FaceCrossings, 256>& GetFaceCrossings() {
  static const std::array<FaceCrossings, 256> table = [] {
    std::array<FaceCrossings, 256> crossings;
    for (unsigned configuration = 0; configuration < 256; ++configuration) {
      for (const CubeElement<3>& element :
           GetMarchingHypercubesNeighbors<3>(static_cast<unsigned char>(configuration))) {
        if (element.GetDimensionality() != 2) {
          continue;
        }
        for (unsigned axis = 0; axis < 3; ++axis) {
          if (!element.SpansAxis(axis)) {
            crossings[configuration].faces[crossings[configuration].count++] =
                static_cast<std::uint8_t>(2 * axis + element.GetPosition(axis));
          }
        }
      }
    }
    return crossings;
  }();
  return table;
}

/// One run of the seeded marching: the grid, the block caches and the cell loop. Each worker takes a batch
/// of cells, marches depth first from it and hands half of its pending cells to the loop's feeder whenever
/// it holds more than two batches, so the work spreads while most cells stay with the thread that found
/// them.
class SeededMarching {
public:
  static constexpr std::size_t mg_batch = 64;
  /// Axes with more vertices than this compute their coordinates instead of reading them from a table.
  static constexpr unsigned mg_coordinate_table_limit = 1u << 16;

  using Batch = std::vector<Grid::CellIndex<3>>;

  SeededMarching(const IScalarField<3>& i_field, IMHCSimplexSink<3>& i_sink,
                 const Grid::RegularGrid<3, double>& i_grid, double i_tolerance)
      : m_field(i_field), m_sink(i_sink), m_grid(i_grid), m_topology(i_grid.GetTopology()),
        m_tolerance(i_tolerance), m_linear_edges(i_tolerance == std::numeric_limits<double>::infinity()),
        m_table(GetSurfaceTable()), m_face_crossings(GetFaceCrossings()), m_blocks(i_grid.GetTopology()) {
    for (unsigned axis = 0; axis < 3; ++axis) {
      const unsigned count = m_topology.AsVector()[axis];
      if (count < mg_coordinate_table_limit) {
        m_coordinates[axis].resize(count + 1u);
        for (unsigned i = 0; i <= count; ++i) {
          Grid::VertexIndex<3> vertex;
          vertex[axis] = i;
          m_coordinates[axis][i] = m_grid.GetVertexPosition(vertex)[axis];
        }
      }
    }
  }

  void Run(const Grid::CellIndex<3>& i_seed) {
    Visit(i_seed);
    const std::vector<Batch> start{Batch{i_seed}};
    tbb::parallel_for_each(start.begin(), start.end(),
                           [this](const Batch& i_batch, tbb::feeder<Batch>& io_feeder) {
                             Batch pending;
                             pending.reserve(4 * mg_batch);
                             pending.assign(i_batch.begin(), i_batch.end());
                             while (!pending.empty()) {
                               const Grid::CellIndex<3> cell = pending.back();
                               pending.pop_back();
                               ProcessCell(cell, pending);
                               if (pending.size() >= 2 * mg_batch) {
                                 io_feeder.add(Batch(pending.begin(), pending.begin() + mg_batch));
                                 pending.erase(pending.begin(), pending.begin() + mg_batch);
                               }
                             }
                           });
  }

private:
  using Blocks = SurfaceMarchingBlocks;

  Blocks::Block& GetBlockOf(unsigned i_x, unsigned i_y, unsigned i_z) {
    return m_blocks.GetBlock(i_x >> Blocks::mg_block_bits, i_y >> Blocks::mg_block_bits,
                             i_z >> Blocks::mg_block_bits);
  }

  /// The same value as RegularGrid::GetVertexPosition gives on that axis.
  double GetCoordinate(unsigned i_axis, unsigned i_index) const {
    if (!m_coordinates[i_axis].empty()) {
      return m_coordinates[i_axis][i_index];
    }
    Grid::VertexIndex<3> vertex;
    vertex[i_axis] = i_index;
    return m_grid.GetVertexPosition(vertex)[i_axis];
  }

  Eigen::Vector3d GetPosition(unsigned i_x, unsigned i_y, unsigned i_z) const {
    return Eigen::Vector3d(GetCoordinate(0, i_x), GetCoordinate(1, i_y), GetCoordinate(2, i_z));
  }

  bool Visit(const Grid::CellIndex<3>& i_cell) {
    return GetBlockOf(i_cell[0], i_cell[1], i_cell[2])
        .Visit(Blocks::GetLocalIndex(i_cell[0], i_cell[1], i_cell[2]));
  }

  double GetValue(Blocks::Block& io_block, unsigned i_x, unsigned i_y, unsigned i_z) {
    return io_block.vertices.Get(Blocks::GetLocalIndex(i_x, i_y, i_z),
                                 [&] { return m_field.Evaluate(GetPosition(i_x, i_y, i_z)); });
  }

  void ProcessCell(const Grid::CellIndex<3>& i_cell, Batch& io_pending) {
    const unsigned x = i_cell[0];
    const unsigned y = i_cell[1];
    const unsigned z = i_cell[2];
    Blocks::Block& block = GetBlockOf(x, y, z);
    const bool corners_in_block = ((x & Blocks::mg_block_mask) != Blocks::mg_block_mask) &&
                                  ((y & Blocks::mg_block_mask) != Blocks::mg_block_mask) &&
                                  ((z & Blocks::mg_block_mask) != Blocks::mg_block_mask);
    std::array<double, 8> corners;
    unsigned char configuration = 0;
    for (unsigned corner = 0; corner < 8; ++corner) {
      const unsigned cx = x + (corner & 1u);
      const unsigned cy = y + ((corner >> 1) & 1u);
      const unsigned cz = z + ((corner >> 2) & 1u);
      corners[corner] = GetValue(corners_in_block ? block : GetBlockOf(cx, cy, cz), cx, cy, cz);
      // As MarchingHypercubesTableBase<3>::CalculateConfiguration: set when >= 0, a NaN stays clear.
      configuration |= static_cast<unsigned char>((corners[corner] >= 0.0 ? 1u : 0u) << corner);
    }
    if (configuration == 0 || configuration == 255) {
      return;
    }

    // Only the faces: a neighbour across a crossed edge is also reached through the two crossed faces
    // around that edge, so the cells reached are the same.
    const FaceCrossings& crossings = m_face_crossings[configuration];
    const unsigned local = Blocks::GetLocalIndex(x, y, z);
    for (unsigned f = 0; f < crossings.count; ++f) {
      const unsigned axis = crossings.faces[f] >> 1;
      const bool upper = (crossings.faces[f] & 1u) != 0;
      const unsigned coordinate = i_cell[axis];
      if (upper ? coordinate + 1u >= m_topology.AsVector()[axis] : coordinate == 0u) {
        continue;
      }
      Grid::CellIndex<3> neighbour = i_cell;
      neighbour[axis] = upper ? coordinate + 1u : coordinate - 1u;
      const unsigned in_block = coordinate & Blocks::mg_block_mask;
      const bool same_block = upper ? in_block != Blocks::mg_block_mask : in_block != 0u;
      const unsigned stride = 1u << (Blocks::mg_block_bits * axis);
      const bool visited_now =
          same_block ? block.Visit(upper ? local + stride : local - stride)
                     : GetBlockOf(neighbour[0], neighbour[1], neighbour[2])
                           .Visit(Blocks::GetLocalIndex(neighbour[0], neighbour[1], neighbour[2]));
      if (visited_now) {
        io_pending.push_back(neighbour);
      }
    }

    // The cell's lower and upper grid coordinates per axis.
    std::array<std::array<double, 2>, 3> coordinates;
    for (unsigned axis = 0; axis < 3; ++axis) {
      coordinates[axis][0] = GetCoordinate(axis, i_cell[axis]);
      coordinates[axis][1] = GetCoordinate(axis, i_cell[axis] + 1u);
    }
    std::array<PointOnEdge<3>, 12> points;
    MHCSimplex<3> simplex;
    simplex.cell = i_cell;
    for (const auto& fragment : m_table.GetSurfaceFragments(configuration)) {
      const auto& edges = fragment.GetVertices();
      for (std::size_t k = 0; k < edges.size(); ++k) {
        SetEdgePoint(i_cell, block, corners, coordinates, edges[k], points[k]);
      }
      for (const auto& triangle : fragment.GetTriangles()) {
        for (unsigned k = 0; k < 3; ++k) {
          simplex.points[k] = points[triangle[k]];
        }
        m_sink.AddSimplex(simplex);
      }
    }
  }

  /// The surface point on edge i_edge (a cube edge id) of the cell, from the cell's corner values and
  /// grid coordinates.
  void SetEdgePoint(const Grid::CellIndex<3>& i_cell, Blocks::Block& io_cell_block,
                    const std::array<double, 8>& i_corners,
                    const std::array<std::array<double, 2>, 3>& i_coordinates, unsigned i_edge,
                    PointOnEdge<3>& o_point) {
    const unsigned span = i_edge >> 3;
    const unsigned position = i_edge & 7u;
    const unsigned axis = span == 1u ? 0u : (span == 2u ? 1u : 2u);
    const unsigned px = position & 1u;
    const unsigned py = (position >> 1) & 1u;
    const unsigned pz = (position >> 2) & 1u;
    const unsigned sx = i_cell[0] + px;
    const unsigned sy = i_cell[1] + py;
    const unsigned sz = i_cell[2] + pz;
    o_point.edge = Grid::EdgeIndex<3>(Grid::VertexIndex<3>(sx, sy, sz), axis);
    const Eigen::Vector3d start(i_coordinates[0][px], i_coordinates[1][py], i_coordinates[2][pz]);
    Eigen::Vector3d end = start;
    end[axis] = i_coordinates[axis][1];
    const double a = i_corners[position];
    const double b = i_corners[position | span];
    double t;
    if (m_linear_edges) {
      t = CalculateEdgeParameter(m_field, a, b, start, end, m_tolerance);
    } else {
      Blocks::Block& block = position == 0u ? io_cell_block : GetBlockOf(sx, sy, sz);
      t = block.GetEdges().Get(3u * Blocks::GetLocalIndex(sx, sy, sz) + axis, [&] {
        return CalculateEdgeParameter(m_field, a, b, start, end, m_tolerance);
      });
    }
    o_point.point = (1.0 - t) * start + t * end;
  }

  const IScalarField<3>& m_field;
  IMHCSimplexSink<3>& m_sink;
  const Grid::RegularGrid<3, double>& m_grid;
  const Size<3, unsigned int> m_topology;
  const double m_tolerance;
  const bool m_linear_edges;
  const MarchingHypercubesTable<3>& m_table;
  const std::array<FaceCrossings, 256>& m_face_crossings;
  std::array<std::vector<double>, 3> m_coordinates;
  Blocks m_blocks;
};

} // namespace detail

inline void SeededSurfaceMarchingCubes(const IScalarField<3>& i_field, IMHCSimplexSink<3>& i_sink,
                                       const Grid::CellIndex<3>& i_seed, double i_tolerance) {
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
  detail::SeededMarching(i_field, i_sink, grid, i_tolerance).Run(i_seed);
}

} // namespace Isosurfacing
} // namespace kvt
