#pragma once

#include <memory>

#include "kvtoctree/IIteratorStrategy.h"
#include "kvtoctree/ISubdivisionCriterion.h"
#include "kvtoctree/ISubdivisionStrategy.h"
#include "kvtoctree/TreeIterable.h"

namespace kvt {
namespace octree {

/// Refines a tree depth first from i_start: every leaf for which i_criterion says so is split, with the
/// children's payloads from i_strategy, and the new children are offered to the criterion in their turn.
/// Returns the number of nodes split. Nothing bounds the depth but the criterion (at most 32 levels).
/// Exceptions of criterion and strategy propagate; what was split before stays.
template <typename S>
unsigned SubdivideTree(const S& i_start, const ISubdivisionCriterion<S>& i_criterion,
                       const ISubdivisionStrategy<S>& i_strategy) {
  const TreeIterable<S> iterable(i_start, std::make_shared<IteratorStrategyAlwaysTrue<S>>());
  unsigned count = 0;
  for (auto it = iterable.begin(); it != iterable.end(); ++it) {
    const S& stepper = *it;
    if (stepper.GetNode().IsLeaf() && i_criterion.ShouldSubdivide(stepper)) {
      stepper.GetNode().Subdivide(i_strategy.CalculateChildrenData(stepper));
      ++count;
    }
  }
  return count;
}

} // namespace octree
} // namespace kvt
