/*
 * Checks the penalties that compare a round margin with a gingival outline around it. Each case
 * builds a tree with known radii, attaches the rule to the margin and solves once, so the gap
 * between the two circles is the expected distance. An empty outline must still give the full
 * number of terms.
 */
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/base/FollowCarvedSulcusValidator.h"
#include "design/constraints/abutment/margin/tests/SulcusTree.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(FollowCarvedSulcus, TwelfthsOfTheMarginAgainstTheGingivalOutline)
{
    // A round margin of radius 3 and an outline ring of radius 3 + distance; 100 points step by 8.
    const struct
    {
        // Distances of 0, 1 and 1.5 cost as much as they measure, while 2.0 costs 2.5, so the last
        // stretch is steeper.
        double distance, each;
    } rows[] = {{1.0, 1.0}, {2.0, 2.5}, {0.0, 0.0}, {1.5, 1.5}};
    for (const auto& row : rows)
    {
        KTV::test::SulcusTree s(19, 3.0, 1.0);
        s.addOutputs(3.5, 3.0 + row.distance);
        KTV::OptWeightConfig weights("Margin.Default", 1.0);
        KTV::FollowCarvedSulcusValidator rule(1, &weights);
        EXPECT_TRUE(rule.parallelSafe);
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(s.tree.margin, nullptr);
        rule.weight = 1.0;
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 13u) << "indices 0, 8, ... 96";
        // The ring's vertices lie 1 degree apart: a sample between two is a little farther.
        for (double p : rule.penalties)
            EXPECT_NEAR(p, row.each, 0.03) << row.distance;
    }
}

// Thirteen zeros keep the number of terms the same as with an outline, and the weight of 4 cannot
// change them.
TEST(FollowCarvedSulcus, AnEmptyOutlineAddsZerosWithALine)
{
    KTV::test::SulcusTree s(19, 3.0, 1.0);
    s.addOutputs(3.5, 0.0);
    KTV::OptWeightConfig weights("Margin.Default", 4.0);
    KTV::FollowCarvedSulcusValidator rule(1, &weights);
    rule.init(s.tree.margin, nullptr);
    KTV::test::LogCapture log("morvane.zpr.constraints.followcarvedsulcusvalidator");
    rule.solve();
    EXPECT_EQ(rule.penalties, std::vector<double>(13, 0.0));
    EXPECT_FALSE(log.messagesAt("DEBUG").empty());
}

} // namespace
