#include "services/kernel/VectorHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(VectorHelpers, PerpendicularComponentRemovesThePartAlongTheDirection)
{
    struct Case
    {
        KTV::Vector3 direction;
        KTV::Vector3 vector;
        KTV::Vector3 expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 2}, {1, 2, 3}, {1, 2, 0}},  {{1, 1, 0}, {1, 0, 0}, {0.5, -0.5, 0}},
        {{0, 3, 4}, {0, 6, 8}, {0, 0, 0}},  {{0, 0, 1e-9}, {1, 2, 3}, {1, 2, 0}},
        {{-1, 0, 0}, {5, 1, 1}, {0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        const KTV::Vector3 direction = c.direction;
        const KTV::Vector3 result = KTV::perpendicularComponent(c.direction, c.vector);
        EXPECT_NEAR(result.x, c.expected.x, 1e-12);
        EXPECT_NEAR(result.y, c.expected.y, 1e-12);
        EXPECT_NEAR(result.z, c.expected.z, 1e-12);
        EXPECT_NEAR(result.dot(c.direction), 0.0, 1e-9);
        // The caller's direction is not normalised.
        EXPECT_EQ(c.direction.x, direction.x);
        EXPECT_EQ(c.direction.z, direction.z);
    }
}

TEST(VectorHelpers, ZeroDirectionGivesNonFiniteComponents)
{
    const KTV::Vector3 result = KTV::perpendicularComponent(KTV::Vector3(0, 0, 0), KTV::Vector3(1, 2, 3));
    EXPECT_FALSE(std::isfinite(result.x));
}

TEST(VectorHelpers, TripletTextUsesSixSignificantDigits)
{
    EXPECT_EQ(KTV::tripletText(KTV::Triplet(1.5, 2, 1234567)), "(1.5, 2, 1.23457e+06)");
    EXPECT_EQ(KTV::tripletText(KTV::Triplet(-0.125, 0, 1e-7)), "(-0.125, 0, 1e-07)");
}
