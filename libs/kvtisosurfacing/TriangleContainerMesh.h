#pragma once

#include <memory>
#include <utility>

#include "kvtisosurfacing/ITriangleContainer.h"
#include "kvtmesh/SimplexMesh.h"

namespace kvt {

template <typename Mesh> class TriangleContainerMesh;

/// Appends to a shared triangle mesh: vertices rounded to float, triangles in the given order; a
/// triangle whose indices repeat is dropped.
template <> class TriangleContainerMesh<SimplexMesh<2, 3, float>> : public ITriangleContainer {
public:
  explicit TriangleContainerMesh(std::shared_ptr<SimplexMesh<2, 3, float>> ip_mesh)
      : mp_mesh(std::move(ip_mesh)) {}

private:
  unsigned int AddVertex_(const Eigen::Vector3d& i_position) override {
    return mp_mesh->AddVertex(i_position.cast<float>());
  }
  void AddTriangle_(const std::array<unsigned int, 3>& i_triangle) override {
    if (i_triangle[0] == i_triangle[1] || i_triangle[1] == i_triangle[2] || i_triangle[0] == i_triangle[2]) {
      return;
    }
    mp_mesh->AddTriangle(i_triangle[0], i_triangle[1], i_triangle[2]);
  }

  std::shared_ptr<SimplexMesh<2, 3, float>> mp_mesh;
};

} // namespace kvt
