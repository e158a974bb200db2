#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <Eigen/Core>

#include "kvtfields/SampleFieldToOctree.h"
#include "kvtisosurfacing/DualContouringHelpers.h"
#include "kvtisosurfacing/DualContouringTraversal.h"
#include "kvtisosurfacing/ITriangleContainer.h"
#include "kvtisosurfacing/TriangleContainerMesh.h"
#include "kvtisosurfacing/TriangleContainerTransform.h"
#include "kvtisosurfacing/TriangleContainerWithVertexFilter.h"
#include "kvtmath3d/AffineTransform.h"
#include "kvtmath3d/CubeEdgeIterable.h"
#include "kvtmath3d/CubeVertexIterable.h"
#include "kvtmesh/SimplexMesh.h"
#include "kvtoctree/ITreeElementVisitor.h"

namespace kvt {
namespace Isosurfacing {

/// Emits, for every edge of the traversal around which the field changes sign (judged on the smallest
/// of its four cells), one polygon over the four cells' vertices (plus face vertices where cells of
/// different levels meet off the polygon), wound so that its right-hand normal points from the negative
/// towards the non-negative side. Vertices go through a chain that merges equal unit-cube positions,
/// maps them to world coordinates and stores them as floats in m_mesh. One visitor per extraction.
///
/// S: a read-only stepper of a node kind that supplies GetCornerEvaluation, CalculateCubeVertex,
/// CalculateEdgeVertex, CalculateFaceVertex and GetTriangulationStartIndex (argument-dependent lookup or
/// declared before this header), plus TraversalIsLeaf and TraversalAddress.
template <typename S> class VisitorDualContouring : public octree::ITreeElementVisitor<S> {
public:
  /// i_to_world: from unit-cube to world coordinates.
  explicit VisitorDualContouring(const AffineTransform<double>& i_to_world)
      : m_mesh(std::make_shared<SimplexMesh<2, 3, float>>()),
        m_container(
            std::make_shared<TriangleContainerWithVertexFilter>(std::make_shared<TriangleContainerTransform>(
                i_to_world, std::make_shared<TriangleContainerMesh<SimplexMesh<2, 3, float>>>(m_mesh)))) {}

  /// Moves the mesh out; the visitor's mesh is left empty.
  SimplexMesh<2, 3, float> TakeMesh() { return std::move(*m_mesh); }

  void VisitCell(const S&) override {}
  void VisitFace(const std::array<S, 8>&, const std::array<CubeElementIds::Vertex, 2>&,
                 CubeSpaceIds::Orientation) override {}
  void VisitVertex(const std::array<S, 8>&) override {}

  void VisitEdge(const std::array<S, 8>& i_cells, const std::array<CubeElementIds::Vertex, 4>& i_edge_cells,
                 CubeSpaceIds::Orientation i_orientation) override {
    std::array<CubeElementIds::Vertex, 4> ids{i_edge_cells[0], i_edge_cells[1], i_edge_cells[3],
                                              i_edge_cells[2]};
    std::array<const S*, 4> cells{&i_cells[ids[0]], &i_cells[ids[1]], &i_cells[ids[2]], &i_cells[ids[3]]};
    std::array<octree::IndexStack, 4> addresses;
    for (unsigned k = 0; k < 4; ++k) {
      addresses[k] = TraversalAddress(*cells[k]);
    }
    unsigned minimal = 0;
    for (unsigned k = 1; k < 4; ++k) {
      if (addresses[k].GetLevel() > addresses[minimal].GetLevel()) {
        minimal = k;
      }
    }
    static const unsigned edge_of_position[4] = {3, 2, 0, 1};
    const CubeElementIds::Edge edge =
        CubeEdgeIterable<CubeElementIds::Cube>(i_orientation)[edge_of_position[minimal]];
    const CubeVertexIterable<CubeElementIds::Edge> ends(edge);
    const double f0 = GetCornerEvaluation(*cells[minimal], ends[0]);
    const double f1 = GetCornerEvaluation(*cells[minimal], ends[1]);
    if (!dc_helpers::EdgeHasSignFlip(f0, f1)) {
      return;
    }
    if (f0 >= 0.0) {
      std::swap(ids[1], ids[3]);
      std::swap(cells[1], cells[3]);
      std::swap(addresses[1], addresses[3]);
      if (minimal % 2 == 1) {
        minimal = 4 - minimal;
      }
    }

    std::array<Eigen::Vector3d, 4> q;
    for (unsigned k = 0; k < 4; ++k) {
      q[k] = CalculateCubeVertex(*cells[k]);
    }
    std::array<bool, 4> marked{false, false, false, false};
    std::array<Eigen::Vector3d, 4> g;
    for (unsigned k = 0; k < 4; ++k) {
      const unsigned j = (k + 1) % 4;
      if (addresses[k].GetLevel() == addresses[j].GetLevel()) {
        continue;
      }
      const unsigned d = addresses[k].GetLevel() > addresses[j].GetLevel() ? k : j;
      const unsigned s = d == k ? j : k;
      const CubeElementIds::Face face = dc_helpers::CalculateCommonFace(ids[d], ids[s]);
      const Rect<3, double> box = dc_helpers::CalculateCellBox(addresses[d]);
      const CubeVertexIterable<CubeElementIds::Face> corners(face);
      const Eigen::Vector3d c0 = Corner(box, corners[0]);
      const Eigen::Vector3d c3 = Corner(box, corners[3]);
      if (!dc_helpers::SegmentIntersectsBox({q[k], q[j]}, Rect<3, double>(c0, c3 - c0))) {
        g[k] = CalculateFaceVertex(*cells[d], face);
        marked[k] = true;
      }
    }

    const bool any_marked = marked[0] || marked[1] || marked[2] || marked[3];
    if (!any_marked) {
      const std::array<S, 4> steppers{*cells[0], *cells[1], *cells[2], *cells[3]};
      const unsigned start = GetTriangulationStartIndex(steppers, q);
      const dc_helpers::Segment segment =
          dc_helpers::CalculateEdgeSegment(dc_helpers::CalculateCellBox(addresses[minimal]), edge);
      for (const unsigned t : {start, 1u - start}) {
        if (dc_helpers::IsValidQuadSplit(q, t, segment)) {
          const unsigned a = m_container->AddVertex(q[t]);
          const unsigned b = m_container->AddVertex(q[(t + 1) % 4]);
          const unsigned c = m_container->AddVertex(q[(t + 3) % 4]);
          const unsigned e = m_container->AddVertex(q[(t + 2) % 4]);
          m_container->AddTriangleStrip({a, b, c, e});
          return;
        }
      }
    }
    std::vector<unsigned int> fan;
    fan.push_back(m_container->AddVertex(CalculateEdgeVertex(*cells[minimal], edge)));
    for (unsigned k = 0; k < 4; ++k) {
      fan.push_back(m_container->AddVertex(q[k]));
      if (marked[k]) {
        fan.push_back(m_container->AddVertex(g[k]));
      }
    }
    fan.push_back(fan[1]);
    m_container->AddTriangleFan(fan);
  }

private:
  static Eigen::Vector3d Corner(const Rect<3, double>& i_box, CubeElementIds::Vertex i_vertex) {
    return i_box.GetOrigin() + i_box.GetSize().cwiseProduct(Eigen::Vector3d(
                                   i_vertex & 1u, (i_vertex >> 1) & 1u, (i_vertex >> 2) & 1u));
  }

  std::shared_ptr<SimplexMesh<2, 3, float>> m_mesh;
  std::shared_ptr<ITriangleContainer> m_container;
};

} // namespace Isosurfacing
} // namespace kvt
