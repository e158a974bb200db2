#pragma once

#include <cstddef>

#include "kvtmesh/kvtmesh_export.h"

namespace kvt {

/// Base of all mesh layers: a sequence of elements attached to the vertices, triangles or edges of a
/// mesh. Public calls forward to the private virtual operations of the concrete layer.
class KVTMESH_EXPORT MeshLayer {
public:
  MeshLayer() = default;
  MeshLayer(const MeshLayer&) = default;
  MeshLayer& operator=(const MeshLayer&) = default;
  virtual ~MeshLayer();

  /// Number of elements in the layer.
  std::size_t GetNumberOfElements() const { return GetNumberOfElements_(); }

private:
  virtual std::size_t GetNumberOfElements_() const = 0;
};

}  // namespace kvt
