/*
 * Checks the penalties of the rule that compares a margin with the sulcus around it. SulcusTree
 * supplies a round margin of known radius and a sulcus at a chosen radius, so the offset between
 * them is a single number and the expected penalty can be worked out by hand. A measured case
 * keeps one order: build the tree, add the outputs, set the width option, init the rule, set its
 * weight to 1, solve, then read the penalties. Trees and rules are built anew for each case, so no
 * state passes between them.
 */
#include "components/outputs/Dfd2OutputComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/margin/MarginFollowSoftTissueValidator.h"
#include "design/constraints/abutment/margin/tests/SulcusTree.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using KTV::test::SulcusTree;

// One value per side of the margin, equal all round, so that every point has the same expected
// penalty. An offset is the sulcus radius less the margin radius: negative means blanching,
// positive means a gap.
const std::vector<double> kIdeal(4, -0.5);
const std::vector<double> kBlanching(4, -1.0);
const std::vector<double> kGap(4, 0.5);

std::size_t pointCount(SulcusTree& s)
{
    std::vector<KTV::Point3> points;
    s.tree.margin->getMarginModel()->getMarginPoints(points, KTV::XForm());
    return points.size();
}

// The width option selects the weights beyond the limits. In the rows below, blanching costs 4
// under option 1 and 8 under option 3, while a gap costs 6 under option 1 and 12 under option 2.
void useWidthOption(SulcusTree& s, int option)
{
    KTV::Preference preference;
    preference.setMarginWidthOption(option);
    s.tree.abutment->usePreference(preference);
}

TEST(MarginFollowSoftTissue, SulcusOffsetAgainstTheBlanchingAndGapLimits)
{
    // Ideal -0.5, blanching limit -1.0, gap limit 0.5: tolerance 0.15. A margin of radius 3 and a
    // sulcus of radius 3 + a gives the offset a at every point.
    const struct
    {
        const char* name;
        double offset;
        int option;
        bool gapOnly;
        // Distance from the ideal up to the limit, plus the weighted excess past it, less the
        // tolerance, and not below 0. For -1.2 with option 1 that is 0.5 + 0.2 x 4 - 0.15 = 1.15;
        // for -0.4 the distance of 0.1 is under the tolerance and gives 0.
        double each;
    } rows[] = {
        {"within the tolerance", -0.4, 1, false, 0.0},
        {"level with the sulcus", 0.0, 1, false, 0.35},
        {"blanching past its limit", -1.2, 1, false, 1.15},
        {"blanching weight doubled by option 3", -1.2, 3, false, 0.2 * 8 + 0.5 - 0.15},
        {"gap past its limit", 0.8, 1, false, 0.3 * 6 + 1.0 - 0.15},
        {"gap weight doubled by option 2", 0.8, 2, false, 0.3 * 12 + 1.0 - 0.15},
        {"gap only: blanching is free", -1.2, 1, true, 0.0},
        {"gap only: within the gap limit", 0.3, 1, true, 0.0},
        {"gap only: past the gap limit", 0.8, 1, true, 0.3 * 6 + 1.0 - 0.15},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        SulcusTree s(19, 3.0, 1.0);
        s.addOutputs(3.0 + row.offset, 0.0);
        useWidthOption(s, row.option);
        KTV::OptWeightConfig weights("Margin.Default", 1.0);
        KTV::MarginFollowSoftTissueValidator rule(1, &weights, kIdeal, kBlanching, kGap, row.gapOnly);
        EXPECT_TRUE(rule.parallelSafe);
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(s.tree.margin, nullptr);
        // Set after init, so that the penalties read as plain values without a configured weight
        // in them.
        rule.weight = 1.0;
        rule.solve();
        // The loop below would pass on an empty list, so the count is asserted first.
        ASSERT_EQ(rule.penalties.size(), pointCount(s));
        for (double p : rule.penalties)
            EXPECT_NEAR(p, row.each, 0.01);
    }
}

TEST(MarginFollowSoftTissue, FullAnatomicalListsHaveANegativeTolerance)
{
    // Ideal -0.5, "negated blanching" 1.0, gap 0: tolerance -0.1; every |value| adds 0.1.
    for (const auto& [offset, each] : {std::pair<double, double>{-0.3, 0.1}, {0.2, 0.2 * 6 + 0.5 + 0.1}})
    {
        SulcusTree s(19, 3.0, 1.0);
        s.addOutputs(3.0 + offset, 0.0);
        useWidthOption(s, 0);
        KTV::OptWeightConfig weights("Margin.FullAnatomicalDimensions", 1.0);
        KTV::MarginFollowSoftTissueValidator rule(1, &weights, std::vector<double>(4, -0.5),
                                                  std::vector<double>(4, 1.0), std::vector<double>(4, 0.0),
                                                  true);
        rule.init(s.tree.margin, nullptr);
        rule.weight = 1.0;
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), pointCount(s));
        for (double p : rule.penalties)
            EXPECT_NEAR(p, each, 0.01) << offset;
    }
}

// When the sulcus cannot be measured, the penalty comes from the margin height of 1.0 instead of
// the offset, so both rows expect 4.85 although their radii differ widely.
TEST(MarginFollowSoftTissue, MeasurementFallbacksSteerBackWithALine)
{
    const struct
    {
        const char* name;
        double sulcus, top, bottom;
        std::string line;
    } rows[] = {
        {"sulcus below the margin", 3.5, 3.0, 5.0, "no intersection found in either direction"},
        {"sulcus beyond the gap threshold", 9.5, -3.0, 5.0,
         "no intersection found along the sampling direction within threshold gap distance: 5"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        SulcusTree s(19, 3.0, 1.0);
        s.addOutputs(row.sulcus, 0.0, row.top, row.bottom);
        useWidthOption(s, 1);
        KTV::OptWeightConfig weights("Margin.Default", 1.0);
        KTV::MarginFollowSoftTissueValidator rule(1, &weights, kIdeal, kBlanching, kGap, false);
        rule.init(s.tree.margin, nullptr);
        rule.weight = 1.0;
        // Opened after init, so that only the lines logged by solve are counted.
        KTV::test::LogCapture log("morvane.zpr.constraints.marginfollowsofttissuevalidator");
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), pointCount(s));
        // |height| x 5 less the tolerance.
        for (double p : rule.penalties)
            EXPECT_NEAR(p, 1.0 * 5.0 - 0.15, 0.01);
        // The fallback is logged once for each margin point, not once per solve.
        const std::vector<std::string> lines = log.messagesAt("DEBUG");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), row.line), std::ptrdiff_t(pointCount(s)));
    }
}

TEST(MarginFollowSoftTissue, WithoutTheSulcusSurfaceThePenaltiesAreLeftAlone)
{
    SulcusTree s(19, 3.0, 1.0);
    KTV::OptWeightConfig weights("Margin.Default", 1.0);
    KTV::MarginFollowSoftTissueValidator rule(1, &weights, kIdeal, kBlanching, kGap, false);
    rule.init(s.tree.margin, nullptr);
    // A marker that solve would replace if it measured anything.
    rule.penalties = {7.0};
    rule.solve();
    EXPECT_EQ(rule.penalties, std::vector<double>{7.0});
    // A gap output without extended sulci.
    s.addOutputs(3.0, 0.0);
    auto* box = dynamic_cast<KTV::FeatureBox*>(s.tree.features->getGapFeature(0, 0, "box"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(s.tree.root.getDfd2Output(19), nullptr);
    // Only index 0 has a surface once the outputs are added; the index on either side of it gives
    // null.
    ASSERT_NE(s.tree.root.getDfd2Output(19)->getSulcusExtension(0), nullptr);
    EXPECT_EQ(s.tree.root.getDfd2Output(19)->getSulcusExtension(1), nullptr);
    EXPECT_EQ(s.tree.root.getDfd2Output(19)->getSulcusExtension(-1), nullptr);
}

TEST(MarginFollowSoftTissue, ListsAreClosedAndWeightsReadFromTheSet)
{
    // Raises the gap weight to 10 from the 6 seen with option 1 above. The key holds the same
    // Margin.Default name as the weights built below, which ties the setting to this rule.
    KTV::test::AbutmentSettings settings(
        {"*OptimizationWeights*MarginFollowSoftTissueValidator.Margin.Default.WeightMaxGapViolation: 10"});
    // Lingual 0.5 and facial 0 gap limits: the facial point may not gap, the lingual one may.
    SulcusTree s(19, 3.0, 1.0);
    s.addOutputs(3.4, 0.0);
    useWidthOption(s, 1);
    KTV::OptWeightConfig weights("Margin.Default", 1.0);
    KTV::MarginFollowSoftTissueValidator rule(1, &weights, {0.0, 0.0, 0.0, 0.0}, kBlanching,
                                              {0.5, 0.5, 0.0, 0.5}, false);
    rule.init(s.tree.margin, nullptr);
    rule.weight = 1.0;
    rule.solve();
    const std::vector<double>& angles = s.tree.margin->getMarginModel()->pointAngles;
    ASSERT_EQ(rule.penalties.size(), angles.size());
    for (std::size_t i = 0; i < angles.size(); ++i)
    {
        // The gap limit is 0 here, so the whole offset of 0.4 counts as excess: 0.4 x 10 less a
        // tolerance of (0 + 1.0) / 10 gives 3.9.
        if (std::fabs(angles[i]) < 1e-9)
        {
            EXPECT_NEAR(rule.penalties[i], 0.4 * 10 - 0.1, 0.01) << "facial, gap weight from the settings";
        }
        // The round closes at the lingual point, where the angle may be 1 or -1, hence the
        // absolute value. An offset of 0.4 stays inside the 0.5 limit, so only the distance less
        // the tolerance is left: 0.25.
        if (std::fabs(std::fabs(angles[i]) - 1.0) < 1e-9)
        {
            EXPECT_NEAR(rule.penalties[i], 0.4 - 0.15, 0.01) << "lingual, closing value";
        }
    }
}

} // namespace
