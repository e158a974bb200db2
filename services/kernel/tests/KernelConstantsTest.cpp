#include "services/kernel/KernelConstants.h"

#include <gtest/gtest.h>

TEST(KernelConstants, MirrorNegatesXOnly)
{
    const KTV::XForm& mirror = KTV::mirrorTransform();
    const KTV::Point3 p = mirror.transformPoint(KTV::Triplet(1.5, -2, 3));
    EXPECT_EQ(p.x, -1.5);
    EXPECT_EQ(p.y, -2.0);
    EXPECT_EQ(p.z, 3.0);
    EXPECT_EQ(mirror(3, 3), 1.0);
    EXPECT_EQ(&mirror, &KTV::mirrorTransform());
}

TEST(KernelConstants, IdentityIsFourByFourWithOnesOnTheDiagonal)
{
    const KTV::Matrix<double>& identity = KTV::identityTransform();
    ASSERT_EQ(identity.rows(), 4u);
    ASSERT_EQ(identity.cols(), 4u);
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            EXPECT_EQ(identity(i, j), i == j ? 1.0 : 0.0);
}
