#pragma once

#include <array>
#include <type_traits>

namespace kvt {
namespace octree {

/// Computes the payloads of the eight children of the node under a mutable stepper, indexed by child
/// vertex id.
template <typename S> class ISubdivisionStrategy {
public:
  using DataType = typename std::remove_const_t<typename S::NodeType>::DataType;

  virtual ~ISubdivisionStrategy() = default;
  virtual std::array<DataType, 8> CalculateChildrenData(const S& i_stepper) const = 0;
};

} // namespace octree
} // namespace kvt
