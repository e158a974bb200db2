#pragma once

#include <functional>
#include <utility>

#include <tbb/concurrent_unordered_map.h>
#include <tbb/scalable_allocator.h>

#include "kvtfields/grid/IndexHash.h"
#include "kvtfields/grid/Layer.h"
#include "kvtmath3d/Size.h"

namespace kvt {
namespace Grid {

/// Elements of type T for some of the indices of a grid: a concurrent hash map from index to element
/// (IndexHash, scalable allocator). An index has an element or none; elements are never removed or
/// moved, so references to them stay valid for the life of the layer. Lookups and inserts are safe from
/// many threads at once.
template <typename I, typename T,
          typename Map = tbb::concurrent_unordered_map<I, T, IndexHash<I>, std::equal_to<I>,
                                                       tbb::scalable_allocator<std::pair<const I, T>>>>
class OptionalLayer : public Layer<I> {
public:
  explicit OptionalLayer(const Size<3, unsigned int>& i_topology) : m_topology(i_topology) {}
  OptionalLayer(const OptionalLayer&) = delete;
  OptionalLayer& operator=(const OptionalLayer&) = delete;
  ~OptionalLayer() = default;

  const Size<3, unsigned int>& GetTopology() const override { return m_topology; }

  /// The stored element, or nullptr.
  T* Find(const I& i_index) {
    const auto it = m_elements.find(i_index);
    return it == m_elements.end() ? nullptr : &it->second;
  }
  const T* Find(const I& i_index) const {
    const auto it = m_elements.find(i_index);
    return it == m_elements.end() ? nullptr : &it->second;
  }

  /// Stores i_value for i_index unless an element is stored already. Returns the stored element (the new
  /// one or the one that was there) and whether this call stored it.
  std::pair<T*, bool> Insert(const I& i_index, T i_value) {
    const auto result = m_elements.insert(typename Map::value_type(i_index, std::move(i_value)));
    return {&result.first->second, result.second};
  }

  std::size_t GetNumberOfElements() const { return m_elements.size(); }

private:
  Size<3, unsigned int> m_topology;
  Map m_elements;
};

} // namespace Grid
} // namespace kvt
