#pragma once

#include <cstddef>

#include "kvtmesh/kvtmesh_export.h"

namespace kvt
{

/// Base of all mesh layers: a sequence of elements attached to the vertices, triangles or edges of a
/// mesh. Public calls forward to the private virtual operations of the concrete layer.
class KVTMESH_EXPORT MeshLayer
{
    // Virtual operations in slot order: element count, destructor (then element access in dense layers).
    virtual std::size_t GetNumberOfElements_() const = 0;

public:
    MeshLayer() = default;
    MeshLayer(const MeshLayer&) = default;
    MeshLayer& operator=(const MeshLayer&) = default;
    virtual ~MeshLayer();

    /// Number of elements in the layer.
    std::size_t GetNumberOfElements() const { return GetNumberOfElements_(); }
};

} // namespace kvt
