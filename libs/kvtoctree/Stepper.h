#pragma once

#include <type_traits>

#include <boost/container/small_vector.hpp>

#include "kvtmath3d/CubeElement.h"
#include "kvtmath3d/CubeElementIds.h"
#include "kvtoctree/IndexStack.h"

namespace kvt {
namespace octree {

/// A cursor on an octree without parent pointers: the root, the nodes on the path from level 1 down to
/// the current node, and the current node's address. N is a node type, mutable or const. A stepper owns
/// nothing and is invalid once a node on its path is destroyed. Moves that return false leave the
/// stepper where it was, except MoveToDescendant and MoveToNeighbor, which stop on the deepest existing
/// node along the way. The path keeps its first 12 levels inline, so steppers of shallow trees are copied
/// and moved without allocating.
template <typename N> class Stepper {
public:
  using NodeType = N;

  /// Callers pass an empty (root) address.
  Stepper(N& i_root, const IndexStack& i_index_stack) : m_root(&i_root), m_index_stack(i_index_stack) {}

  /// The read-only stepper on the same node.
  template <typename M = N, typename = std::enable_if_t<!std::is_const<M>::value>>
  operator Stepper<const M>() const {
    Stepper<const M> result(*m_root, IndexStack());
    for (N* node : m_path) {
      result.m_path.push_back(node);
    }
    result.m_index_stack = m_index_stack;
    return result;
  }

  N& GetNode() const { return m_path.empty() ? *m_root : *m_path.back(); }
  const IndexStack& GetIndexStack() const { return m_index_stack; }

  /// False at a leaf; else moves to child i_vertex.
  bool MoveToChild(CubeElementIds::Vertex i_vertex) {
    N& node = GetNode();
    if (node.IsLeaf()) {
      return false;
    }
    m_path.push_back(&node.GetChildren()[i_vertex]);
    m_index_stack.PushBottom(IndexStack(i_vertex));
    return true;
  }

  /// False when the current node is fewer than i_levels below the root; else moves i_levels up.
  bool MoveToParent(unsigned i_levels) {
    if (m_path.size() < i_levels) {
      return false;
    }
    for (unsigned level = 0; level < i_levels; ++level) {
      m_path.pop_back();
    }
    m_index_stack.PopBottom(i_levels);
    return true;
  }

  /// Moves to the parent's next child in vertex order; false at the root and at child 7.
  bool MoveToNextSibling() {
    if (m_path.empty()) {
      return false;
    }
    const unsigned vertex = m_index_stack.GetIndexBottom();
    if (vertex == CubeElementIds::Vertex111) {
      return false;
    }
    N& parent = m_path.size() == 1 ? *m_root : *m_path[m_path.size() - 2];
    const auto next = static_cast<CubeElementIds::Vertex>(vertex + 1);
    m_path.back() = &parent.GetChildren()[next];
    m_index_stack.PopBottom(1);
    m_index_stack.PushBottom(IndexStack(next));
    return true;
  }

  /// Moves to the next node in pre-order that is not a descendant of the current one; false when there
  /// is none.
  bool MoveToNextSubtree() {
    if (m_path.empty()) {
      return false;
    }
    IndexStack address = m_index_stack;
    unsigned levels = 0;
    while (address.GetLevel() > 0 && address.GetIndexBottom() == CubeElementIds::Vertex111) {
      address.PopBottom(1);
      ++levels;
    }
    if (address.GetLevel() == 0) {
      return false;
    }
    MoveToParent(levels);
    return MoveToNextSibling();
  }

  /// Follows the relative address down as far as the tree goes; true when all of it was followed.
  bool MoveToDescendant(IndexStack i_relative) {
    while (i_relative.GetLevel() > 0) {
      if (!MoveToChild(i_relative.GetIndexTop())) {
        return false;
      }
      i_relative.PopTop(1);
    }
    return true;
  }

  /// Moves to the same-level neighbour across i_direction; false without moving when that leaves the
  /// unit cube, false on the coarser leaf when the neighbour's region is not subdivided that far.
  bool MoveToNeighbor(CubeElement<3> i_direction) {
    IndexStack target = m_index_stack;
    if (!target.Step(i_direction)) {
      return false;
    }
    const unsigned levels = m_index_stack.GetNumberOfDifferentBottomLevels(target);
    target.PopTop(target.GetLevel() - levels);
    MoveToParent(levels);
    return MoveToDescendant(target);
  }

private:
  template <typename> friend class Stepper;

  N* m_root;
  boost::container::small_vector<N*, 12> m_path;
  IndexStack m_index_stack;
};

} // namespace octree
} // namespace kvt
