#pragma once

#include <array>
#include <iterator>
#include <vector>

#include "kvtisosurfacing/MarchingHypercubesTableBase.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/SquareElementIds.h"

namespace kvt {

/// The marching-hypercubes lookup table of dimension D: for each cell configuration, the pieces of the
/// zero set inside the cell as lists of cell edges. Built completely by the constructor and read-only
/// afterwards; callers keep one instance per process and may read it from any number of threads.
template <unsigned D> class MarchingHypercubesTable;

/// Square cells: for each of the 16 configurations, the contour segments, each from its first edge to its
/// second, with the corners >= 0 on the right (x to the right, y upwards). Where two diagonal corners are
/// set, each set corner is cut off by its own segment.
template <> class KVTISOSURFACING_EXPORT MarchingHypercubesTable<2> : public MarchingHypercubesTableBase<2> {
public:
  using ContourFragment = std::array<SquareElementIds::Edge, 2>;

  MarchingHypercubesTable();
  ~MarchingHypercubesTable();

  /// Throws std::invalid_argument for a configuration of 16 or more.
  const std::vector<ContourFragment>& GetContourFragments(unsigned char i_configuration) const;

private:
  std::array<std::vector<ContourFragment>, 16> m_table;
};

/// Cubic cells: for each of the 256 configurations, the surface fragments. A fragment is one closed
/// polygon over the sign-change edges (in cyclic order) and its triangulation; with the vertices at the
/// edge midpoints every triangle's right-hand normal points towards the corners >= 0. On a face with two
/// diagonal set corners the set corners are cut off, so neighbouring cells agree on their shared face.
template <> class KVTISOSURFACING_EXPORT MarchingHypercubesTable<3> : public MarchingHypercubesTableBase<3> {
public:
  class KVTISOSURFACING_EXPORT SurfaceFragment {
  public:
    /// i_vertices: cube edge ids (or values convertible to them); i_triangles: triples of positions in
    /// i_vertices.
    template <typename VertexRange, typename TriangleRange>
    SurfaceFragment(const VertexRange& i_vertices, const TriangleRange& i_triangles)
        : m_vertices(std::begin(i_vertices), std::end(i_vertices)),
          m_triangles(std::begin(i_triangles), std::end(i_triangles)) {}

    const std::vector<CubeElementIds::Edge>& GetVertices() const { return m_vertices; }
    const std::vector<std::array<unsigned int, 3>>& GetTriangles() const { return m_triangles; }

  private:
    std::vector<CubeElementIds::Edge> m_vertices;
    std::vector<std::array<unsigned int, 3>> m_triangles;
  };

  MarchingHypercubesTable();
  ~MarchingHypercubesTable();

  /// Every configuration is valid; 0 and 255 have no fragments.
  const std::vector<SurfaceFragment>& GetSurfaceFragments(unsigned char i_configuration) const;

private:
  std::array<std::vector<SurfaceFragment>, 256> m_table;
};

} // namespace kvt
