/*
 * Checks the penalty for a neighbour's width drifting away from the ratio recorded at set-up. The
 * tests build a crown with neighbours, take the ratios through widthRatio, hand them to the rule
 * and solve after the neighbours have been rescaled. The result holds two values, left (n + 1)
 * first and right (n - 1) second, and a side without a usable ratio gives 0. A parametric crown
 * under test ends with a warning and an empty list instead.
 */
#include "design/constraints/crown/CrownProportionalWidthValidator.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::CrownComp;
using KTV::LSMCrown;
using KTV::test::StatisticalCrownTooth;

struct WidthRow
{
    const char* name;
    int tooth;
    std::vector<int> neighbours; // teeth with statistical crowns beside it
    double leftScale;            // of the crown n + 1 after set-up
    double rightScale;           // of the crown n - 1
    double left;
    double right;
};

TEST(CrownProportionalWidthValidator, DriftOfTheSetUpRatios)
{
    // The drift grows with the larger ratio over the smaller one, so 1.1 times as wide and 1 / 1.1
    // as wide both give exp(1.1 - 1) - 1, about 0.105.
    const double drift = std::exp(0.1) - 1.0;
    const std::vector<WidthRow> rows = {
        {"unchanged", 19, {18, 20}, 1.0, 1.0, 0.0, 0.0},
        {"left neighbour 1.1 wider", 19, {18, 20}, 1.1, 1.0, drift, 0.0},
        {"right neighbour 1 / 1.1 as wide", 19, {18, 20}, 1.0, 1.0 / 1.1, 0.0, drift},
        {"no left neighbour", 19, {18}, 1.0, 1.1, 0.0, drift},
        {"tooth 16: crown 217 is not its left", 16, {15, 17}, 1.1, 1.1, 0.0, drift},
        {"tooth 17: crown 216 is not its right", 17, {16, 18}, 1.1, 1.1, drift, 0.0},
    };
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    for (const WidthRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        StatisticalCrownTooth tooth(row.tooth);
        CrownComp* crown = tooth.tree.crown;
        CrownComp* left = nullptr;
        CrownComp* right = nullptr;
        // Any tooth other than n + 1 lands in right, so a row may list only n - 1 and n + 1. For
        // tooth 16 this still stores crown 17 as left with a real ratio, which leaves it to solve
        // to ignore that side.
        for (int t : row.neighbours)
        {
            CrownComp* added = KTV::test::addCrown(tooth.tree, t, new LSMCrown(t, 2, 0, false));
            (t == row.tooth + 1 ? left : right) = added;
        }
        // The set-up's ratios, as the crown component records them.
        const double ratioLeft = left ? KTV::CrownProportionalWidthValidator::widthRatio(crown, left) : 0.0;
        const double ratioRight =
            right ? KTV::CrownProportionalWidthValidator::widthRatio(crown, right) : 0.0;
        if (left)
        {
            EXPECT_GT(ratioLeft, 0.0);
            // The cast holds because the loop above gave each neighbour an LSMCrown. The ratio
            // grows in step with the neighbour's width, so it is neighbour over crown.
            KTV::test::scaleAlongX(*static_cast<LSMCrown*>(left->getModel()), row.leftScale);
            EXPECT_NEAR(KTV::CrownProportionalWidthValidator::widthRatio(crown, left),
                        ratioLeft * row.leftScale, 1e-6);
        }
        if (right)
            KTV::test::scaleAlongX(*static_cast<LSMCrown*>(right->getModel()), row.rightScale);

        KTV::CrownProportionalWidthValidator rule(1, &weights, ratioLeft, ratioRight);
        rule.init(crown, crown);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 2u);
        // The scale is stored as a float.
        EXPECT_NEAR(rule.penalties[0], row.left, 1e-6);
        EXPECT_NEAR(rule.penalties[1], row.right, 1e-6);
        EXPECT_FALSE(rule.allowDuplicate());
    }
}

TEST(CrownProportionalWidthValidator, UnusableRatiosAndParametricCrowns)
{
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    {
        SCOPED_TRACE("a stored ratio of 0 gives that side 0, no NaN");
        StatisticalCrownTooth tooth(19);
        KTV::test::addCrown(tooth.tree, 20, new LSMCrown(20, 2, 0, false));
        KTV::CrownProportionalWidthValidator rule(1, &weights, 0.0, 0.0);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        EXPECT_EQ(rule.penalties, (std::vector<double>{0.0, 0.0}));
    }
    {
        SCOPED_TRACE("a parametric neighbour has no ratio");
        StatisticalCrownTooth tooth(19);
        CrownComp* left = KTV::test::addCrown(tooth.tree, 20, new KTV::test::EllipsePosterior());
        EXPECT_EQ(KTV::CrownProportionalWidthValidator::widthRatio(tooth.tree.crown, left), 0.0);
        // The stored left ratio of 1.0 is usable here, so the 0 on that side can only come from
        // the neighbour's own ratio of 0.
        KTV::CrownProportionalWidthValidator rule(1, &weights, 1.0, 0.0);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        EXPECT_EQ(rule.penalties, (std::vector<double>{0.0, 0.0}));
    }
    {
        SCOPED_TRACE("a parametric crown: the warning and no penalty");
        KTV::test::ParametricCrownTooth tooth(19);
        KTV::CrownProportionalWidthValidator rule(1, &weights, 1.0, 1.0);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        // Seeded so that the empty list below shows solve clearing old penalties, not just adding
        // none.
        rule.penalties = {1.0};
        KTV::test::LogCapture log("morvane.zpr.constraints.crownproportionalwidthvalidator");
        rule.solve();
        EXPECT_TRUE(rule.penalties.empty());
        EXPECT_EQ(log.messagesAt("WARN"),
                  std::vector<std::string>{"CrownProportionalWidthValidator is ACM-specific constraint"});
    }
}

} // namespace
