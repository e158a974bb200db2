// The emergence angle at the upper end of every profile of the base surface.
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/base/BaseAngleValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/BaseSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// Unit vector in the x-y plane at the given angle from the x axis, positive towards +y.
KTV::Vector3 atDegrees(double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return KTV::Vector3(std::cos(a), std::sin(a), 0.0);
}

// The term is 35 minus the tangent's angle, and 0 from 35 degrees up: 20 degrees gives 15, -10
// gives 45. The last tangent has length 2 and still gives 35 - 34 = 1, so only the direction
// counts.
TEST(BaseAngle, OneTermPerProfileBelowThirtyFiveDegrees)
{
    // A base surface without a margin keeps the tangents it is given once it is up to date.
    KTV::test::AbutmentSettings settings({});
    KTV::test::ToothTree tree(10003206, 19);
    KTV::BaseSurface& base = *tree.abutment->getBaseSurface();
    base.update();
    base.profileEndTangents = {atDegrees(20.0), atDegrees(40.0), atDegrees(-10.0), atDegrees(35.0),
                               2.0 * atDegrees(34.0)};
    const KTV::OptWeightConfig weights("Margin.Default", 0.1);
    KTV::BaseAngleValidator rule(1, &weights);
    EXPECT_NEAR(rule.weight, 0.1, 1e-12);
    EXPECT_FALSE(rule.allowDuplicate());
    rule.init(tree.abutment, nullptr);
    rule.solve();
    const std::vector<double> expected = {15.0, 0.0, 45.0, 0.0, 1.0};
    ASSERT_EQ(rule.penalties.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(rule.penalties[k], 0.1 * expected[k], 1e-9) << k;

    // The second solve must drop the five earlier terms, so the list is rebuilt and not extended.
    base.profileEndTangents.clear();
    rule.solve();
    EXPECT_TRUE(rule.penalties.empty()) << "no profiles, no terms";
}

TEST(BaseAngle, RealBaseSurfaceGivesATermPerProfile)
{
    KTV::test::AbutmentTooth tooth(19);
    KTV::BaseSurface& base = *tooth.tree.abutment->getBaseSurface();
    const KTV::OptWeightConfig weights("Margin.FlatMargin", 1.0);
    KTV::BaseAngleValidator rule(1, &weights);
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    const std::vector<KTV::Vector3> tangents = base.getProfileEndTangents();
    // Without this check an empty surface would pass the size comparison and the loop below with
    // nothing tested.
    ASSERT_FALSE(tangents.empty());
    EXPECT_EQ(rule.penalties.size(), tangents.size());
    // An angle lies between -180 and 180 degrees, so 35 minus it is at most 215, and angles above
    // 35 are cut to 0.
    for (double p : rule.penalties)
        EXPECT_TRUE(p >= 0.0 && p <= 215.0) << p;
}

} // namespace
