#pragma once

#include <utility>

#include "kvtoctree/IndexStack.h"
#include "kvtoctree/Node.h"
#include "kvtoctree/Stepper.h"

namespace kvt {
namespace octree {

/// An octree over the unit cube that owns all its nodes; made from the root payload as a single leaf,
/// refined by Node::Subdivide or SubdivideTree, then read. Concurrent readers are safe while nobody
/// subdivides.
template <typename T> class Tree {
public:
  using NodeType = Node<T>;

  explicit Tree(T i_root_data) : m_root(std::move(i_root_data)) {}

  NodeType& GetRoot() { return m_root; }
  const NodeType& GetRoot() const { return m_root; }

  Stepper<NodeType> GetStepper() { return Stepper<NodeType>(m_root, IndexStack()); }
  Stepper<const NodeType> GetStepper() const { return Stepper<const NodeType>(m_root, IndexStack()); }

private:
  NodeType m_root;
};

} // namespace octree
} // namespace kvt
