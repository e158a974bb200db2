#pragma once

#include <cstdint>

namespace kvt {

/// Which part of a polycurve a visitor is given: its index and the indices of its start and end vertices.
struct PolycurvePartDescriptor {
  std::uint32_t part_index;
  std::uint32_t start_vertex_index;
  std::uint32_t end_vertex_index;
};

} // namespace kvt
