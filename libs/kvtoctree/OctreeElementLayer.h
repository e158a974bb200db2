#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "kvtmath3d/CubeEdgeIterable.h"
#include "kvtmath3d/CubeElement.h"
#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/CubeFaceIterable.h"
#include "kvtoctree/IndexStack.h"
#include "kvtoctree/Node.h"
#include "kvtoctree/Stepper.h"
#include "kvtutility/Optional.h"

namespace kvt {
namespace octree {

/// Per-cell payload of an element layer: the slots of the cell's canonical elements (vertex 0, the
/// edges along x, y, z and the faces with normal x, y, z through it, the cell itself). An engaged slot
/// means "computed".
template <typename V, typename E, typename F, typename C> struct OELNodeData {
  optional<V> m_vertex;
  std::array<optional<E>, 3> m_edges;
  std::array<optional<F>, 3> m_faces;
  optional<C> m_cube;
};

template <typename V, typename E, typename F, typename C> using OELNode = Node<OELNodeData<V, E, F, C>>;

template <typename V, typename E, typename F, typename C> class OELStepper;
template <typename V, typename E, typename F, typename C> class ConstOELStepper;

/// Computes the data of the cell under a stepper of an element layer (its elements' slots through the
/// stepper). Destroyed through its own type by its owner.
template <typename V, typename E, typename F, typename C> class INodeDataCalculator {
public:
  virtual void CalculateNodeData(const OELStepper<V, E, F, C>& i_stepper) const = 0;

protected:
  INodeDataCalculator() = default;
  INodeDataCalculator(const INodeDataCalculator&) = default;
  INodeDataCalculator& operator=(const INodeDataCalculator&) = default;
  ~INodeDataCalculator() = default;
};

namespace detail {

/// The cell of the same level that owns the element with position bits i_position: +1 along each axis
/// whose bit is set. Throws std::logic_error when that cell does not exist at the stepper's level (the
/// element would be read from another element's slot).
template <typename S> S MoveToOwner(const S& i_stepper, unsigned i_position) {
  S owner(i_stepper);
  if (i_position == 0) {
    return owner;
  }
  const unsigned span = ~i_position & 7u;
  if (!owner.MoveToNeighbor(CubeElement<3>::CreateFromId((span << 3) | i_position)) ||
      owner.GetIndexStack().GetLevel() != i_stepper.GetIndexStack().GetLevel()) {
    throw std::logic_error("[OctreeElementLayer] The cell owning the element does not exist");
  }
  return owner;
}

/// Element access shared by the mutable and the read-only layer stepper.
template <typename S, typename Data> struct OELSlots {
  static auto& Vertex(const S& i_stepper, CubeElementIds::Vertex i_vertex) {
    return MoveToOwner(i_stepper, i_vertex).GetNode().GetData().m_vertex;
  }
  static auto& Edge(const S& i_stepper, CubeElementIds::Edge i_edge) {
    const CubeElement<3> element(i_edge);
    return MoveToOwner(i_stepper, element.GetPosition()).GetNode().GetData().m_edges[element.GetSpan() / 2];
  }
  static auto& Face(const S& i_stepper, CubeElementIds::Face i_face) {
    const CubeElement<3> element(i_face);
    return MoveToOwner(i_stepper, element.GetPosition())
        .GetNode()
        .GetData()
        .m_faces[(element.GetSpan() ^ 6u) / 2];
  }
  static bool IsLeaf(const S& i_stepper) {
    const auto& node = i_stepper.GetNode();
    return node.IsLeaf() || !node.GetChildren()[CubeElementIds::Vertex111].GetData().m_cube.has_value();
  }
};

} // namespace detail

/// Stepper over an element layer: every Stepper operation, the slots of the cell's 8 vertices, 12
/// edges, 6 faces (in the cells that own them) and its cube, the layer's leaf test and Expand.
template <typename V, typename E, typename F, typename C>
class OELStepper : public Stepper<OELNode<V, E, F, C>> {
  using Slots = detail::OELSlots<OELStepper, OELNodeData<V, E, F, C>>;

public:
  using Calculator = INodeDataCalculator<V, E, F, C>;

  OELStepper(OELNode<V, E, F, C>& i_root, const IndexStack& i_address)
      : Stepper<OELNode<V, E, F, C>>(i_root, i_address) {}

  optional<V>& GetVertexData(CubeElementIds::Vertex i_vertex) const { return Slots::Vertex(*this, i_vertex); }
  optional<E>& GetEdgeData(CubeElementIds::Edge i_edge) const { return Slots::Edge(*this, i_edge); }
  optional<F>& GetFaceData(CubeElementIds::Face i_face) const { return Slots::Face(*this, i_face); }
  optional<C>& GetCubeData() const { return this->GetNode().GetData().m_cube; }

  /// No children, or children whose child 7 has not been calculated.
  bool IsLeaf() const { return Slots::IsLeaf(*this); }

  /// Gives the cell and its seven upper neighbours children (a coarser neighbour is split one level),
  /// then calculates the cell's children 0 to 7 in order.
  void Expand(const Calculator& i_calculator) const {
    for (unsigned v = 0; v < 8; ++v) {
      OELStepper neighbour(*this);
      if (v != 0) {
        neighbour.MoveToNeighbor(CubeElement<3>::CreateFromId(((~v & 7u) << 3) | v));
      }
      if (neighbour.GetNode().IsLeaf()) {
        neighbour.GetNode().Subdivide({});
      }
    }
    for (unsigned v = 0; v < 8; ++v) {
      OELStepper child(*this);
      child.MoveToChild(static_cast<CubeElementIds::Vertex>(v));
      i_calculator.CalculateNodeData(child);
    }
  }
};

/// Read-only stepper over an element layer, with the same element reads and leaf test.
template <typename V, typename E, typename F, typename C>
class ConstOELStepper : public Stepper<const OELNode<V, E, F, C>> {
  using Slots = detail::OELSlots<ConstOELStepper, OELNodeData<V, E, F, C>>;

public:
  ConstOELStepper(const OELNode<V, E, F, C>& i_root, const IndexStack& i_address)
      : Stepper<const OELNode<V, E, F, C>>(i_root, i_address) {}
  ConstOELStepper(const OELStepper<V, E, F, C>& i_stepper)
      : Stepper<const OELNode<V, E, F, C>>(static_cast<Stepper<const OELNode<V, E, F, C>>>(i_stepper)) {}

  const optional<V>& GetVertexData(CubeElementIds::Vertex i_vertex) const {
    return Slots::Vertex(*this, i_vertex);
  }
  const optional<E>& GetEdgeData(CubeElementIds::Edge i_edge) const { return Slots::Edge(*this, i_edge); }
  const optional<F>& GetFaceData(CubeElementIds::Face i_face) const { return Slots::Face(*this, i_face); }
  const optional<C>& GetCubeData() const { return this->GetNode().GetData().m_cube; }
  bool IsLeaf() const { return Slots::IsLeaf(*this); }
};

/// Moves down from i_start along the relative address i_relative, expanding leaves (layer sense) on the
/// way; stops higher than asked when a calculation leaves a cell a leaf.
template <typename V, typename E, typename F, typename C>
OELStepper<V, E, F, C> ExpandTo(const OELStepper<V, E, F, C>& i_start, const IndexStack& i_relative,
                                const INodeDataCalculator<V, E, F, C>& i_calculator) {
  OELStepper<V, E, F, C> cursor(i_start);
  IndexStack relative(i_relative);
  while (relative.GetLevel() > 0) {
    if (cursor.IsLeaf()) {
      cursor.Expand(i_calculator);
    }
    const CubeElementIds::Vertex v = relative.GetIndexTop();
    if (!cursor.IsLeaf()) {
      cursor.MoveToChild(v);
    }
    relative.PopTop(1);
  }
  return cursor;
}

/// An octree that grows on demand and stores one datum per vertex, edge and face in the cell that owns
/// it (so neighbouring cells of a level share it) and one per cell. The unit cube is the root's child 0
/// (a cell's geometry is its address without the top level); the other octants exist so that every
/// element of that region has an owner. Built and read on one thread.
template <typename V, typename E, typename F, typename C> class OctreeElementLayer {
public:
  using Stepper = OELStepper<V, E, F, C>;
  using ConstStepper = ConstOELStepper<V, E, F, C>;

  /// Splits the root and calculates its child 0.
  explicit OctreeElementLayer(const INodeDataCalculator<V, E, F, C>& i_calculator) {
    m_root.Subdivide({});
    Stepper domain = GetStepper();
    domain.MoveToChild(CubeElementIds::Vertex000);
    i_calculator.CalculateNodeData(domain);
  }

  Stepper GetStepper() { return Stepper(m_root, IndexStack()); }
  ConstStepper GetStepper() const { return ConstStepper(m_root, IndexStack()); }

private:
  OELNode<V, E, F, C> m_root;
};

/// Fills the slots of a cell with fixed values: vertices by id, faces and edges by their place in the
/// cube's face and edge orders, the cube; with m_keep_computed nonzero, slots already computed stay.
template <typename V, typename E, typename F, typename C>
class PredefinedNodeDataCalculator : public INodeDataCalculator<V, E, F, C> {
public:
  PredefinedNodeDataCalculator(std::array<V, 8> i_vertices, std::array<E, 12> i_edges,
                               std::array<F, 6> i_faces, C i_cube, std::uint32_t i_keep_computed)
      : m_vertices(std::move(i_vertices)), m_edges(std::move(i_edges)), m_faces(std::move(i_faces)),
        m_cube(std::move(i_cube)), m_keep_computed(i_keep_computed) {}

  void CalculateNodeData(const OELStepper<V, E, F, C>& i_stepper) const override {
    for (unsigned v = 0; v < 8; ++v) {
      Assign(i_stepper.GetVertexData(static_cast<CubeElementIds::Vertex>(v)), m_vertices[v]);
    }
    const CubeFaceIterable<CubeElementIds::Cube> faces;
    for (unsigned k = 0; k < 6; ++k) {
      Assign(i_stepper.GetFaceData(faces[k]), m_faces[k]);
    }
    const CubeEdgeIterable<CubeElementIds::Cube> edges;
    for (unsigned k = 0; k < 12; ++k) {
      Assign(i_stepper.GetEdgeData(edges[k]), m_edges[k]);
    }
    Assign(i_stepper.GetCubeData(), m_cube);
  }

private:
  template <typename T> void Assign(optional<T>& io_slot, const T& i_value) const {
    if (m_keep_computed == 0 || !io_slot.has_value()) {
      io_slot = i_value;
    }
  }

  std::array<V, 8> m_vertices;
  std::array<E, 12> m_edges;
  std::array<F, 6> m_faces;
  C m_cube;
  std::uint32_t m_keep_computed;
};

} // namespace octree
} // namespace kvt
