/*
 * Checks the index arithmetic that links cells, edges, vertices and neighbours of a regular grid.
 * Each helper is tried on indices whose result can be counted by hand and on input just past what
 * it accepts. Bad arguments must throw with a fixed message, whereas stepping over the grid's
 * border is an ordinary empty result.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "kvtfields/grid/CheckCellCounts.h"
#include "kvtfields/grid/GetEdgeEndpoints.h"
#include "kvtfields/grid/GetEdgeIndex.h"
#include "kvtfields/grid/GetNeighborCell.h"

namespace {

using namespace kvt;
using Grid::CellIndex;
using Grid::EdgeIndex;
using Grid::VertexIndex;

// The two digits are the offsets along the axes the edge does not follow. EdgeX10 adds 1 to y and
// 0 to z, so cell (2, 3, 4) gives vertex (2, 4, 4) with axis 0.
TEST(GetEdgeIndex, EdgeOfCellStartsAtItsLowEnd) {
  EXPECT_EQ(Grid::GetEdgeIndex(CellIndex<3>(2, 3, 4), CubeElementIds::EdgeX10),
            EdgeIndex<3>(VertexIndex<3>(2, 4, 4), 0));
  EXPECT_EQ(Grid::GetEdgeIndex(CellIndex<3>(2, 3, 4), CubeElementIds::EdgeZ11),
            EdgeIndex<3>(VertexIndex<3>(3, 4, 4), 2));
}

TEST(GetEdgeIndex, RejectsFacesAndVertices) {
  for (const CubeElement<3> element :
       {CubeElement<3>(CubeElementIds::FaceXY0), CubeElement<3>(CubeElementIds::Vertex111)}) {
    try {
      Grid::GetEdgeIndex(CellIndex<3>(0, 0, 0), element);
      FAIL();
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "i_edge is not an edge");
    }
  }
}

TEST(GetEdgeEndpoints, GivesBothVertexPositionsAndRejectsEdgesBeyondTheGrid) {
  const Grid::RegularGrid<3, double> grid(Rect<3, double>(Eigen::Vector3d(1, 0, 0), Eigen::Vector3d(2, 2, 2)),
                                          Size<3, unsigned int>(2, 2, 2));
  // The box starts at (1, 0, 0) and its cells have size 1, so vertex (1, 2, 0) sits at (2, 2, 0)
  // and the edge along z ends at (2, 2, 1).
  const auto ends = Grid::GetEdgeEndpoints(grid, EdgeIndex<3>(VertexIndex<3>(1, 2, 0), 2));
  EXPECT_EQ(ends.first, Eigen::Vector3d(2, 2, 0));
  EXPECT_EQ(ends.second, Eigen::Vector3d(2, 2, 1));
  try {
    // Vertex (2, 0, 0) exists, being the last along x, but an edge along x from it would need a
    // vertex 3.
    Grid::GetEdgeEndpoints(grid, EdgeIndex<3>(VertexIndex<3>(2, 0, 0), 0));
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Edge index out of bounds!");
  }
}

TEST(GetNeighborCell, StepsAcrossElementsAndStopsAtTheBorder) {
  const Size<3, unsigned int> topology(2, 3, 4);
  EXPECT_FALSE(Grid::GetNeighborCell(CellIndex<3>(0, 0, 0), CubeElementIds::FaceYZ0, topology));
  EXPECT_EQ(*Grid::GetNeighborCell(CellIndex<3>(0, 0, 0), CubeElementIds::CubeXYZ, topology),
            CellIndex<3>(0, 0, 0));
  // A digit 0 steps down and a digit 1 steps up: y goes from 1 to 0, z from 2 to 3, and x stays.
  EXPECT_EQ(*Grid::GetNeighborCell(CellIndex<3>(0, 1, 2), CubeElementIds::EdgeX01, topology),
            CellIndex<3>(0, 0, 3));
  EXPECT_EQ(*Grid::GetNeighborCell(CellIndex<3>(0, 1, 2), CubeElementIds::Vertex111, topology),
            CellIndex<3>(1, 2, 3));
  EXPECT_FALSE(Grid::GetNeighborCell(CellIndex<3>(1, 1, 2), CubeElementIds::Vertex111, topology));
  try {
    // A start cell outside the grid is an error even though CubeXYZ takes no step.
    Grid::GetNeighborCell(CellIndex<3>(2, 0, 0), CubeElementIds::CubeXYZ, topology);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "The given grid topology must contain the given cell.");
  }
}

TEST(CheckCellCounts, RejectsEmptyAndUncountableCounts) {
  // An axis has one vertex more than cells. 0xFFFFFFFE cells still give a count that fits in 32
  // bits, while 0xFFFFFFFF + 1 would wrap to 0.
  const Size<3, unsigned int> valid(1, 2, 0xFFFFFFFEu);
  EXPECT_EQ(Grid::CheckCellCounts(valid.AsVector()), valid.AsVector());
  const std::pair<Size<3, unsigned int>, const char*> cases[] = {
      {Size<3, unsigned int>(1, 0, 1), "i_size_cells cannot be empty"},
      {Size<3, unsigned int>(0xFFFFFFFFu, 1, 1),
       "i_size_cells results in a grid with too many vertices to count"}};
  for (const auto& [counts, message] : cases) {
    try {
      Grid::CheckCellCounts(counts.AsVector());
      FAIL();
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

} // namespace
