#pragma once

#include <memory>
#include <utility>

#include "kvtmath3d/CubeElementIds.h"
#include "kvtoctree/IIteratorStrategy.h"
#include "kvtutility/Optional.h"

namespace kvt {
namespace octree {

/// Pre-order iterator over the nodes below a start stepper, children in vertex order; nodes the strategy
/// rejects are skipped with their subtrees. Dereferencing gives the current stepper.
template <typename S> class TreeIterator {
public:
  /// The end iterator.
  TreeIterator() = default;
  TreeIterator(const S& i_start, std::shared_ptr<const IIteratorStrategy<S>> i_strategy)
      : m_stepper(i_start), m_strategy(std::move(i_strategy)), m_at_end(!m_strategy->Accept(i_start)) {}

  const S& operator*() const { return *m_stepper; }
  const S* operator->() const { return &*m_stepper; }

  TreeIterator& operator++() {
    S& stepper = *m_stepper;
    if (!stepper.MoveToChild(CubeElementIds::Vertex000) && !stepper.MoveToNextSubtree()) {
      m_at_end = true;
      return *this;
    }
    while (!m_strategy->Accept(stepper)) {
      if (!stepper.MoveToNextSubtree()) {
        m_at_end = true;
        return *this;
      }
    }
    return *this;
  }

  bool operator==(const TreeIterator& i_other) const {
    if (m_at_end || i_other.m_at_end) {
      return m_at_end && i_other.m_at_end;
    }
    return m_stepper->GetIndexStack() == i_other.m_stepper->GetIndexStack();
  }
  bool operator!=(const TreeIterator& i_other) const { return !(*this == i_other); }

private:
  optional<S> m_stepper;
  std::shared_ptr<const IIteratorStrategy<S>> m_strategy;
  bool m_at_end = true;
};

/// The nodes below (and after, in pre-order) a start stepper that a strategy accepts; started at the
/// root it covers the whole tree.
template <typename S> class TreeIterable {
public:
  TreeIterable(const S& i_start, std::shared_ptr<const IIteratorStrategy<S>> i_strategy)
      : m_start(i_start), m_strategy(std::move(i_strategy)) {}

  TreeIterator<S> begin() const { return TreeIterator<S>(m_start, m_strategy); }
  TreeIterator<S> end() const { return TreeIterator<S>(); }

private:
  S m_start;
  std::shared_ptr<const IIteratorStrategy<S>> m_strategy;
};

} // namespace octree
} // namespace kvt
