#include "design/models/Margin.h"

#include <gtest/gtest.h>

namespace
{

KTV::MarginParameters wideMargin()
{
    KTV::MarginParameters p;
    p.setHeightFacial(1.5);
    p.setHeightLingual(2.5);
    p.setHeightLeft(3.2);
    p.setHeightRight(3.0);
    p.setWidthFl(8.0);
    p.setWidthMd(6.5);
    return p;
}

TEST(MarginPointAtAngle, UpdatesTheMarginFirstAndFollowsItsParameters)
{
    KTV::Margin margin(100);
    margin.parameters = wideMargin();
    ASSERT_TRUE(margin.needsUpdate());
    const KTV::Point3 facial = margin.getPointAtAngle(0.0);
    EXPECT_FALSE(margin.needsUpdate());
    EXPECT_EQ(facial, margin.computePointAtAngle(0.0));
    const KTV::Point3 left = margin.getPointAtAngle(-0.5);
    const KTV::Point3 right = margin.getPointAtAngle(0.5);
    // The sides lie apart along x, the facial point in front of both.
    EXPECT_GT(std::fabs(right.x - left.x), 3.0);
    EXPECT_LT(facial.z, std::max(left.z, right.z));

    // A wider margin moves the side points at once: the stale margin is brought up to date.
    margin.parameters.setWidthMd(9.0);
    const KTV::Point3 wider = margin.getPointAtAngle(0.5);
    EXPECT_GT(std::fabs(wider.x), std::fabs(right.x) + 1.0);
}

} // namespace
