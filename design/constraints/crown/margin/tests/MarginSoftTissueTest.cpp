#include "design/constraints/crown/margin/MarginSoftTissue.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::test::MarginTissueTree;
using Heights = std::array<double, 4>;

// Exposes the angle the rule hands to the depth measurement.
class TissueRule : public KTV::MarginSoftTissue
{
public:
    using MarginSoftTissue::MarginSoftTissue;
    double angle() const { return tangentAngle; }
};

Heights targetsOf(KTV::MarginSoftTissue& rule)
{
    Heights t = {-1.0, -1.0, -1.0, -1.0};
    rule.computeTargetHeights(t[0], t[1], t[2], t[3]);
    return t;
}

// How far a fitted margin may lie from the preference's depth (mm): the other rules of the fit pull
// too, and the margin as loaded is 0.5 mm off.
constexpr double kDepthTolerance = 0.15;

void expectHeights(const Heights& actual, const Heights& expected, double tolerance = 1e-9)
{
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "side " << i;
}

TEST(MarginSoftTissue, TangentAngleComesFromTheSetting)
{
    {
        SCOPED_TRACE("the shipped default");
        KTV::test::LogCapture log("morvane.zpr.constraints.marginsofttissue");
        TissueRule rule;
        EXPECT_EQ(rule.angle(), 30.0);
        EXPECT_EQ(rule.name, "MarginSoftTissue");
        EXPECT_FALSE(rule.parallelSafe);
        EXPECT_TRUE(log.messagesAt("WARN").empty());
    }
    KTV::test::addSetting("Constants", "TangentAngleForMarginDepthAdjustment", "12.5");
    KTV::test::LogCapture log("morvane.zpr.constraints.marginsofttissue");
    TissueRule named("MarginHeightValidator");
    TissueRule weighted("MarginExposureValidator", 1, nullptr);
    EXPECT_EQ(named.angle(), 12.5);
    EXPECT_EQ(weighted.angle(), 12.5);
    EXPECT_EQ(named.name, "MarginHeightValidator");
    EXPECT_TRUE(weighted.parallelSafe);
    EXPECT_TRUE(log.messagesAt("WARN").empty());
}

// Option 0: the measured distance to the tissue is its height minus the margin height; the
// target is start + distance - depth, clamped to [0, 7.5].
TEST(MarginSoftTissue, SubgingivalDepthTargetsFollowTheTissueWithinClamps)
{
    struct Row
    {
        const char* name;
        int tooth;
        double height;
        double tissue;
        double facial, lingual, mesial, distal;
        Heights expected;
    };
    const std::vector<Row> rows = {
        {"distance 6.0: upper clamp", 8, 2.0, 8.0, 0, 0, 0, 0, {7.5, 7.5, 7.5, 7.5}},
        {"distance -3.0: lower clamp", 8, 2.0, -1.0, 0, 0, 0, 0, {0.0, 0.0, 0.0, 0.0}},
        {"depth 0.5, distance 1.0", 8, 2.0, 3.0, 0.5, 0.5, 0.5, 0.5, {2.5, 2.5, 2.5, 2.5}},
        {"tooth 8: left is mesial", 8, 2.0, 3.0, 0.1, 0.2, 0.3, 0.4, {2.9, 2.8, 2.7, 2.6}},
        {"tooth 9: left is distal", 9, 2.0, 3.0, 0.1, 0.2, 0.3, 0.4, {2.9, 2.8, 2.6, 2.7}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MarginTissueTree tree(row.tooth, {row.height, row.height, row.height, row.height});
        tree.addTissue(row.tissue);
        tree.setOption(0, row.facial, row.lingual, row.mesial, row.distal);
        KTV::MarginSoftTissue rule;
        rule.init(tree.margin, nullptr);
        expectHeights(targetsOf(rule), row.expected, 1e-6);
        expectHeights(tree.heights(), {row.height, row.height, row.height, row.height}, 0.0);
    }
    {
        SCOPED_TRACE("no soft tissue: offsets 0, heights only clamped");
        MarginTissueTree tree(8, {-0.5, 1.0, 8.0, 2.0});
        tree.setOption(0, 0.5, 0.5, 0.5, 0.5);
        KTV::MarginSoftTissue rule;
        rule.init(tree.margin, nullptr);
        expectHeights(targetsOf(rule), {0.0, 1.0, 7.5, 2.0});
    }
}

// Options 2 and 3 take one correction step from the heights measured above the implant with the
// desired heights in place, and leave the margin as it was.
TEST(MarginSoftTissue, InterfaceOptionsCorrectOnceAndRestoreTheMargin)
{
    struct Row
    {
        const char* name;
        int tooth;
        int option;
        Heights desired; // facial, lingual, left, right
        double mesial, distal;
    };
    const std::vector<Row> rows = {
        {"option 3", 8, 3, {0.2, 0.2, 0.2, 0.2}, 0.0, 0.0},
        {"option 2, tooth 8", 8, 2, {1.1, 1.3, 1.6, 2.6}, 1.6, 2.6},
        {"option 2, tooth 9", 9, 2, {1.1, 1.3, 2.6, 1.6}, 1.6, 2.6},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const Heights start = {1.0, 1.2, 1.5, 2.5};
        MarginTissueTree tree(row.tooth, start);
        tree.addTissue(3.0);
        tree.setOption(row.option, row.desired[0], row.desired[1], row.mesial, row.distal);

        // Second route: the heights above the implant with the desired heights set by hand.
        MarginTissueTree probe(row.tooth, row.desired);
        Heights expected{};
        const auto points = probe.points();
        for (std::size_t i = 0; i < 4; ++i)
            expected[i] = 2.0 * row.desired[i] - probe.margin->computeHeightFromImplant(points[i]);

        KTV::MarginSoftTissue rule;
        rule.init(tree.margin, nullptr);
        expectHeights(targetsOf(rule), expected, 1e-9);
        expectHeights(tree.heights(), start, 0.0);
        const auto after = tree.points();
        EXPECT_NEAR(after[0].y, -start[0], 1e-9) << "the model follows the restored record";
    }
}

TEST(MarginSoftTissue, NeighbourAndSupragingivalOptionsKeepTheHeights)
{
    for (int option : {1, 4})
    {
        SCOPED_TRACE(option);
        const Heights start = {1.0, 1.2, 1.5, 2.5};
        MarginTissueTree tree(8, start);
        tree.addTissue(3.0);
        tree.setOption(option, 0.5, 0.5, 0.5, 0.5);
        KTV::MarginSoftTissue rule;
        rule.init(tree.margin, nullptr);
        expectHeights(targetsOf(rule), start, 0.0);
        rule.fitHeightsToSoftTissue();
        expectHeights(tree.heights(), start, 0.0);
        EXPECT_FALSE(tree.margin->getParams().isModified());
    }
}

// solve fits only with modified parameters, soft tissue and the fit switch on; the fit is the
// margin optimiser's (its outcome kept on the margin, its cost lowered), it brings every side to the
// preference's depth under the tissue (the margin as loaded lies 0.5 mm too deep) and, without the
// full fit, keeps the transform.
TEST(MarginSoftTissue, SolveFitsOnlyWhenModifiedWithTissueAndSwitchOn)
{
    struct Row
    {
        const char* name;
        bool modified;
        bool tissue;
        bool fit;
        bool changes;
    };
    const std::vector<Row> rows = {
        {"all three", true, true, true, true},
        {"switch off", true, true, false, false},
        {"not modified", false, true, true, false},
        {"no soft tissue", true, false, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const Heights start = {2.0, 2.0, 2.0, 2.0};
        const double tissue = 3.0, depth = 0.5;
        MarginTissueTree tree(8, start);
        if (row.tissue)
            tree.addCastOutputs(tissue);
        tree.setOption(0, depth, depth, depth, depth);
        if (row.modified)
            tree.margin->getParams().setModified(true);
        tree.margin->setFitMarginRequested(row.fit);
        KTV::TransformParameters* transform = tree.margin->getTransformParameters();
        ASSERT_NE(transform, nullptr);
        transform->setCenterFl(0.25);
        const KTV::TransformParameters before = *transform;
        KTV::MarginSoftTissue rule;
        rule.init(tree.margin, nullptr);
        rule.solve();
        const KTV::AbutmentFitOutcome& outcome = tree.margin->lastMarginFit();
        EXPECT_EQ(outcome.ran, row.changes);
        if (row.changes)
        {
            EXPECT_LT(outcome.cost, outcome.startCost);
            const Heights fitted = tree.heights();
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(tissue - fitted[i], depth, kDepthTolerance) << "side " << i;
        }
        else
            expectHeights(tree.heights(), start, 0.0);
        EXPECT_EQ(transform->getCenterFl(), before.getCenterFl());
    }
}

} // namespace

namespace
{

// The margin part's height fit finds its own tooth's rule among the process-wide solver's rules
// (another tooth's rule before it gives that tooth's targets) and moves the heights to its
// targets (a valid abutment accepts the first trial).
TEST(MarginSoftTissue, MarginPartHeightFitUsesItsOwnToothsRuleOfTheProcessWideSolver)
{
    MarginTissueTree other(9, {2.0, 2.0, 2.0, 2.0});
    other.addTissue(5.0);
    other.setOption(0, 1.0, 1.0, 1.0, 1.0);
    MarginTissueTree tree(8, {2.0, 2.0, 2.0, 2.0});
    tree.addTissue(3.0);
    tree.setOption(0, 0.5, 0.5, 0.2, 0.4);
    KTV::CSolver solver(false);
    solver.add(other.margin, nullptr, std::make_unique<KTV::MarginSoftTissue>());
    solver.add(tree.margin, nullptr, std::make_unique<KTV::MarginSoftTissue>());
    KTV::globalSolver = &solver;
    tree.margin->setFitMarginRequested(true);
    tree.margin->fitMarginHeight();
    KTV::globalSolver = nullptr;
    EXPECT_FALSE(tree.margin->fitMarginRequested());
    // Tooth 8: left mesial (0.2), right distal (0.4).
    expectHeights(tree.heights(), {2.5, 2.5, 2.8, 2.6}, 1e-6);
    EXPECT_NEAR(tree.points()[0].y, -2.5, 1e-6);
}

} // namespace

namespace
{

// The costs the optimiser logs at its evaluations ("Current cost: X"), in order, from the captured lines
// after the first that holds from (all of them for an empty from).
std::vector<double> loggedCosts(const std::vector<std::string>& lines, const std::string& from = "")
{
    std::vector<double> costs;
    bool reading = from.empty();
    const std::string tag = "Current cost: ";
    for (const std::string& line : lines)
    {
        if (!reading)
        {
            reading = line.find(from) != std::string::npos;
            continue;
        }
        const std::size_t at = line.find(tag);
        if (at != std::string::npos)
            costs.push_back(std::stod(line.substr(at + tag.size())));
    }
    return costs;
}

// A full fit with a tissue option runs two passes, the second over the width and shape: the fit's
// start cost is its first pass's, where the margin as loaded was, not the second's.
TEST(MarginSoftTissue, ATwoPassFitStartsFromItsFirstPassCost)
{
    MarginTissueTree tree(8, {2.0, 2.0, 2.0, 2.0});
    tree.addCastOutputs(3.0);
    KTV::Preference preference;
    preference.setMarginHeightOption(0);
    preference.setMarginWidthOption(2);
    for (auto set : {&KTV::Preference::setFacialDepth, &KTV::Preference::setLingualDepth,
                     &KTV::Preference::setMesialDepth, &KTV::Preference::setDistalDepth})
        (preference.*set)(0.5);
    tree.abutment->usePreference(preference);
    tree.margin->getParams().setModified(true);
    tree.margin->setFitMarginRequested(true);
    tree.margin->setFitMarginFull(true);
    KTV::MarginSoftTissue rule;
    rule.init(tree.margin, nullptr);
    KTV::test::LogCapture log("morvane");
    rule.solve();
    const std::vector<std::string> lines = log.lines();
    const std::vector<double> first = loggedCosts(lines);
    const std::vector<double> second = loggedCosts(lines, "Second margin optimization");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty()) << "the second pass ran";
    const KTV::AbutmentFitOutcome& outcome = tree.margin->lastMarginFit();
    ASSERT_TRUE(outcome.ran);
    EXPECT_NEAR(outcome.startCost, first.front(), 1e-5 * first.front());
    EXPECT_GT(std::fabs(first.front() - second.front()), 1e-3 * first.front()) << "the passes start apart";
}

} // namespace
