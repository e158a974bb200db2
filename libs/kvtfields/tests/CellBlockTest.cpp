/*
 * Checks the walk over a rectangular block of grid cells given by its lowest and highest cell,
 * both included. Iteration order, random offsets, iterator lifetime and the two places where a
 * size can overflow are covered.
 */
#include "kvtfields/grid/CellBlock.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

using kvt::Grid::CellBlock;
using kvt::Grid::CellIndex;

TEST(CellBlock, WalksFirstComponentFastest) {
  const CellBlock<3> block(CellIndex<3>(1, 2, 3), CellIndex<3>(2, 3, 4));
  std::vector<CellIndex<3>> cells;
  for (auto it = block.begin(); it != block.end(); ++it) {
    cells.push_back(*it);
  }
  const std::vector<CellIndex<3>> expected{{1, 2, 3}, {2, 2, 3}, {1, 3, 3}, {2, 3, 3},
                                           {1, 2, 4}, {2, 2, 4}, {1, 3, 4}, {2, 3, 4}};
  EXPECT_EQ(cells, expected);
  // Offset 5 is 1 + 0 * 2 + 1 * 4 in a block of side 2, so the lowest cell moves by (1, 0, 1).
  EXPECT_EQ(*(block.begin() + 5), CellIndex<3>(2, 2, 4));
}

TEST(CellBlock, EqualCornersHoldOneCell) {
  const CellBlock<2> block(CellIndex<2>(4, 5), CellIndex<2>(4, 5));
  auto it = block.begin();
  EXPECT_EQ(*it, CellIndex<2>(4, 5));
  EXPECT_EQ(++it, block.end());
}

TEST(CellBlock, IteratorKeepsItsBlockAlive) {
  // The block is a temporary that is gone after this statement, yet the iterator is advanced and
  // read afterwards.
  auto it = CellBlock<2>(CellIndex<2>(0, 0), CellIndex<2>(1, 1)).begin();
  ++it;
  EXPECT_EQ(*it, CellIndex<2>(1, 0));
}

TEST(CellBlock, RejectsReversedCornersAndUnrepresentableSizes) {
  try {
    CellBlock<3>(CellIndex<3>(1, 0, 0), CellIndex<3>(0, 0, 0));
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "i_highest_cell_index must be component-wise greater than i_lowest_cell_index");
  }
  try {
    // With both ends included this side holds 2^32 cells, one more than a 32-bit count can
    // express.
    CellBlock<3>(CellIndex<3>(0, 0, 0), CellIndex<3>(0, 0xFFFFFFFFu, 0));
    FAIL();
  } catch (const std::overflow_error& e) {
    EXPECT_STREQ(e.what(), "Cannot represent minimum grid topology size!");
  }
  // Each side fits, so construction succeeds; the total of 65536 * 65536 * 2 = 2^33 cells is only
  // rejected when begin() has to count them.
  const CellBlock<3> huge(CellIndex<3>(0, 0, 0), CellIndex<3>(0xFFFFu, 0xFFFFu, 1));
  try {
    huge.begin();
    FAIL();
  } catch (const std::overflow_error& e) {
    EXPECT_STREQ(e.what(), "too many unique indexes in specified array dims to count");
  }
}

} // namespace
