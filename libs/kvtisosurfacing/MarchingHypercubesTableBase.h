#pragma once

#include <array>

#include "kvtisosurfacing/kvtisosurfacing_export.h"

namespace kvt {

/// What the marching-hypercubes tables of dimension D share: the configuration of a cell from its
/// corner values (bit i set when corner i is >= 0; a NaN corner counts as negative) and the test for
/// the two configurations without surface.
template <unsigned D> class MarchingHypercubesTableBase;

template <> class KVTISOSURFACING_EXPORT MarchingHypercubesTableBase<2> {
public:
  /// i_values: the 4 corner values in vertex-id order.
  static unsigned char CalculateConfiguration(const std::array<double, 4>& i_values);
  /// True for 0 and 15; throws std::invalid_argument for 16 and above.
  static bool IsConfigurationEmpty(unsigned char i_configuration);

protected:
  MarchingHypercubesTableBase() = default;
};

template <> class KVTISOSURFACING_EXPORT MarchingHypercubesTableBase<3> {
public:
  /// i_values: the 8 corner values in vertex-id order.
  static unsigned char CalculateConfiguration(const std::array<double, 8>& i_values);
  /// True for 0 and 255.
  static bool IsConfigurationEmpty(unsigned char i_configuration);

protected:
  MarchingHypercubesTableBase() = default;
};

} // namespace kvt
