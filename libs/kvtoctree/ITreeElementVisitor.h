#pragma once

#include <array>

#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/CubeSpaceIds.h"

namespace kvt {
namespace octree {

/// Receives the cells, faces, edges and vertices of an octree from a dual-contouring traversal. The
/// arrays hold the steppers of a 2 x 2 x 2 block of cells indexed by vertex id; the vertex ids name the
/// cells that share the face or edge, the orientation is the face's normal or the edge's axis.
template <typename S> class ITreeElementVisitor {
public:
  virtual ~ITreeElementVisitor() = default;
  virtual void VisitCell(const S& i_cell) = 0;
  virtual void VisitFace(const std::array<S, 8>& i_cells,
                         const std::array<CubeElementIds::Vertex, 2>& i_face_cells,
                         CubeSpaceIds::Orientation i_orientation) = 0;
  virtual void VisitEdge(const std::array<S, 8>& i_cells,
                         const std::array<CubeElementIds::Vertex, 4>& i_edge_cells,
                         CubeSpaceIds::Orientation i_orientation) = 0;
  virtual void VisitVertex(const std::array<S, 8>& i_cells) = 0;
};

} // namespace octree
} // namespace kvt
