/*
 * Checks a set of eight flags, one per canonical cube element, which starts cleared and compares
 * by content.
 */
#include "kvtoctree/OELNodeState.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kvt {
namespace octree {
namespace {

TEST(OELNodeState, FlagsAreSetOnePerCanonicalElement) {
  OELNodeState state;
  for (unsigned index = 0; index < 8; ++index) {
    EXPECT_FALSE(state.Get(index));
  }
  state.Set(CanonicalCubeElementIds::CanonicalFaceXZ);
  // CanonicalFaceXZ has index 5, so enumerator and number reach the same flag.
  EXPECT_TRUE(state.Get(5u));
  EXPECT_FALSE(state.Get(CanonicalCubeElementIds::CanonicalFaceXY));
  state.SetAll();
  for (unsigned index = 0; index < 8; ++index) {
    EXPECT_TRUE(state.Get(index));
  }
}

TEST(OELNodeState, EqualWhenTheSameFlagsAreSet) {
  OELNodeState a;
  OELNodeState b;
  EXPECT_EQ(a, b);
  a.Set(CanonicalCubeElementIds::CanonicalEdgeY);
  EXPECT_NE(a, b);
  // Index 2 is CanonicalEdgeY.
  b.Set(2u);
  EXPECT_EQ(a, b);
}

TEST(OELNodeState, SetBeyondTheCellThrows) {
  OELNodeState state;
  // Valid indices end at 7; the failed call must leave every flag clear.
  EXPECT_THROW(state.Set(8u), std::out_of_range);
  EXPECT_EQ(OELNodeState(), state);
}

} // namespace
} // namespace octree
} // namespace kvt
