/*
 * Checks the penalty for the angle between a crown's axis and that of crown n + 1. Each row builds
 * a fresh case with two crowns under one root, tilts only the neighbour through its unit's
 * transform parameters, then runs init and solve on the tested crown. The expected values follow
 * 1000 * (1 - cos of the angle between the axes), and are 0 where the two crowns differ in class
 * or the pair crosses from 16 to 17.
 */
#include "design/constraints/crown/CrownAngleValidator.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/ToothTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Two teeth of one case, each crown upright unless a case tilts it.
struct NeighbourCrowns
{
    NeighbourCrowns(int tooth, int neighbourTooth) : tree(10003206, tooth, false)
    {
        auto* restoration = new KTV::RestorationComp("Restoration", tree.id, neighbourTooth, 0);
        tree.root->addChild(restoration);
        auto* unit = new KTV::test::TreeUnit(tree.id, neighbourTooth);
        restoration->addChild(unit);
        neighbour = new KTV::CrownComp("Crown", tree.id, neighbourTooth);
        unit->addChild(neighbour);
        neighbourUnit = unit;
    }
    KTV::test::ToothTree tree;
    KTV::test::TreeUnit* neighbourUnit = nullptr;
    KTV::CrownComp* neighbour = nullptr;
};

TEST(CrownAngleValidator, AxesOfTheNextCrownOfTheSameClass)
{
    struct Row
    {
        const char* name;
        int tooth;
        int neighbourTooth;
        double neighbourAngleMd;
        double expected;
    };
    const std::vector<Row> rows = {
        {"parallel molars", 19, 20, 90.0, 0.0},
        {"axes 90 degrees apart", 19, 20, 0.0, 1000.0},
        {"60 degrees apart", 19, 20, 30.0, 500.0},
        {"incisors", 8, 9, 0.0, 1000.0},
        {"canine next to a bicuspid", 11, 12, 0.0, 0.0},
        {"only crown n - 1 stands beside", 19, 18, 0.0, 0.0},
        {"last of the upper jaw, no crown above", 16, 15, 0.0, 0.0},
        {"crown 217 stands across the jaw boundary", 16, 17, 0.0, 0.0},
        {"first of the lower jaw", 17, 18, 0.0, 1000.0},
    };
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        NeighbourCrowns crowns(row.tooth, row.neighbourTooth);
        // The tested crown stays upright at 90, so a neighbour at 30 leaves the axes 60 degrees
        // apart: 1000 * (1 - 0.5) = 500.
        crowns.neighbourUnit->getCrownTransformParameters().setAngleMd(row.neighbourAngleMd);
        KTV::CrownAngleValidator rule(1, &weights);
        rule.init(crowns.tree.crown, crowns.tree.crown);
        // The stale 7.0 proves that solve replaces old penalties: exactly one value must remain,
        // also in the rows that expect 0.
        rule.penalties = {7.0};
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 1u);
        EXPECT_NEAR(rule.penalties[0], row.expected, 1e-6);
        EXPECT_FALSE(rule.allowDuplicate());
    }
}

} // namespace
