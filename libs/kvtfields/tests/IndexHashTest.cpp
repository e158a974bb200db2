/*
 * Pins the hashes of grid indices to fixed 32-bit values, so a change to the mixing or the order
 * of components shows up.
 */
#include "kvtfields/grid/IndexHash.h"

#include <gtest/gtest.h>

namespace {

using kvt::Grid::CellIndex;
using kvt::Grid::EdgeIndex;
using kvt::Grid::IndexHash;
using kvt::Grid::VertexIndex;

TEST(IndexHash, CellIndicesHashToMurmurBlockValues) {
  EXPECT_EQ(IndexHash<CellIndex<3>>()(CellIndex<3>(0, 0, 0)), 0x136a954au);
  EXPECT_EQ(IndexHash<CellIndex<3>>()(CellIndex<3>(1, 2, 3)), 0x2d345c0eu);
}

TEST(IndexHash, VertexIndicesHashLikeCellIndices) {
  EXPECT_EQ(IndexHash<VertexIndex<3>>()(VertexIndex<3>(1, 2, 3)),
            IndexHash<CellIndex<3>>()(CellIndex<3>(1, 2, 3)));
}

// Both edges start at the same vertex and differ only in axis, so the axis has to enter the hash.
TEST(IndexHash, EdgeIndicesIncludeTheAxis) {
  EXPECT_EQ(IndexHash<EdgeIndex<3>>()(EdgeIndex<3>(VertexIndex<3>(0, 0, 0), 0)), 0x83a2b785u);
  EXPECT_EQ(IndexHash<EdgeIndex<3>>()(EdgeIndex<3>(VertexIndex<3>(0, 0, 0), 1)), 0x8fc34d87u);
}

} // namespace
