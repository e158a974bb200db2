/*
 * Merges repeated vertices in front of a wrapped container. A position seen before gets its
 * earlier index back, so primitives built from the returned indices share vertices and need no
 * remapping.
 */
#include "kvtisosurfacing/TriangleContainerWithVertexFilter.h"

#include <stdexcept>
#include <utility>

namespace kvt {

TriangleContainerWithVertexFilter::TriangleContainerWithVertexFilter(
    std::shared_ptr<ITriangleContainer> ip_container)
    : mp_container(std::move(ip_container)) {
  if (!mp_container) {
    throw std::invalid_argument("ip_container cannot be nullptr.");
  }
}

unsigned int TriangleContainerWithVertexFilter::AddVertex_(const Eigen::Vector3d& i_position) {
  const auto found = m_welded.find(i_position);
  if (found != m_welded.end()) {
    return found->second;
  }
  // The map entry is written only after the wrapped container has accepted the vertex, so an
  // exception there leaves no index recorded for the position.
  const unsigned int index = mp_container->AddVertex(i_position);
  m_welded.emplace(i_position, index);
  return index;
}

// Welding can give two corners the same index; such triangles are still forwarded.
void TriangleContainerWithVertexFilter::AddTriangle_(const std::array<unsigned int, 3>& i_triangle) {
  mp_container->AddTriangle(i_triangle);
}

void TriangleContainerWithVertexFilter::AddTriangleFan_(const std::vector<unsigned int>& i_indices) {
  mp_container->AddTriangleFan(i_indices);
}

void TriangleContainerWithVertexFilter::AddTriangleStrip_(const std::vector<unsigned int>& i_indices) {
  mp_container->AddTriangleStrip(i_indices);
}

} // namespace kvt
