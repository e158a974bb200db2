/*
 * Adapter that moves vertices into another coordinate system on their way to a wrapped container.
 * Vertex indices come from that container, so triangles, fans and strips can be passed on without
 * translating them.
 */
#include "kvtisosurfacing/TriangleContainerTransform.h"

#include <stdexcept>
#include <utility>

namespace kvt {

TriangleContainerTransform::TriangleContainerTransform(AffineTransform<double> i_transform,
                                                       std::shared_ptr<ITriangleContainer> ip_container)
    : mp_container(std::move(ip_container)), m_transform(std::move(i_transform)) {
  // Tests the member because the parameter has already been moved from.
  if (!mp_container) {
    throw std::invalid_argument("ip_container cannot be null");
  }
}

// Returns the wrapped container's own index, which callers must use in later triangles.
unsigned int TriangleContainerTransform::AddVertex_(const Eigen::Vector3d& i_position) {
  return mp_container->AddVertex(m_transform.TransformPoint(i_position));
}

void TriangleContainerTransform::AddTriangle_(const std::array<unsigned int, 3>& i_triangle) {
  mp_container->AddTriangle(i_triangle);
}

void TriangleContainerTransform::AddTriangleFan_(const std::vector<unsigned int>& i_indices) {
  mp_container->AddTriangleFan(i_indices);
}

void TriangleContainerTransform::AddTriangleStrip_(const std::vector<unsigned int>& i_indices) {
  mp_container->AddTriangleStrip(i_indices);
}

} // namespace kvt
