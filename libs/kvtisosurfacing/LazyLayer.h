#pragma once

#include <functional>
#include <stdexcept>
#include <utility>

#include "kvtfields/grid/MutableLayer.h"
#include "kvtisosurfacing/OptionalLayer.h"
#include "kvtmath3d/Size.h"

namespace kvt {
namespace Grid {

/// A layer whose element for an index is computed by the creation function on first access and then
/// kept. Safe for concurrent readers: two threads that miss the same index at once may both compute it;
/// the first insertion stays and both get it, so the creation function must be deterministic and safe
/// to call concurrently. A creation function that throws leaves the index without element. Indices are
/// not bounds-checked; the creation function decides what an index outside the grid means.
template <typename I, typename T, typename Storage = OptionalLayer<I, T>>
class LazyLayer : public MutableLayer<I, T> {
public:
  using CreateFunction = std::function<T(const I&)>;

  /// Throws std::invalid_argument when i_create_initial_value is empty.
  LazyLayer(const Size<3, unsigned int>& i_topology, CreateFunction i_create_initial_value)
      : m_storage(i_topology), m_create(std::move(i_create_initial_value)) {
    if (!m_create) {
      throw std::invalid_argument("i_create_initial_value must be a callable function");
    }
  }

  const Size<3, unsigned int>& GetTopology() const override { return m_storage.GetTopology(); }
  T& At(const I& i_index) override { return Lookup(i_index); }
  const T& At(const I& i_index) const override { return Lookup(i_index); }

  /// Number of elements computed so far.
  std::size_t GetNumberOfElements() const { return m_storage.GetNumberOfElements(); }

private:
  T& Lookup(const I& i_index) const {
    if (T* stored = m_storage.Find(i_index)) {
      return *stored;
    }
    return *m_storage.Insert(i_index, m_create(i_index)).first;
  }

  mutable Storage m_storage;
  CreateFunction m_create;
};

} // namespace Grid
} // namespace kvt
