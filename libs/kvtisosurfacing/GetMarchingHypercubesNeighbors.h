#pragma once

#include <vector>

#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/CubeElement.h"

namespace kvt {
namespace Isosurfacing {

/// The cell elements that the zero set of a configuration crosses: every edge (and, in 3D, face) whose
/// corners include one >= 0 and one < 0, in increasing element id (3D) or in the order 8, 6, 9, 4 (2D).
/// The neighbouring cell across each listed element is where the surface continues. The table is built
/// on the first call, once, from whichever thread comes first; the references stay valid until exit.
template <unsigned D>
const std::vector<CubeElement<D>>& GetMarchingHypercubesNeighbors(unsigned char i_configuration);

/// Throws std::invalid_argument for a configuration of 16 or more.
template <>
KVTISOSURFACING_EXPORT const std::vector<CubeElement<2>>&
GetMarchingHypercubesNeighbors<2>(unsigned char i_configuration);

template <>
KVTISOSURFACING_EXPORT const std::vector<CubeElement<3>>&
GetMarchingHypercubesNeighbors<3>(unsigned char i_configuration);

} // namespace Isosurfacing
} // namespace kvt
