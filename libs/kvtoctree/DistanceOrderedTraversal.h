#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "kvtmath3d/CubeElementIds.h"
#include "kvtoctree/IDistanceMetric.h"

namespace kvt {
namespace octree {

/// Best-first walk over an octree: nodes come in order of increasing metric (ties as the heap leaves
/// them), and nodes whose metric exceeds the current maximum are dropped. The caller may lower the
/// maximum while walking (SetMaximumDistanceMetric), which prunes at once. The traversal is its own
/// iterator: it runs while its heap is non-empty; dereferencing gives the front stepper.
template <typename S> class DistanceOrderedTraversal {
public:
  /// Throws std::invalid_argument when ip_distance_metric is null. The start node is always visited.
  DistanceOrderedTraversal(const S& i_start, std::shared_ptr<const IDistanceMetric> ip_distance_metric,
                           double i_maximum_distance_metric)
      : mp_metric(std::move(ip_distance_metric)), m_maximum(i_maximum_distance_metric) {
    if (!mp_metric) {
      throw std::invalid_argument("ip_distance_metric cannot be a null pointer");
    }
    m_heap.reserve(64);
    m_heap.push_back({i_start, mp_metric->Calculate(i_start.GetIndexStack())});
  }

  DistanceOrderedTraversal begin() const { return *this; }
  DistanceOrderedTraversal end() const { return DistanceOrderedTraversal(); }

  const S& operator*() const { return m_heap.front().stepper; }
  const S* operator->() const { return &m_heap.front().stepper; }
  double GetFrontMetric() const { return m_heap.front().metric; }
  double GetMaximumDistanceMetric() const { return m_maximum; }

  /// Pops the front node and pushes those of its children within the maximum; ends the walk when the
  /// front lies beyond the maximum.
  DistanceOrderedTraversal& operator++() {
    if (m_heap.empty()) {
      return *this;
    }
    if (m_heap.front().metric > m_maximum) {
      m_heap.clear();
      return *this;
    }
    std::pop_heap(m_heap.begin(), m_heap.end(), GreaterMetric());
    Entry entry = std::move(m_heap.back());
    m_heap.pop_back();
    if (!entry.stepper.GetNode().IsLeaf()) {
      for (unsigned v = 0; v < 8; ++v) {
        S child = entry.stepper;
        child.MoveToChild(static_cast<CubeElementIds::Vertex>(v));
        const double metric = mp_metric->Calculate(child.GetIndexStack());
        if (metric <= m_maximum) {
          m_heap.push_back({std::move(child), metric});
          std::push_heap(m_heap.begin(), m_heap.end(), GreaterMetric());
        }
      }
    }
    return *this;
  }

  /// Throws std::invalid_argument unless i_maximum is below the current maximum.
  void SetMaximumDistanceMetric(double i_maximum) {
    if (i_maximum >= m_maximum) {
      throw std::invalid_argument("The current maximum distance metric is already smaller than or equal to "
                                  "the given maximum distance "
                                  "metric.");
    }
    m_maximum = i_maximum;
    if (!m_heap.empty() && m_heap.front().metric > m_maximum) {
      m_heap.clear();
    }
  }

  bool operator!=(const DistanceOrderedTraversal& i_other) const {
    if (m_heap.empty() || i_other.m_heap.empty()) {
      return m_heap.empty() != i_other.m_heap.empty();
    }
    return m_heap.front().stepper.GetIndexStack() != i_other.m_heap.front().stepper.GetIndexStack();
  }
  bool operator==(const DistanceOrderedTraversal& i_other) const { return !(*this != i_other); }

private:
  struct Entry {
    S stepper;
    double metric;
  };
  struct GreaterMetric {
    bool operator()(const Entry& i_a, const Entry& i_b) const { return i_a.metric > i_b.metric; }
  };

  DistanceOrderedTraversal() : m_maximum(0.0) {}

  std::shared_ptr<const IDistanceMetric> mp_metric;
  double m_maximum;
  std::vector<Entry> m_heap;
};

} // namespace octree
} // namespace kvt
