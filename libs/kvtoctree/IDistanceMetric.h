#pragma once

#include "kvtoctree/kvtoctree_export.h"

namespace kvt {
namespace octree {

class IndexStack;

// A distance from something to an octree node, used to visit nodes nearest first.
class KVTOCTREE_EXPORT IDistanceMetric {
public:
  virtual ~IDistanceMetric();

  virtual double Calculate(const IndexStack& i_node) const = 0;
};

} // namespace octree
} // namespace kvt
