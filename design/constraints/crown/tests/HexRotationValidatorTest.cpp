/*
 * Checks the penalty on a crown's hex rotation in its two modes. With an initial rotation given,
 * the penalty grows with the distance from it; otherwise it is the angle between a pair of gap
 * points and the crown's x direction. HexCase sets the current rotation to 90 degrees and hangs a
 * gap output in the crown's tree, whose box lists a test fills before it calls solve().
 */
#include "design/constraints/crown/HexRotationValidator.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;

const double kPi = 3.14159265358979323846;

// Crown 219 with a gap output of tooth 19 whose box lists a case fills.
struct HexCase
{
    HexCase() : tree(10003206, 19, false), features(10003206)
    {
        auto box = std::make_unique<KTV::FeatureBox>();
        // Kept before ownership passes to the features, so that the tests can still fill the
        // lists.
        boxFeature = box.get();
        features.addGapFeature(1, 0, std::move(box));
        features.gapTeeth[1] = {{19}};
        output = new KTV::Dfd2OutputComp("Dfd2Output", tree.id, 0, &features, 1);
        output->setTeeth({19});
        tree.root->addChild(output);
        // The current rotation that the initial values 93, 87 and 90 are compared with.
        tree.unit->getCrownTransformParameters().setHexRotation(90.0);
    }
    // Four points whose last two (or first two) stand turnDegrees out of the crown's x direction.
    std::vector<Point3> turnedPair(double turnDegrees, bool lastTwo)
    {
        const Point3 a = tree.crown->localToWorldPoint(Point3(-2.0, -5.0, 0.0), false);
        // The pair is 4 apart in x, so a depth change of 4 times the tangent gives the angle: 10
        // degrees is about 0.71.
        const Point3 b = tree.crown->localToWorldPoint(
            Point3(2.0, -5.0, -4.0 * std::tan(turnDegrees * kPi / 180.0)), false);
        // Fills the two slots the rule should not use; taking one of them would spoil the angle.
        const Point3 other(50.0, 50.0, 50.0);
        return lastTwo ? std::vector<Point3>{other, other, a, b} : std::vector<Point3>{a, b, other, other};
    }
    // Four points whose last two differ only facial-lingually.
    std::vector<Point3> facialLingualPair()
    {
        // The pair shares its x and y, so a slope taken over x would have zero as its divisor.
        const Point3 a = tree.crown->localToWorldPoint(Point3(1.0, -5.0, -2.0), false);
        const Point3 b = tree.crown->localToWorldPoint(Point3(1.0, -5.0, 2.0), false);
        const Point3 other(50.0, 50.0, 50.0);
        return {other, other, a, b};
    }
    // Builds a new rule for each call, so no penalties are left over from an earlier one.
    std::vector<double> solve(bool useInitial, double initial)
    {
        KTV::OptWeightConfig weights("Crown.Default", 1.0);
        KTV::HexRotationValidator rule(1, &weights, useInitial, initial);
        rule.init(tree.crown, tree.crown);
        rule.solve();
        EXPECT_FALSE(rule.allowDuplicate());
        return rule.penalties;
    }
    KTV::test::ToothTree tree;
    KTV::Dfd2Features features;
    KTV::FeatureBox* boxFeature = nullptr;
    KTV::Dfd2OutputComp* output = nullptr; // owned by the case
};

TEST(HexRotationValidator, StaysNearItsInitialRotation)
{
    HexCase c;
    // 3 degrees off gives 30, a weight of 10 per degree, and 87 gives the same as 93 because the
    // sign is dropped.
    EXPECT_EQ(c.solve(true, 93.0), std::vector<double>{30.0});
    EXPECT_EQ(c.solve(true, 87.0), std::vector<double>{30.0});
    EXPECT_EQ(c.solve(true, 90.0), std::vector<double>{0.0});
    // The weight is stored under a name of its own, which leaves "Crown.Default" as it is. With
    // 2.0 per degree, 3 degrees give 6.
    KTV::test::addSetting("OptimizationWeights",
                          "HexRotationValidator.Crown.HexTest.WeightDiffFromInitHexRotation", "2.0");
    KTV::OptWeightConfig weights("Crown.HexTest", 1.0);
    KTV::HexRotationValidator rule(1, &weights, true, 93.0);
    rule.init(c.tree.crown, c.tree.crown);
    rule.solve();
    EXPECT_EQ(rule.penalties, std::vector<double>{6.0});
}

TEST(HexRotationValidator, FollowsTheGapPoints)
{
    struct Row
    {
        const char* name;
        std::vector<Point3> interstices;
        std::vector<Point3> cusps;
        std::vector<double> expected;
    };
    // Declared before the table, whose points are computed in this crown's frame.
    HexCase c;
    const std::vector<Row> rows = {
        {"interstice points 3 and 4 turned 10 degrees", c.turnedPair(10.0, true), {}, {10.0}},
        {"turned the other way", c.turnedPair(-12.0, true), {}, {12.0}},
        {"interstices preferred to cusps", c.turnedPair(10.0, true), c.turnedPair(20.0, false), {10.0}},
        {"cusp points 1 and 2 without four interstices",
         {Point3(0, 0, 0)},
         c.turnedPair(20.0, false),
         {20.0}},
        {"no list of four: nothing", {Point3(0, 0, 0)}, {Point3(0, 0, 0)}, {}},
        {"two points one behind the other: 90 degrees, not a division by zero",
         c.facialLingualPair(),
         {},
         {90.0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        *c.boxFeature->pointList("facial interstice points") = row.interstices;
        *c.boxFeature->pointList("cusp points") = row.cusps;
        const std::vector<double> values = c.solve(false, 0.0);
        // An empty result is a valid expectation here, so the sizes are matched before the first
        // value is read.
        ASSERT_EQ(values.size(), row.expected.size());
        if (!values.empty())
        {
            EXPECT_NEAR(values[0], row.expected[0], 1e-9);
        }
    }
    // Without a gap output nothing is measured.
    c.tree.root->removeChild(c.output);
    // The output is taken out of the tree first. Deleted while still a child, it would leave the
    // tree with a dangling pointer.
    delete c.output;
    EXPECT_TRUE(c.solve(false, 0.0).empty());
}

} // namespace
