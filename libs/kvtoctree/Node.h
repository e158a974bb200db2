#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>

namespace kvt {
namespace octree {

/// One node of a pointer-linked octree over the unit cube: a payload stored inline and, unless the node
/// is a leaf, eight children allocated as one block and indexed by cube vertex id (bit 0 the upper half
/// in x, bit 1 in y, bit 2 in z). Copying copies the whole subtree; no parent pointers.
template <typename T> class Node {
public:
  using DataType = T;
  using Children = std::array<Node, 8>;

  Node() = default;
  explicit Node(T i_data) : m_data(std::move(i_data)) {}
  Node(const Node& i_other)
      : m_children(i_other.m_children ? std::make_unique<Children>(*i_other.m_children) : nullptr),
        m_data(i_other.m_data) {}
  Node(Node&&) noexcept = default;
  Node& operator=(const Node& i_other) {
    if (this != &i_other) {
      Node copy(i_other);
      *this = std::move(copy);
    }
    return *this;
  }
  Node& operator=(Node&&) noexcept = default;
  ~Node() = default;

  bool IsLeaf() const { return !m_children; }

  /// Throws std::logic_error for a leaf.
  Children& GetChildren() {
    if (!m_children) {
      throw std::logic_error("Tried to get the children of a leaf node");
    }
    return *m_children;
  }
  const Children& GetChildren() const {
    if (!m_children) {
      throw std::logic_error("Tried to get the children of a leaf node");
    }
    return *m_children;
  }

  T& GetData() { return m_data; }
  const T& GetData() const { return m_data; }

  /// Makes eight leaves carrying i_data (position = child vertex id) the node's children; children the
  /// node already had are destroyed with their subtrees.
  void Subdivide(std::array<T, 8> i_data) {
    m_children = MakeChildren(std::move(i_data), std::make_index_sequence<8>());
  }

private:
  template <std::size_t... I>
  static std::unique_ptr<Children> MakeChildren(std::array<T, 8>&& i_data, std::index_sequence<I...>) {
    return std::unique_ptr<Children>(new Children{{Node(std::move(i_data[I]))...}});
  }

  std::unique_ptr<Children> m_children;
  T m_data{};
};

} // namespace octree
} // namespace kvt
