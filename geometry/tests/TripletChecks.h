#pragma once
// The point and vector comparison the geometry tests share.

#include "geometry/vocabulary/Triplet.h"

#include <gtest/gtest.h>

namespace KTV
{
namespace test
{

// Each coordinate within the tolerance.
inline void expectNear(const Triplet& expected, const Triplet& actual, double tolerance = 1e-12)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

} // namespace test
} // namespace KTV
