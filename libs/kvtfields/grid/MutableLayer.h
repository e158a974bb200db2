#pragma once

#include "kvtfields/grid/Layer.h"

namespace kvt {
namespace Grid {

/// Elements of type T stored (or computed on first access) per grid element of index type I. An
/// implementation used from several threads must allow concurrent access to its elements.
template <typename I, typename T> class MutableLayer : public Layer<I> {
public:
  virtual ~MutableLayer() = default;
  virtual T& At(const I& i_index) = 0;
  virtual const T& At(const I& i_index) const = 0;
};

} // namespace Grid
} // namespace kvt
