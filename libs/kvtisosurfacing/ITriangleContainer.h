#pragma once

#include <array>
#include <vector>

#include <Eigen/Core>

#include "kvtisosurfacing/kvtisosurfacing_export.h"

namespace kvt {

/// Sink of an extraction: vertices (each returns the index the sink knows it by) and triangles, fans
/// and strips of those indices. Containers are created and owned through std::shared_ptr of their own
/// type and take no locks: calls on one container, or one chain, must not overlap. Indices are not
/// checked.
class KVTISOSURFACING_EXPORT ITriangleContainer {
public:
  unsigned int AddVertex(const Eigen::Vector3d& i_position) { return AddVertex_(i_position); }
  void AddTriangle(const std::array<unsigned int, 3>& i_triangle) { AddTriangle_(i_triangle); }
  /// Triangles (a0, ak, ak+1). Throws std::out_of_range "At least 3 vertices should be passed." for
  /// fewer than 3 indices.
  void AddTriangleFan(const std::vector<unsigned int>& i_indices);
  /// Triangles (ak, ak+1, ak+2) for even k and (ak, ak+2, ak+1) for odd k, all wound like the first.
  /// Throws like AddTriangleFan.
  void AddTriangleStrip(const std::vector<unsigned int>& i_indices);

protected:
  ITriangleContainer() = default;
  ITriangleContainer(const ITriangleContainer&) = default;
  ITriangleContainer& operator=(const ITriangleContainer&) = default;
  ~ITriangleContainer() = default;

private:
  virtual unsigned int AddVertex_(const Eigen::Vector3d& i_position) = 0;
  virtual void AddTriangle_(const std::array<unsigned int, 3>& i_triangle) = 0;
  /// Default: the fan decomposition through AddTriangle_.
  virtual void AddTriangleFan_(const std::vector<unsigned int>& i_indices);
  /// Default: the strip decomposition through AddTriangle_.
  virtual void AddTriangleStrip_(const std::vector<unsigned int>& i_indices);
};

} // namespace kvt
