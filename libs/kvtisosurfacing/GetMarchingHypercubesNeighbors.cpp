/*
 * Lists, for each corner sign configuration of a square or cube, the edges and faces that the
 * surface crosses, which lead to the neighbouring cells it continues into. Each table is built
 * from one test for mixed corners, held in a function-local static and then read by index.
 */
#include "kvtisosurfacing/GetMarchingHypercubesNeighbors.h"

#include <array>
#include <functional>
#include <stdexcept>

#include "kvtisosurfacing/LazyValue.h"
#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/SquareElementIds.h"

namespace kvt {
namespace Isosurfacing {

namespace {

using Table2 = std::array<std::vector<CubeElement<2>>, 16>;
using Table3 = std::array<std::vector<CubeElement<3>>, 256>;

// True when the corners of the element (given by span mask and position) include a set and a clear one.
bool HasMixedCorners(unsigned i_configuration, unsigned i_span, unsigned i_position, unsigned i_dimension) {
  bool any_set = false;
  bool any_clear = false;
  for (unsigned v = 0; v < (1u << i_dimension); ++v) {
    if ((v & ~i_span) != 0) {
      continue;
    }
    // Only offsets along the spanned axes get here, so this visits the element's own corners: span
    // 1 at position 2 gives corners 2 and 3.
    const unsigned corner = i_position | v;
    ((i_configuration >> corner) & 1u ? any_set : any_clear) = true;
  }
  // Swapping set and clear corners changes nothing, so complementary configurations get equal
  // lists, and all-clear or all-set ones get empty lists.
  return any_set && any_clear;
}

Table3 BuildTable3() {
  Table3 table;
  for (unsigned configuration = 0; configuration < 256; ++configuration) {
    // Ids run from 8 (the first edge) to 49 (the last face): edges and faces in increasing id.
    for (unsigned id = 8; id < 56; ++id) {
      // The bits above the lowest three hold the spanned axes, the lowest three the position.
      // Configuration 1, with only corner 0 set, yields ids 8, 16, 24, 32, 40 and 48.
      const unsigned span = id >> 3;
      const unsigned position = id & 7u;
      const unsigned dimensionality = (span & 1u) + ((span >> 1) & 1u) + ((span >> 2) & 1u);
      // A position bit on a spanned axis names no element, as in id 9, so such ids are skipped.
      if ((position & span) != 0 || dimensionality > 2) {
        continue;
      }
      if (HasMixedCorners(configuration, span, position, 3)) {
        table[configuration].push_back(CubeElement<3>::CreateFromId(id));
      }
    }
  }
  return table;
}

Table2 BuildTable2() {
  Table2 table;
  // Lists follow this order, so changing it changes the sequence callers receive.
  const SquareElementIds::Edge order[4] = {SquareElementIds::EdgeY0, SquareElementIds::EdgeX1,
                                           SquareElementIds::EdgeY1, SquareElementIds::EdgeX0};
  for (unsigned configuration = 0; configuration < 16; ++configuration) {
    for (const auto edge : order) {
      if (HasMixedCorners(configuration, static_cast<unsigned>(edge) >> 2, static_cast<unsigned>(edge) & 3u,
                          2)) {
        table[configuration].push_back(CubeElement<2>(edge));
      }
    }
  }
  return table;
}

} // namespace

template <>
const std::vector<CubeElement<2>>& GetMarchingHypercubesNeighbors<2>(unsigned char i_configuration) {
  // An unsigned char can exceed the 16 entries of this table, hence the check before indexing.
  if (i_configuration >= 16) {
    throw std::invalid_argument("GetMarchingHypercubesNeighbors<2>: i_configuration must be less than 16");
  }
  static const std::function<Table2()> producer = &BuildTable2;
  static const LazyValue<Table2> table(producer);
  return table.Get()[i_configuration];
}

template <>
const std::vector<CubeElement<3>>& GetMarchingHypercubesNeighbors<3>(unsigned char i_configuration) {
  // No range check is needed here, since an 8-bit configuration cannot exceed the table's 256
  // entries.
  static const std::function<Table3()> producer = &BuildTable3;
  static const LazyValue<Table3> table(producer);
  return table.Get()[i_configuration];
}

} // namespace Isosurfacing
} // namespace kvt
