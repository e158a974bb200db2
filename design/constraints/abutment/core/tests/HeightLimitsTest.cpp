/*
 * Drives two rules that pull an abutment back within its limits: one shrinks cusps and margin into
 * the blank, the other keeps cusps, fossa and round height in proportion. Apart from a direct
 * check of the circle geometry, the tests prepare a fixture tooth, call init and then solve, and
 * read the result from the tooth's own parameters, the captured log and the unit's resolve flag. A
 * rule built without arguments validates; one built with 1 and a weight table optimises and fills
 * penalties, yet may still correct the record. Later steps read values that earlier ones changed,
 * so the expected numbers depend on step order.
 */
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/core/HardMaximum.h"
#include "design/constraints/abutment/core/OverallHeight.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "geometry/tests/LogCapture.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::Vector3;
using KTV::test::AbutmentTooth;

// The blank is a circle of radius 5 in the x-z plane, and y plays no part. The excess runs along
// the given direction, not radially: for the point (5.5, 0, 1) checked along x the circle ends at
// sqrt(25 - 1) = 4.899, so the excess is 0.601, whereas the radial distance would give 0.590. A
// line that never meets the circle, such as x = 10 checked along z, counts as not outside, with
// amount 0.
TEST(HardMaximum, RadiusExcessIsTheDistanceOutsideAlongTheCheckDirection)
{
    KTV::HardMaximum rule;
    KTV::Transformer identity;
    // Ones on the diagonal of the 4 x 4 matrix leave the points where the rows put them, so the
    // expected amounts can be worked out from the coordinates alone.
    identity.m[0] = identity.m[5] = identity.m[10] = identity.m[15] = 1.0;
    const struct
    {
        const char* what;
        Point3 point;
        Vector3 direction;
        bool outside;
        double amount;
    } rows[] = {
        {"on the circle", {0, -3, -5}, {0, 0, -1}, false, 0.0},
        {"inside", {0, -3, -4}, {0, 0, -1}, false, 0.0},
        {"0.5 outside facially", {0, -3, -5.5}, {0, 0, -1}, true, 0.5},
        {"0.5 outside lingually, direction outwards", {0, -3, 5.5}, {0, 0, 1}, true, 0.5},
        {"outside to the right, off the axis", {5.5, 0, 1}, {1, 0, 0}, true, 5.5 - std::sqrt(24.0)},
        {"check line misses the blank", {10, 0, 0}, {0, 0, 1}, false, 0.0},
    };
    for (const auto& row : rows)
    {
        double amount = 0.0;
        EXPECT_EQ(rule.blankRadiusExcess(identity, row.point, row.direction, 5.0, amount), row.outside)
            << row.what;
        EXPECT_NEAR(amount, row.amount, 1e-9) << row.what;
        EXPECT_GE(amount, 0.0) << row.what;
    }
}

// One blank against cusps that start at 7.0 facial and 6.5 lingual. An empty list of lines also
// means that no new solve is requested.
struct BlankRow
{
    const char* what;
    double blankHeight;
    double blankDia;
    bool valid;
    double facial, lingual; // cusp heights after
    std::vector<std::string> lines;
};

// Both cusps drop by the same amount, the excess of the higher one, so their difference survives:
// with a blank of 6, 7.0 - 6 = 1 is taken from each, giving 6 and 5.5. Both adjustments arrive as
// a single log message with a line break inside, hence one list entry. A height equal to the blank
// is allowed.
TEST(HardMaximum, CuspsAreLoweredIntoTheBlankHeight)
{
    const std::vector<BlankRow> rows = {
        {"cusps 1 mm too high",
         6.0,
         14.0,
         true,
         6.0,
         5.5,
         {"PARAMETER IS ADJUSTED (BLANK HEIGHT VIOLATION): name=_CuspHeightFacial, value=6\n"
          "PARAMETER IS ADJUSTED (BLANK HEIGHT VIOLATION): name=_CuspHeightLingual, value=5.5"}},
        {"cusps exactly at the blank height", 7.0, 14.0, true, 7.0, 6.5, {}},
        {"invalid abutment left alone", 5.0, 4.0, false, 7.0, 6.5, {}},
    };
    for (const BlankRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        AbutmentTooth tooth;
        KTV::AbutmentParameters a = tooth.record();
        a.setCuspHeightFacial(7.0);
        a.setCuspHeightLingual(6.5);
        tooth.tree.abutment->setAbutmentParameters(a);
        tooth.tree.abutment->blank().height = row.blankHeight;
        tooth.tree.abutment->blank().dia = row.blankDia;
        tooth.tree.abutment->setShiftActive(row.valid);
        // Cleared after the setup, so that a flag found set after the solve can only come from the
        // rule.
        tooth.tree.unit->setNeedsResolve(false);
        KTV::test::LogCapture log("morvane.zpr.constraints.hardmaximum");
        KTV::HardMaximum rule;
        EXPECT_TRUE(rule.runAfterInterrupt);
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        EXPECT_NEAR(tooth.record().getCuspHeightFacial(), row.facial, 1e-12);
        EXPECT_NEAR(tooth.record().getCuspHeightLingual(), row.lingual, 1e-12);
        EXPECT_EQ(log.messagesAt("INFO"), row.lines);
        EXPECT_EQ(tooth.tree.unit->needsResolve(), !row.lines.empty());
        // The margin must stay at 7.0 in every row: a 14 mm blank has room for it, and in the last
        // row the rule leaves an invalid abutment alone although the blank is only 4 mm wide.
        EXPECT_EQ(tooth.margin->getParams().getWidthFl(), 7.0);
    }
}

// The 20 mm blank height keeps the cusp check out of play and the diameter of 6 gives a radius of
// 3. Each cut narrows the width by the full excess and moves the centre by half of it, so the
// opposite side stays put. With the facial point at 3.5, for instance, the width goes from 7 to
// 6.5 and the centre to 0.25; a lingual excess of 0.5 then gives width 6 and centre 0.
TEST(HardMaximum, MarginOutsideTheBlankNarrowsTowardsTheAxis)
{
    AbutmentTooth tooth;
    tooth.tree.abutment->blank().height = 20.0;
    tooth.tree.abutment->blank().dia = 6.0;
    KTV::Margin& margin = *tooth.margin->getMarginModel();
    const double facialOut = std::fabs(margin.getFacialPoint().z) - 3.0;
    ASSERT_GT(facialOut, 0.0);
    tooth.tree.unit->setNeedsResolve(false);
    KTV::test::LogCapture log("morvane.zpr.constraints.hardmaximum");
    KTV::HardMaximum rule;
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    const KTV::MarginParameters& m = tooth.margin->getParams();
    const KTV::TransformParameters& t = tooth.tree.unit->getAbutmentTransformParameters();
    EXPECT_LT(m.getWidthFl(), 7.0 - facialOut + 1e-9);
    // The facial side moved first: the centre went half the facial cut towards the lingual.
    const std::vector<std::string> info = log.messagesAt("INFO");
    ASSERT_FALSE(info.empty());
    // Searching with rfind from position 0 tests for a prefix only, which leaves the logged value
    // open because it depends on the sampled margin.
    EXPECT_EQ(info[0].rfind("PARAMETER IS ADJUSTED (BLANK WIDTH VIOLATION): name=width_fl, value=", 0), 0u);
    EXPECT_TRUE(tooth.tree.unit->needsResolve());
    EXPECT_TRUE(std::isfinite(t.getCenterFl()));
    // The lingual check read the narrowed margin; its own cut moves the centre back by half of it.
    const double lingualCut = 7.0 - facialOut - m.getWidthFl();
    // The cut is worked back from the final width, so a negative value would mean that the lingual
    // step had widened the margin again.
    EXPECT_GE(lingualCut, -1e-9);
    EXPECT_NEAR(t.getCenterFl(), facialOut / 2.0 - lingualCut / 2.0, 1e-9);
    // Nothing is outside any more (within the samples' accuracy): a second pass changes little.
    EXPECT_EQ(m.getWidthMd(), 6.0);
}

// The fixture tooth with cusp heights, fossa height and round height set, occlusion flagged changed.
void setHeights(AbutmentTooth& tooth, double facial, double lingual, double fossa, double round)
{
    KTV::AbutmentParameters a = tooth.record();
    a.setCuspHeightFacial(facial);
    a.setCuspHeightLingual(lingual);
    a.setFossaHeight(fossa);
    a.setCuspRoundHeight(round);
    tooth.tree.abutment->setAbutmentParameters(a);
    // Set on the stored record after the write above, so that the write cannot replace it.
    // Validation skips its clamping while this flag is false.
    tooth.record().setOcclusalChanged(true);
}

// The lingual cusp may stand at most 2 above the facial one, so 8.5 becomes 6 + 2 = 8. The fossa
// step has to read that clamped value: 8 - 2 = 6.0, where the old 8.5 would have given 6.5.
TEST(OverallHeight, ValidationClampsTheMolarHeightsWithTheirTexts)
{
    AbutmentTooth tooth(19);
    setHeights(tooth, 6.0, 8.5, 5.0, 0.9);
    KTV::test::LogCapture log("morvane.zpr.constraints.overallheight");
    KTV::OverallHeight rule;
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    const KTV::AbutmentParameters& a = tooth.record();
    EXPECT_EQ(a.getCuspHeightLingual(), 8.0);
    const std::vector<std::string> info = log.messagesAt("INFO");
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info[0], "PARAMETER IS ADJUSTED (CUSP HEIGHT VIOLATION): name=_CuspHeightLingual, value=" +
                           KTV::toString(8.0));
    // The fossa rises to 2 below the lingual cusp, then drops to 0.05 below the facial one: with
    // cusps 2 apart the window has no room and the last step wins.
    EXPECT_NEAR(a.getFossaHeight(), 5.95, 1e-12);
    std::vector<std::string> fossa;
    for (const std::string& line : info)
        if (line.find("(FOSSA HEIGHT VIOLATION)") != std::string::npos)
            fossa.push_back(line);
    // Two messages prove that the fossa was written twice, first up and then down; checking only
    // the final 5.95 would miss the intermediate step.
    ASSERT_EQ(fossa.size(), 2u);
    EXPECT_EQ(fossa[0], "PARAMETER IS ADJUSTED (FOSSA HEIGHT VIOLATION): name=_FossaHeight, value=" +
                            KTV::toString(6.0));
    EXPECT_EQ(fossa[1], "PARAMETER IS ADJUSTED (FOSSA HEIGHT VIOLATION): name=_FossaHeight, value=" +
                            KTV::toString(5.95));
    EXPECT_TRUE(tooth.tree.unit->needsResolve());
    EXPECT_TRUE(rule.runAfterInterrupt);
    EXPECT_FALSE(rule.allowDuplicate());
}

// Same heights as in the clamping test, but with the change flag cleared: the lingual cusp stays
// 2.5 above the facial one and no new solve is requested.
TEST(OverallHeight, ValidationWaitsForAnOcclusalChange)
{
    AbutmentTooth tooth(19);
    setHeights(tooth, 6.0, 8.5, 5.0, 0.9);
    tooth.record().setOcclusalChanged(false);
    tooth.tree.unit->setNeedsResolve(false);
    KTV::OverallHeight rule;
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    EXPECT_EQ(tooth.record().getCuspHeightLingual(), 8.5);
    EXPECT_FALSE(tooth.tree.unit->needsResolve());
}

// On tooth 8 the lingual cusp takes the facial height outright, 4 becoming 6, instead of being
// held within a range. Other adjustments may be logged, so only lines naming the lingual cusp are
// ruled out.
TEST(OverallHeight, AnteriorLingualCuspFollowsTheFacialSilently)
{
    AbutmentTooth tooth(8);
    setHeights(tooth, 6.0, 4.0, 5.0, 0.9);
    KTV::test::LogCapture log("morvane.zpr.constraints.overallheight");
    KTV::OverallHeight rule;
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    EXPECT_EQ(tooth.record().getCuspHeightLingual(), 6.0);
    for (const std::string& line : log.messagesAt("INFO"))
        EXPECT_EQ(line.find("_CuspHeightLingual"), std::string::npos) << line;
}

// The number of penalties depends on the tooth, 9 for tooth 19 and 2 for tooth 8, but must not
// vary between solves of the same rule.
TEST(OverallHeight, OptimisationKeepsItsLayoutAndStillProtectsTheGeometry)
{
    for (const auto& [tooth, count] : {std::pair<int, std::size_t>{19, 9u}, {8, 2u}})
    {
        SCOPED_TRACE(tooth);
        AbutmentTooth t(tooth);
        // Fossa at the facial cusp: pulled 0.05 below it in optimisation too.
        setHeights(t, 6.0, 6.0, 6.0, 0.9);
        KTV::OptWeightConfig weights("Abutment.Default", 1.0);
        KTV::OverallHeight rule(1, &weights);
        // Overrides the weight so that the penalties can be compared with unscaled numbers.
        rule.weight = 1.0;
        rule.init(t.tree.abutment, nullptr);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), count);
        if (tooth == 19)
        {
            EXPECT_NEAR(t.record().getFossaHeight(), 5.95, 1e-12);
            // Step 10: 0.3 + 6 - 6; step 11 sees the fossa already pulled to 5.95.
            EXPECT_NEAR(rule.penalties[6], 0.3, 1e-12);
            EXPECT_NEAR(rule.penalties[7], 0.25, 1e-12);
        }
        // Solving again must replace the penalties; if they were appended, the count would double.
        rule.solve();
        EXPECT_EQ(rule.penalties.size(), count);
    }
}

// The automation text sets the permitted fossa depth, but only when optimising: in validation
// "deep" still leaves the depth at 2.0. The fossa lies 3 below the cusps, so the excess is 3 -
// depth.
TEST(OverallHeight, CentralFossaAutomationWidensTheWindowOnlyInOptimisation)
{
    for (const auto& [text, mode, depth] : {std::tuple<const char*, int, double>{"deep", 1, 2.5},
                                            {"shallow", 1, 0.5},
                                            {"medium", 1, 2.0},
                                            {"deep", 0, 2.0}})
    {
        SCOPED_TRACE(std::string(text) + " " + std::to_string(mode));
        AbutmentTooth tooth(19);
        KTV::AutomationCPP item;
        item.setId(3);
        item.setName("Central fossa");
        item.setValue(text);
        tooth.tree.abutment->automation().push_back(item);
        // Fossa 3 mm below both cusps.
        setHeights(tooth, 6.0, 6.0, 3.0, 0.9);
        KTV::OptWeightConfig weights("Abutment.Default", 1.0);
        std::unique_ptr<KTV::OverallHeight> rule = mode == 0
                                                       ? std::make_unique<KTV::OverallHeight>()
                                                       : std::make_unique<KTV::OverallHeight>(1, &weights);
        rule->weight = 1.0;
        rule->init(tooth.tree.abutment, nullptr);
        rule->solve();
        EXPECT_EQ(rule->maxFossaDepth, depth);
        if (mode == 1)
        {
            const double factor = std::string(text) == "medium" ? 1.0 : 2.0;
            // Deep and shallow double the excess while medium does not: deep gives (3 - 2.5) x 2 =
            // 1, shallow (3 - 0.5) x 2 = 5 and medium (3 - 2) x 1 = 1.
            EXPECT_NEAR(rule->penalties[4], (3.0 - depth) * factor, 1e-12);
        }
        else
        {
            // Validation moves the fossa itself instead of penalising it: 3.0 rises to 6 - 2 = 4.
            EXPECT_NEAR(tooth.record().getFossaHeight(), 4.0, 1e-12);
        }
    }
}

// The round height is a fraction of the cusp height of 6 and must reach the core top plus a gap,
// up to 0.97. With a core top at 6 and a gap of 0.05, 6.05 / 6 = 1.0083 is wanted, 0.97 is stored
// and the remainder costs 0.0383 x 10 = 0.383.
TEST(OverallHeight, CoreBlendFractionIsRaisedAndClampedAt097)
{
    AbutmentTooth tooth(19);
    setHeights(tooth, 6.0, 6.0, 5.0, 0.1);
    KTV::AbutmentCore& core = *tooth.tree.abutment->getCore();
    core.update();
    double k = 0.0;
    // Up is negative y, so the largest -y is the top of the core.
    for (const Point3& p : core.topContour)
        k = std::max(k, -p.y);
    ASSERT_GT(k, 0.0);
    KTV::OptWeightConfig weights("Abutment.Default", 1.0);
    KTV::OverallHeight rule(1, &weights);
    rule.weight = 1.0;
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    // The gap is 0.05 when the top contour has as many points as the core's resolution, and 0.2
    // otherwise; the test follows whichever case the fixture produces.
    const double g = static_cast<int>(core.topContour.size()) == core.resolution ? 0.05 : 0.2;
    const double wanted = (k + g) / 6.0;
    // The core top reaches the cusps, so the blend needs more than the cusps give: clamped.
    ASSERT_GT(wanted, 0.97);
    EXPECT_NEAR(tooth.record().getCuspRoundHeight(), std::min(wanted, 0.97), 1e-9);
    EXPECT_NEAR(rule.penalties.back(), wanted > 0.97 ? (wanted - 0.97) * 10.0 : 0.0, 1e-9);
}

} // namespace
