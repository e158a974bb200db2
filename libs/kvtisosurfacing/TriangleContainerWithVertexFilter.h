#pragma once

#include <memory>
#include <unordered_map>

#include "kvtisosurfacing/ITriangleContainer.h"
#include "kvtisosurfacing/PointHash.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"

namespace kvt {

/// Welds vertices with exactly equal positions (+0.0 and -0.0 alike; a NaN never matches) before
/// handing them to the wrapped container, and forwards triangles, fans and strips unchanged. The weld
/// map grows for the filter's lifetime. Copies share the wrapped container but keep their own maps.
class KVTISOSURFACING_EXPORT TriangleContainerWithVertexFilter : public ITriangleContainer {
public:
  /// Throws std::invalid_argument "ip_container cannot be nullptr." for a null container.
  explicit TriangleContainerWithVertexFilter(std::shared_ptr<ITriangleContainer> ip_container);
  TriangleContainerWithVertexFilter(const TriangleContainerWithVertexFilter&) = default;
  TriangleContainerWithVertexFilter(TriangleContainerWithVertexFilter&&) = default;
  TriangleContainerWithVertexFilter& operator=(const TriangleContainerWithVertexFilter&) = default;
  TriangleContainerWithVertexFilter& operator=(TriangleContainerWithVertexFilter&&) noexcept = default;
  ~TriangleContainerWithVertexFilter() = default;

private:
  unsigned int AddVertex_(const Eigen::Vector3d& i_position) override;
  void AddTriangle_(const std::array<unsigned int, 3>& i_triangle) override;
  void AddTriangleFan_(const std::vector<unsigned int>& i_indices) override;
  void AddTriangleStrip_(const std::vector<unsigned int>& i_indices) override;

  std::shared_ptr<ITriangleContainer> mp_container;
  std::unordered_map<Eigen::Vector3d, unsigned int, PointHash> m_welded;
};

} // namespace kvt
