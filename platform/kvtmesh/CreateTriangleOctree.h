#pragma once

#include <memory>
#include <vector>

#include "kvtmath3d/AffineTransform.h"
#include "kvtmesh/SimplexMesh.h"
#include "kvtmesh/kvtmesh_export.h"
#include "kvtoctree/Tree.h"

namespace kvt
{

/// Builds an octree over the unit cube whose leaves list triangle indices of i_mesh. i_transform maps
/// world coordinates into the unit cube. Every triangle is listed in each leaf whose cell its transformed
/// surface meets (cells are widened by a small margin, so a triangle may also appear in a leaf it only
/// nearly touches; it is never missing). A node is split while it lists more than
/// i_maximum_triangles_per_leaf triangles and lies less than i_maximum_depth levels below the root.
/// Interior nodes carry empty lists; children are in vertex-id order. Triangles outside the unit cube
/// are listed nowhere.
KVTMESH_EXPORT std::unique_ptr<octree::Tree<std::vector<unsigned int>>>
CreateTriangleOctree(const SimplexMesh<2, 3, float>& i_mesh, const AffineTransform<float>& i_transform,
                     unsigned int i_maximum_triangles_per_leaf, unsigned int i_maximum_depth);

} // namespace kvt
