#pragma once

#include <memory>

#include "kvtisosurfacing/ITriangleContainer.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/AffineTransform.h"

namespace kvt {

/// Maps every vertex by an affine transform (no division; the exact identity passes points unchanged)
/// before handing it to the wrapped container; triangles, fans and strips go to the wrapped container's
/// public operations. Copies share the wrapped container.
class KVTISOSURFACING_EXPORT TriangleContainerTransform : public ITriangleContainer {
public:
  /// Throws std::invalid_argument "ip_container cannot be null" for a null container.
  TriangleContainerTransform(AffineTransform<double> i_transform,
                             std::shared_ptr<ITriangleContainer> ip_container);

private:
  unsigned int AddVertex_(const Eigen::Vector3d& i_position) override;
  void AddTriangle_(const std::array<unsigned int, 3>& i_triangle) override;
  void AddTriangleFan_(const std::vector<unsigned int>& i_indices) override;
  void AddTriangleStrip_(const std::vector<unsigned int>& i_indices) override;

  std::shared_ptr<ITriangleContainer> mp_container;
  AffineTransform<double> m_transform;
};

} // namespace kvt
