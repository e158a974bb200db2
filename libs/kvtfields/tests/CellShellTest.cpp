/*
 * Checks the cells at a fixed distance around a centre cell, where distance is the largest
 * difference in a single index component, and the sequence of such shells with growing distance.
 * Cells outside the grid are dropped. Collect turns either kind of range into a vector, so that
 * exact order can be compared, and a brute-force scan of the grid confirms completeness. The
 * expected order of the expanding walk is built from single shells, so those tests are the basis
 * for the later ones.
 */
#include "kvtfields/grid/CellShell.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "kvtfields/grid/ExpandingCellShells.h"

namespace {

using kvt::Size;
using kvt::Grid::CellIndex;
using kvt::Grid::CellShell;
using kvt::Grid::ExpandingCellShells;

// The element type is taken from dereferencing the iterator, which therefore has to return a cell
// by value; a vector of references would not compile.
template <typename Shell> auto Collect(const Shell& i_shell) {
  std::vector<decltype(*i_shell.begin())> cells;
  for (auto it = i_shell.begin(); it != i_shell.end(); ++it) {
    cells.push_back(*it);
  }
  return cells;
}

TEST(CellShell, TwoDimensionalOrderAroundCentreAndCorner) {
  const Size<2, unsigned int> topology(3, 3);
  // The two faces at x = 0 and x = 2 come first with their full range of y, then the cells left at
  // the centre's x. Around the corner cell the face at x = -1 is outside the grid, which leaves
  // three cells.
  const std::vector<CellIndex<2>> around_centre{{0, 0}, {0, 1}, {0, 2}, {2, 0},
                                                {2, 1}, {2, 2}, {1, 0}, {1, 2}};
  EXPECT_EQ(Collect(CellShell<2>(CellIndex<2>(1, 1), 1, topology)), around_centre);
  const std::vector<CellIndex<2>> around_corner{{1, 0}, {1, 1}, {0, 1}};
  EXPECT_EQ(Collect(CellShell<2>(CellIndex<2>(0, 0), 1, topology)), around_corner);
}

TEST(CellShell, ThreeDimensionalShellOneAroundCentre) {
  const Size<3, unsigned int> topology(3, 3, 3);
  const auto cells = Collect(CellShell<3>(CellIndex<3>(1, 1, 1), 1, topology));
  ASSERT_EQ(cells.size(), 26u);
  std::vector<CellIndex<3>> expected;
  for (unsigned x : {0u, 2u}) {
    for (unsigned z = 0; z < 3; ++z) {
      for (unsigned y = 0; y < 3; ++y) {
        expected.emplace_back(x, y, z);
      }
    }
  }
  // The 3D order builds on the 2D one: two full faces of 9 cells, then the 8 cells of the ring in
  // y and z at the centre's x, 26 in total.
  for (const auto& yz : Collect(CellShell<2>(CellIndex<2>(1, 1), 1, Size<2, unsigned int>(3, 3)))) {
    expected.emplace_back(1, yz[0], yz[1]);
  }
  EXPECT_EQ(cells, expected);
  // A shell lying wholly outside the grid is an empty range, not an error.
  EXPECT_TRUE(Collect(CellShell<3>(CellIndex<3>(1, 1, 1), 2, topology)).empty());
}

TEST(CellShell, OneDimensionalShellOfSingleCellIsEmpty) {
  EXPECT_TRUE(Collect(CellShell<1>(CellIndex<1>(CellIndex<1>::Vector(0u)), 1, 1u)).empty());
}

TEST(CellShell, YieldsEveryCellAtTheShellDistanceOnce) {
  const std::vector<std::tuple<Size<3, unsigned int>, CellIndex<3>>> cases{
      {Size<3, unsigned int>(5, 4, 6), CellIndex<3>(2, 1, 3)},
      {Size<3, unsigned int>(7, 1, 2), CellIndex<3>(0, 0, 1)},
      {Size<3, unsigned int>(1, 1, 9), CellIndex<3>(0, 0, 8)},
      {Size<3, unsigned int>(4, 4, 4), CellIndex<3>(3, 0, 2)}};
  for (const auto& [topology, centre] : cases) {
    // The largest distance in these cases is 8, from cell 8 to cell 0 in the 1 x 1 x 9 grid, so
    // shell 9 also tests the empty range.
    for (unsigned n = 1; n <= 9; ++n) {
      // A multiset keeps repeated cells, so one produced twice, for instance on an edge shared by
      // two faces, fails the comparison. Order is ignored here.
      std::multiset<std::tuple<unsigned, unsigned, unsigned>> produced;
      for (const auto& cell : Collect(CellShell<3>(centre, n, topology))) {
        produced.insert({cell[0], cell[1], cell[2]});
      }
      std::multiset<std::tuple<unsigned, unsigned, unsigned>> expected;
      for (unsigned z = 0; z < topology[2]; ++z) {
        for (unsigned y = 0; y < topology[1]; ++y) {
          for (unsigned x = 0; x < topology[0]; ++x) {
            // The indices are unsigned, so they are converted before subtracting; 0 - 1 would
            // otherwise wrap to a huge distance.
            const int d = std::max({std::abs(int(x) - int(centre[0])), std::abs(int(y) - int(centre[1])),
                                    std::abs(int(z) - int(centre[2]))});
            if (d == int(n)) {
              expected.insert({x, y, z});
            }
          }
        }
      }
      EXPECT_EQ(produced, expected) << "n = " << n;
    }
  }
}

TEST(CellShell, RejectsBadArgumentsWithTheirMessages) {
  const Size<3, unsigned int> topology(3, 3, 3);
  try {
    CellShell<3>(CellIndex<3>(1, 1, 1), 0, topology);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "CellShell: shell number must be positive");
  }
  try {
    CellShell<3>(CellIndex<3>(1, 3, 1), 1, topology);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "CellShell: center position is not valid");
  }
  try {
    // An axis has one more vertex than cells, and 0xFFFFFFFF + 1 does not fit a 32-bit count.
    CellShell<3>(CellIndex<3>(0, 0, 0), 1, Size<3, unsigned int>(1, 0xFFFFFFFFu, 1));
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "i_size_cells results in a grid with too many vertices to count");
  }
}

TEST(ExpandingCellShells, WalksShellsInIncreasingDistance) {
  const Size<3, unsigned int> topology(4, 3, 5);
  const CellIndex<3> centre(1, 1, 2);
  const ExpandingCellShells shells(centre, 3, topology);
  std::vector<CellIndex<3>> cells;
  for (auto it = shells.begin(); it != shells.end(); ++it) {
    cells.push_back(*it);
  }
  std::vector<CellIndex<3>> expected;
  for (unsigned n = 1; n <= 3; ++n) {
    for (const auto& cell : Collect(CellShell<3>(centre, n, topology))) {
      expected.push_back(cell);
    }
  }
  EXPECT_EQ(cells, expected);
  // No cell is further than 2 from the centre, so shell 3 is empty and the walk has to end cleanly
  // after shell 2. The 59 cells are the whole grid without the centre, which is not part of the
  // walk.
  EXPECT_EQ(cells.size(), 4u * 3u * 5u - 1u);
}

TEST(ExpandingCellShells, SingleCellTopologyYieldsNothing) {
  // With the largest count, visiting the empty shells one by one would take over four billion
  // steps, and a 32-bit shell number incremented past it would wrap to 0.
  for (unsigned count : {1u, 5u, 0xFFFFFFFFu}) {
    const ExpandingCellShells shells(CellIndex<3>(0, 0, 0), count, Size<3, unsigned int>(1, 1, 1));
    EXPECT_EQ(shells.begin(), shells.end()) << count;
  }
}

TEST(ExpandingCellShells, RejectsBadArgumentsWithTheirMessages) {
  try {
    ExpandingCellShells(CellIndex<3>(0, 0, 0), 0, Size<3, unsigned int>(2, 2, 2));
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "ExpandingCellShells: shells count must be positive");
  }
  try {
    // Index 2 is one past the end of an axis with 2 cells.
    ExpandingCellShells(CellIndex<3>(0, 2, 0), 1, Size<3, unsigned int>(2, 2, 2));
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "ExpandingCellShells: center position is not valid");
  }
}

} // namespace
