/*
 * Checks the routines on plain double arrays against Vector3 and against triangles worked out by
 * hand. The triangle cases pin the sign convention and the result when no normal exists.
 */
#include "geometry/vocabulary/ArrayVectors.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The array routines agree with the Vector3 forms over a table of inputs.
TEST(ArrayVectors, AgreeWithTheVectorClass)
{
    // Each row holds two vectors, split below as c and c + 3. The third row has a zero vector, for
    // which the cross product and length must be 0.
    const double cases[][6] = {
        {1, 0, 0, 0, 1, 0}, {1, 2, 3, -4, 5, 0.5}, {0, 0, 0, 1, 1, 1}, {-2, 7, 1e-3, 3, 3, 3}};
    for (const auto& c : cases)
    {
        const KTV::Vector3 a(c[0], c[1], c[2]);
        const KTV::Vector3 b(c[3], c[4], c[5]);
        double out[3];
        KTV::cross3(c, c + 3, out);
        const KTV::Vector3 expected = a.cross(b);
        EXPECT_DOUBLE_EQ(out[0], expected.x);
        EXPECT_DOUBLE_EQ(out[1], expected.y);
        EXPECT_DOUBLE_EQ(out[2], expected.z);
        EXPECT_DOUBLE_EQ(KTV::distance3(c, c + 3), a.distance(b));
        EXPECT_DOUBLE_EQ(KTV::length3(c), a.length());
    }
}

TEST(ArrayVectors, TriangleNormalIsUnitAndFollowsTheWinding)
{
    const double p0[3] = {0, 0, 0}, p1[3] = {2, 0, 0}, p2[3] = {0, 3, 0};
    KTV::Point3 n;
    KTV::triangleNormal(p0, p1, p2, n);
    // (p0 - p1) x (p1 - p2) = (-2, 0, 0) x (2, -3, 0) = (0, 0, 6).
    EXPECT_DOUBLE_EQ(n.x, 0.0);
    EXPECT_DOUBLE_EQ(n.y, 0.0);
    EXPECT_DOUBLE_EQ(n.z, 1.0);
    // Swapping two corners reverses the winding and so flips the normal.
    KTV::triangleNormal(p0, p2, p1, n);
    EXPECT_DOUBLE_EQ(n.z, -1.0);
}

TEST(ArrayVectors, DegenerateTriangleGivesTheZeroNormal)
{
    const double p[3] = {1, 1, 1}, q[3] = {2, 2, 2}, r[3] = {3, 3, 3};
    // The corners lie on one line, so the cross product is zero and dividing by its length would
    // give NaN. Starting n at 9 shows that the routine writes the zeros itself.
    KTV::Point3 n(9, 9, 9);
    KTV::triangleNormal(p, q, r, n);
    EXPECT_EQ(n.x, 0.0);
    EXPECT_EQ(n.y, 0.0);
    EXPECT_EQ(n.z, 0.0);
    EXPECT_FALSE(std::isnan(n.x));
}

} // namespace
