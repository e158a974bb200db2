#pragma once

namespace kvt {
namespace octree {

/// Decides which nodes a pre-order iteration visits; a rejected node prunes its subtree.
template <typename S> class IIteratorStrategy {
public:
  virtual ~IIteratorStrategy() = default;
  virtual bool Accept(const S& i_stepper) const = 0;
};

/// Accepts every node.
template <typename S> class IteratorStrategyAlwaysTrue : public IIteratorStrategy<S> {
public:
  bool Accept(const S&) const override { return true; }
};

} // namespace octree
} // namespace kvt
