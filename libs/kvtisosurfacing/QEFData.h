#pragma once

#include <array>
#include <cstdint>

#include <Eigen/Core>

#include "kvtfields/IScalarField.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/CubeElementIds.h"
#include "kvtoctree/IndexStack.h"

namespace kvt {
namespace Isosurfacing {

/// Hermite data and dual vertices of an octree node in the unit cube (node at level L with indices
/// (i, j, k): origin (i, j, k) h, side h = 2^-L). Plain values, computed by their constructors from a
/// field and the node's address; immutable afterwards.

/// Where a face or cube vertex may lie: inside its element, else placed by a search along the marched
/// surface; or wherever the pull onto the surface ends.
enum class QEFClampBehavior { ClampToElement = 0, DoNotClamp = 1 };

/// The field value at one corner of a node.
struct KVTISOSURFACING_EXPORT QEFVertexData {
  QEFVertexData() = default;
  QEFVertexData(const IScalarField<3>& i_field, const octree::IndexStack& i_node,
                CubeElementIds::Vertex i_vertex);

  double value = 0.0;
};

/// Where the surface crosses one edge of a node, and the unit normal there. Without a crossing the
/// point is (0, 0, 0) and the normal NaN: HasCrossing tests exactly that.
struct KVTISOSURFACING_EXPORT QEFEdgeData {
  QEFEdgeData();
  /// i_values: the node's corners in vertex-id order. i_tolerance: |field| bound of the root search.
  /// Throws std::invalid_argument "[QEFData] Edge calculation tolerance must be strictly positive." for
  /// a tolerance <= 0, on every edge.
  QEFEdgeData(const IScalarField<3>& i_field, const octree::IndexStack& i_node, CubeElementIds::Edge i_edge,
              const std::array<QEFVertexData, 8>& i_values, double i_tolerance);

  bool HasCrossing() const { return !normal.hasNaN(); }

  Eigen::Vector3d point;
  Eigen::Vector3d normal;
};

/// The dual vertex of one face of a node: the minimiser of the face's QEF (normals projected into the
/// face), pulled onto the surface within the face plane; if that fails, the best-scoring point of the
/// surface marched in a thin slab next to the face.
struct KVTISOSURFACING_EXPORT QEFFaceData {
  QEFFaceData() = default;
  /// i_edges in the order of QEFData::edges. Throws std::invalid_argument "[CubeSpace] cannot retrieve
  /// coordinate index if dimensionality != 1." when i_face is not a face.
  QEFFaceData(const IScalarField<3>& i_field, const octree::IndexStack& i_node, CubeElementIds::Face i_face,
              const std::array<QEFEdgeData, 12>& i_edges, const std::array<QEFVertexData, 8>& i_values,
              QEFClampBehavior i_clamp, double i_tolerance);

  Eigen::Vector3d point = Eigen::Vector3d::Zero();
};

/// The dual vertex of a node and the rank of its QEF (0 without any crossing, 1 when placed by the
/// surface search).
struct KVTISOSURFACING_EXPORT QEFCubeData {
  QEFCubeData() = default;
  QEFCubeData(const IScalarField<3>& i_field, const octree::IndexStack& i_node,
              const std::array<QEFEdgeData, 12>& i_edges, const std::array<QEFVertexData, 8>& i_values,
              QEFClampBehavior i_clamp, double i_tolerance);

  Eigen::Vector3d point = Eigen::Vector3d::Zero();
  std::int32_t rank = 0;
};

/// Everything of one node: corners by vertex id, edges in the cube's edge order (8, 10, 12, 14, 16, 20,
/// 17, 21, 32, 33, 34, 35), faces in the cube's face order (48, 49, 40, 42, 24, 28), the cube.
struct KVTISOSURFACING_EXPORT QEFData {
  QEFData() = default;
  QEFData(const IScalarField<3>& i_field, const octree::IndexStack& i_node, double i_tolerance,
          QEFClampBehavior i_clamp);

  std::array<QEFVertexData, 8> vertices;
  std::array<QEFEdgeData, 12> edges;
  std::array<QEFFaceData, 6> faces;
  QEFCubeData cube;
};

} // namespace Isosurfacing
} // namespace kvt
