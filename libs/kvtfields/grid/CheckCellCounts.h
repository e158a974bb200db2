#pragma once

#include <stdexcept>

namespace kvt {
namespace Grid {

/// The check every count of cells entering a grid or a shell passes: at least 1 and below 0xFFFFFFFF,
/// so that the vertex count (cells + 1) is representable. i_counts: anything with size() and operator[]
/// of unsigned counts (Eigen vectors). Returns the counts unchanged; throws std::invalid_argument.
template <typename Counts> const Counts& CheckCellCounts(const Counts& i_counts) {
  for (decltype(i_counts.size()) axis = 0; axis < i_counts.size(); ++axis) {
    if (i_counts[axis] == 0u) {
      throw std::invalid_argument("i_size_cells cannot be empty");
    }
    if (i_counts[axis] == 0xFFFFFFFFu) {
      throw std::invalid_argument("i_size_cells results in a grid with too many vertices to count");
    }
  }
  return i_counts;
}

} // namespace Grid
} // namespace kvt
