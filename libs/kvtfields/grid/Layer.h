#pragma once

#include "kvtmath3d/Size.h"

namespace kvt {
namespace Grid {

/// A layer of elements over the grid elements of index type I: here only the topology (cells per axis) of
/// the grid it covers. Layers are owned and destroyed through their MutableLayer interface.
template <typename I> class Layer {
public:
  virtual const Size<3, unsigned int>& GetTopology() const = 0;

protected:
  Layer() = default;
  Layer(const Layer&) = default;
  Layer& operator=(const Layer&) = default;
  ~Layer() = default;
};

} // namespace Grid
} // namespace kvt
