#pragma once

#include <cstddef>

#include <Eigen/Core>

#include "kvtisosurfacing/kvtisosurfacing_export.h"

namespace kvt {

/// Hash of a point of doubles: the XOR of the 32-bit FNV-1a hashes of the 8 bytes of each coordinate
/// (-0.0 hashed as +0.0, so points equal under == hash alike).
struct KVTISOSURFACING_EXPORT PointHash {
  std::size_t operator()(const Eigen::Vector3d& i_point) const;
};

} // namespace kvt
