/*
 * Searches a regular grid for a cell crossed by a surface, starting from a given point, and builds
 * such grids around a region of interest. The search looks at the point's own cell first and then
 * at growing shells around it, up to a given number. Axis-aligned planes are used as fields
 * because the cells they cut can be worked out by hand.
 */
#include "kvtisosurfacing/FindSeedCell.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "TestFields.h"
#include "kvtisosurfacing/CreateGridForRoi.h"

namespace {

using namespace kvt;
using Grid::CellIndex;

Grid::RegularGrid<3, double> UnitGrid(unsigned i_cells) {
  return Grid::RegularGrid<3, double>(Rect<3, double>(Eigen::Vector3d::Zero(), Eigen::Vector3d::Ones()),
                                      Size<3, unsigned int>(i_cells, i_cells, i_cells));
}

// With cells of width 0.1, the point's x of 0.52 lies in cell 5, which the plane x = 0.55 cuts, so
// the starting cell itself is the answer.
TEST(FindSeedCell, CellOfThePointWhenTheSurfacePassesThrough) {
  const test_fields::PlaneField plane(Eigen::Vector3d(1, 0, 0), 0.55);
  const auto cell = Isosurfacing::FindSeedCell(plane, UnitGrid(10), Eigen::Vector3d(0.52, 0.3, 0.3), 3);
  ASSERT_TRUE(cell);
  EXPECT_EQ(*cell, CellIndex<3>(5, 3, 3));
}

TEST(FindSeedCell, NearestShellCellOtherwise) {
  const test_fields::PlaneField plane(Eigen::Vector3d(1, 0, 0), 0.75);
  const auto cell = Isosurfacing::FindSeedCell(plane, UnitGrid(10), Eigen::Vector3d(0.55, 0.35, 0.35), 3);
  ASSERT_TRUE(cell);
  // The start is cell (5, 3, 3) and the plane cuts the cells with x index 7, first reached by the
  // shell at distance 2. That shell covers y and z indices 1 to 5, and the expected cell is its
  // lowest corner there, not the straight neighbour (7, 3, 3).
  EXPECT_EQ(*cell, CellIndex<3>(7, 1, 1));
  // From x index 3 the plane's cells are four shells away, beyond the limit of 3, so the result is
  // empty and not an error.
  EXPECT_FALSE(Isosurfacing::FindSeedCell(plane, UnitGrid(10), Eigen::Vector3d(0.35, 0.35, 0.35), 3));
}

// Shells that reach past the grid must be cut to it, and a search that runs out of cells must end
// with an empty result.
TEST(FindSeedCell, LimitBeyondTheGridSearchesOnlyTheGrid) {
  const test_fields::PlaneField plane(Eigen::Vector3d(1, 0, 0), 0.9);
  const test_fields::SphereField none(Eigen::Vector3d(5, 5, 5), 0.1);
  EXPECT_TRUE(Isosurfacing::FindSeedCell(plane, UnitGrid(4), Eigen::Vector3d(0.1, 0.1, 0.1), 1000));
  EXPECT_FALSE(Isosurfacing::FindSeedCell(none, UnitGrid(4), Eigen::Vector3d(0.1, 0.1, 0.1), 1000));
}

TEST(FindSeedCell, PointOnUpperBoundaryFindsLastCell) {
  const test_fields::PlaneField plane(Eigen::Vector3d(0, 0, 1), 0.9);
  // 1.0 / 0.25 gives 4, one past the last index, so points on the upper boundary have to be
  // assigned to cell 3.
  const auto cell = Isosurfacing::FindSeedCell(plane, UnitGrid(4), Eigen::Vector3d(1.0, 0.1, 1.0), 1);
  ASSERT_TRUE(cell);
  EXPECT_EQ(*cell, CellIndex<3>(3, 0, 3));
}

TEST(FindSeedCell, ReportsPointOutsideAndNoShellToSearch) {
  const test_fields::PlaneField plane(Eigen::Vector3d(1, 0, 0), 0.9);
  try {
    Isosurfacing::FindSeedCell(plane, UnitGrid(4), Eigen::Vector3d(1.01, 0.1, 0.1), 3);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "[Isosurfacing] Seed point must lie in grid to find seed cell index.");
  }
  try {
    // The plane x = 0.9 misses the starting cell, so shells are needed; a limit of zero is then an
    // error, unlike a search that finds nothing.
    Isosurfacing::FindSeedCell(plane, UnitGrid(4), Eigen::Vector3d(0.1, 0.1, 0.1), 0);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "ExpandingCellShells: shells count must be positive");
  }
}

TEST(CreateGridForRoi, CubicVoxelsCentredOnTheRoi) {
  const auto grid = Isosurfacing::CreateGridForRoi(
      Rect<3, double>(Eigen::Vector3d(1, 2, 3), Eigen::Vector3d(1, 0.6, 0.3)), 0.25);
  EXPECT_EQ(grid.GetTopology().AsVector(), (Size<3, unsigned int>::Vector(4, 3, 2)));
  EXPECT_TRUE(grid.GetGeometry().GetSize().isApprox(Eigen::Vector3d(1, 0.75, 0.5)));
  EXPECT_TRUE(
      (grid.GetGeometry().GetOrigin() - Eigen::Vector3d(1, 2, 3)).isApprox(Eigen::Vector3d(0, -0.075, -0.1)));
}

TEST(CreateGridForRoi, ReportsEmptyRoiBadVoxelAndZeroSize) {
  const std::pair<Rect<3, double>, double> cases[] = {
      {Rect<3, double>::CreateEmpty(), 0.1},
      {Rect<3, double>(Eigen::Vector3d::Zero(), Eigen::Vector3d::Ones()), 0.0},
      {Rect<3, double>(Eigen::Vector3d::Zero(), Eigen::Vector3d(1, 0, 1)), 0.1}};
  // Messages are paired with the cases by index. The third region has no extent in y, which is not
  // the same as an empty region, so it fails only once the cell counts are formed.
  const char* messages[] = {"[Isosurfacing] Cannot create a grid for empty roi.",
                            "[Isosurfacing] Cannot create a grid with voxel size <= 0.",
                            "i_size_cells cannot be empty"};
  for (int k = 0; k < 3; ++k) {
    try {
      Isosurfacing::CreateGridForRoi(cases[k].first, cases[k].second);
      ADD_FAILURE() << messages[k];
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), messages[k]);
    }
  }
}

} // namespace
