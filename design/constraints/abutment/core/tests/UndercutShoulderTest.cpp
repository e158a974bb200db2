/*
 * Exercises two abutment rules, the occlusal undercut check and the shoulder widths, each in two
 * modes. A default-constructed rule validates: it logs, corrects the record and leaves its
 * penalties empty. One built with a weight config optimises and fills a fixed number of penalties
 * instead. The tests set up a tooth, call init and then solve, and read the outcome from the
 * record, the captured log and the unit's needs-resolve flag. The band arithmetic is first pinned
 * down on its own and then reused to predict the full list of shoulder penalties.
 */
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/core/OcclusalUndercut.h"
#include "design/constraints/abutment/core/Shoulder.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "geometry/tests/LogCapture.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

struct OcclusalRow
{
    const char* what;
    int tooth;
    // 0 builds the rule with its default constructor, for validation; 1 builds the weighted one,
    // for optimisation. The cingulum is copied in both modes, but only validation logs it.
    int mode;
    bool sideways; // inserted from the side: the walls face the insertion direction
    double profileCingulum;
    bool frontTooth; // canine or anterior: the record follows the profile's cingulum
};

// Each row predicts two independent effects: what happens to the undercut, which depends on the
// mode, and whether the record takes over the profile's cingulum, which depends on the tooth and
// on the two radii differing.
TEST(OcclusalUndercut, UndercutReportedOrPenalisedAndCingulumKeptForFrontTeeth)
{
    const std::vector<OcclusalRow> rows = {
        {"central upright", 8, 0, false, 8.85, true},
        {"central sideways: reported", 8, 0, true, 8.85, true},
        {"central, profile fitted another cingulum: copied", 8, 0, false, 6.5, true},
        {"canine, optimisation: copied without a log line", 6, 1, false, 6.5, true},
        {"molar: cingulum never rewritten", 19, 0, false, 6.5, false},
        {"bicuspid: cingulum never rewritten", 5, 1, true, 6.5, false},
        {"central sideways, optimisation: eight times the amount", 8, 1, true, 8.85, true},
        {"molar upright, optimisation: one zero", 19, 1, false, 8.85, false},
    };
    for (const OcclusalRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        AbutmentTooth tooth(row.tooth);
        if (row.sideways)
            tooth.setPoi(0.0, 0.3, 1.0);
        KTV::OcclusalProfile& profile = *tooth.tree.abutment->getOcclusalProfile();
        // The later checks use 8.85 as the untouched radius, so a changed fixture default has to
        // stop the test here.
        ASSERT_EQ(tooth.record().getCingulumRadius(), 8.85);
        profile.abutmentParameters.setCingulumRadius(row.profileCingulum);
        // Cleared after the set-up, so that the flag read at the end reflects the rule alone.
        tooth.tree.unit->setNeedsResolve(false);
        // The amount the profile measures, asked first on its own.
        double amount = 0.0;
        // Fills amount and returns whether there is an undercut. The amount later serves as the
        // reference for the penalty, which keeps the test free of a hard-coded geometric result.
        const bool undercut = profile.checkOcclusalUndercut(amount, false);
        ASSERT_EQ(undercut, row.sideways);
        profile.valid = true;
        // A sideways front profile fits its own cingulum; an upright one keeps the one it was given.
        const double used = profile.abutmentParameters.getCingulumRadius();
        if (!row.sideways)
        {
            ASSERT_EQ(used, row.profileCingulum);
        }
        // An equal radius counts as nothing to do: the upright central row with 8.85 must leave
        // the record and the resolve flag alone, while the same tooth with 6.5 must change both.
        const bool copied = row.frontTooth && used != 8.85;

        // Opened after the direct measurement, so only messages logged from here on are counted.
        KTV::test::LogCapture log("morvane.zpr.constraints.occlusalundercut");
        KTV::OptWeightConfig weights("Default", 1.0);
        std::unique_ptr<KTV::OcclusalUndercut> rule =
            row.mode == 0 ? std::make_unique<KTV::OcclusalUndercut>()
                          : std::make_unique<KTV::OcclusalUndercut>(1, &weights);
        rule->init(tooth.tree.abutment, nullptr);
        rule->solve();

        const std::vector<std::string> warnings = log.messagesAt("WARN");
        if (row.mode == 0)
        {
            EXPECT_TRUE(rule->penalties.empty());
            // In validation an undercut makes the abutment's shift invalid. In optimisation the
            // shift stays valid and the undercut shows up only as a penalty.
            EXPECT_EQ(tooth.tree.abutment->shiftValid(), !undercut);
            if (undercut)
            {
                ASSERT_EQ(warnings.size(), 2u);
                EXPECT_EQ(warnings[0], "VIOLATION: occlsal undercut in POI direction");
                EXPECT_EQ(warnings[1], "   ACTION: adjust cusp location, or POI");
            }
        }
        else
        {
            ASSERT_EQ(rule->penalties.size(), 1u);
            // The config weight is 1.0, which leaves the factor 8 on the measured amount. Without
            // an undercut the slot still exists and holds zero, so the number of penalties does
            // not depend on the geometry.
            EXPECT_DOUBLE_EQ(rule->penalties[0], undercut ? 8.0 * amount : 0.0);
            if (undercut)
            {
                EXPECT_GT(rule->penalties[0], 0.0);
            }
            EXPECT_TRUE(tooth.tree.abutment->shiftValid());
            EXPECT_TRUE(warnings.empty());
        }
        if (!undercut)
        {
            EXPECT_TRUE(warnings.empty());
        }

        // Compared exactly, since the radius is either copied unchanged or not touched at all.
        EXPECT_EQ(tooth.record().getCingulumRadius(), copied ? used : 8.85);
        EXPECT_EQ(tooth.tree.unit->needsResolve(), copied);
        if (copied)
        {
            EXPECT_TRUE(tooth.record().isOcclusalChanged());
        }
        const std::vector<std::string> info = log.messagesAt("INFO");
        if (copied && row.mode == 0)
        {
            ASSERT_EQ(info.size(), 1u);
            EXPECT_EQ(info[0], "Adjusted parameter (Cusp Violation): Cingulum Radius=" + KTV::toString(used));
        }
        else
        {
            EXPECT_TRUE(info.empty());
        }
    }
}

// Both triggers are prepared, an insertion from the side and a profile radius that differs from
// the record on a front tooth, so the inactive shift is what has to keep the rule from logging or
// copying.
TEST(OcclusalUndercut, InvalidAbutmentIsLeftAloneInValidation)
{
    AbutmentTooth tooth(8);
    tooth.setPoi(0.0, 0.3, 1.0);
    tooth.tree.abutment->getOcclusalProfile()->abutmentParameters.setCingulumRadius(6.5);
    tooth.tree.abutment->setShiftActive(false);
    KTV::test::LogCapture log("morvane.zpr.constraints.occlusalundercut");
    KTV::OcclusalUndercut rule;
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(tooth.record().getCingulumRadius(), 8.85);
    // The validating form may be added more than once.
    EXPECT_TRUE(rule.allowDuplicate());
}

struct BandRow
{
    const char* what;
    // One value, its band and the factors of the formula. A deviation inside the band costs its
    // distance from the target times w; beyond a bound, the excess is also multiplied by the
    // steepness of that side and added to the cost at the bound.
    double x, lower, target, upper, w, low, high;
    double penalty;
};

// Adding the cost at the bound is what keeps the curve free of jumps: at 1.17 it is 0.37 * 2 =
// 0.74, and at 1.27 it is 0.1 * 2 * 1.8 + 0.74 = 1.10. The last four rows cover bounds that are
// moved first. A bound equal to the target is pushed 0.0001 away from it, and an upper bound below
// the minimum shoulder is raised to that minimum, so 0.1 becomes 0.2.
TEST(Shoulder, BandPenaltyIsContinuousAndSteeperOutsideTheBand)
{
    // minShoulder 0.2; band [0.6, 0.8) about 0.8 ... 1.17, w 2.
    const std::vector<BandRow> rows = {
        {"at the target", 0.8, 0.6, 0.8, 1.17, 2.0, 1.5, 1.8, 0.0},
        {"inside below", 0.7, 0.6, 0.8, 1.17, 2.0, 1.5, 1.8, 0.2},
        {"at the lower bound", 0.6, 0.6, 0.8, 1.17, 2.0, 1.5, 1.8, 0.4},
        {"below the band", 0.5, 0.6, 0.8, 1.17, 2.0, 1.5, 1.8, 0.1 * 2.0 * 1.5 + 0.4},
        {"inside above", 1.0, 0.6, 0.8, 1.17, 2.0, 1.5, 1.8, 0.4},
        {"exactly at the upper bound: high side", 1.17, 0.6, 0.8, 1.17, 2.0, 1.5, 1.8, 0.37 * 2.0},
        {"above the band", 1.27, 0.6, 0.8, 1.17, 2.0, 1.5, 1.8, 0.1 * 2.0 * 1.8 + 0.37 * 2.0},
        {"lower equal to target moves 0.0001 below", 0.7, 0.8, 0.8, 1.17, 2.0, 1.5, 1.8,
         (0.7999 - 0.7) * 2.0 * 1.5 + 0.0001 * 2.0},
        {"upper below the minimum shoulder is raised to it", 0.25, -0.5, 0.0, 0.1, 1.0, 2.0, 3.0,
         0.05 * 3.0 + 0.2},
        {"target at the upper bound moves it 0.0001 above", 0.9, 0.5, 0.9, 0.9, 1.0, 2.0, 3.0, 0.0},
        {"target at the upper bound, above it", 1.0, 0.5, 0.9, 0.9, 1.0, 2.0, 3.0, 0.0999 * 3.0 + 0.0001},
    };
    for (const BandRow& row : rows)
    {
        KTV::Shoulder rule;
        // With a weight of 1 the penalty is the bare band value. The weight and the minimum are
        // set by hand because neither init nor solve runs here.
        rule.weight = 1.0;
        rule.minShoulder = 0.2;
        rule.addBandPenalty(row.x, row.lower, row.target, row.upper, row.w, row.low, row.high);
        ASSERT_EQ(rule.penalties.size(), 1u) << row.what;
        EXPECT_NEAR(rule.penalties[0], row.penalty, 1e-12) << row.what;
    }
}

struct ShoulderRow
{
    const char* what;
    double facial, lingual, left, right;
    std::vector<std::string> adjusted; // INFO lines in order
};

// The minimum itself is allowed: 0.2 stays untouched and unlogged, whereas 0.19999 is raised and
// reported.
TEST(Shoulder, ValidationRaisesShouldersBelowTheMinimumOneLinePerSide)
{
    const std::vector<ShoulderRow> rows = {
        {"all above", 0.5, 0.5, 0.5, 0.5, {}},
        {"exactly at the minimum: untouched", 0.2, 0.2, 0.2, 0.2, {}},
        {"facial and left below",
         0.1,
         0.2,
         0.15,
         0.5,
         {"PARAMETER IS ADJUSTED (MIN SHOULDER VIOLATION): name=_ShoulderFacial, value=" + KTV::toString(0.2),
          "PARAMETER IS ADJUSTED (MIN SHOULDER VIOLATION): name=_ShoulderLeft, value=" + KTV::toString(0.2)}},
        {"all four below",
         0.0,
         0.1,
         0.1,
         0.19999,
         {"PARAMETER IS ADJUSTED (MIN SHOULDER VIOLATION): name=_ShoulderFacial, value=" + KTV::toString(0.2),
          "PARAMETER IS ADJUSTED (MIN SHOULDER VIOLATION): name=_ShoulderLingual, value=" +
              KTV::toString(0.2),
          "PARAMETER IS ADJUSTED (MIN SHOULDER VIOLATION): name=_ShoulderLeft, value=" + KTV::toString(0.2),
          "PARAMETER IS ADJUSTED (MIN SHOULDER VIOLATION): name=_ShoulderRight, value=" +
              KTV::toString(0.2)}},
    };
    for (const ShoulderRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        AbutmentTooth tooth;
        // The rows and the expected maxima below are written for this minimum, so it is checked
        // before anything else.
        ASSERT_EQ(tooth.tree.root->getMinShoulderWidth(), 0.2);
        KTV::AbutmentParameters a = tooth.record();
        a.setShoulderFacial(row.facial);
        a.setShoulderLingual(row.lingual);
        a.setShoulderLeft(row.left);
        a.setShoulderRight(row.right);
        tooth.tree.abutment->setAbutmentParameters(a);
        // Without a modified margin the rule returns early, as the next test shows, and no
        // shoulder would be raised.
        tooth.margin->getParams().setModified(true);
        tooth.tree.unit->setNeedsResolve(false);

        KTV::test::LogCapture log("morvane.zpr.constraints.shoulder");
        KTV::Shoulder rule;
        EXPECT_TRUE(rule.runAfterInterrupt);
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        // Comparing the whole list also fixes the order: facial, lingual, left, right.
        EXPECT_EQ(log.messagesAt("INFO"), row.adjusted);
        // A resolve is requested only when at least one shoulder was raised; asking for one
        // without a change would cause needless work.
        EXPECT_EQ(tooth.tree.unit->needsResolve(), !row.adjusted.empty());
        const KTV::AbutmentParameters& r = tooth.record();
        // Exact equality holds because a low value is replaced by the minimum itself and others
        // are not recalculated.
        EXPECT_EQ(r.getShoulderFacial(), std::max(row.facial, 0.2));
        EXPECT_EQ(r.getShoulderLingual(), std::max(row.lingual, 0.2));
        EXPECT_EQ(r.getShoulderLeft(), std::max(row.left, 0.2));
        EXPECT_EQ(r.getShoulderRight(), std::max(row.right, 0.2));
        // The models draw the clamped record.
        EXPECT_EQ(tooth.tree.abutment->getCore()->abutmentParameters.getShoulderFacial(),
                  std::max(row.facial, 0.2));
        EXPECT_TRUE(rule.penalties.empty());
    }
}

// Each pass blocks the rule by one condition only. In the first the margin is modified but the
// shift is inactive; in the second the shift is active but nothing in the margin has changed. The
// facial shoulder of 0.05 would otherwise be raised to 0.2.
TEST(Shoulder, ValidationSkipsAnInvalidAbutmentOrAnUnchangedMargin)
{
    for (const bool invalid : {true, false})
    {
        AbutmentTooth tooth;
        KTV::AbutmentParameters a = tooth.record();
        a.setShoulderFacial(0.05);
        tooth.tree.abutment->setAbutmentParameters(a);
        tooth.margin->getParams().setModified(invalid);
        // The papillae carry their own modified flags, so these are cleared too; the unchanged
        // case then has no such flag set on the margin or on either papilla.
        tooth.margin->getParams().getLeftPapilla().setModified(false);
        tooth.margin->getParams().getRightPapilla().setModified(false);
        tooth.tree.abutment->setShiftActive(!invalid);
        KTV::Shoulder rule;
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        EXPECT_EQ(tooth.record().getShoulderFacial(), 0.05) << invalid;
    }
}

// Checks the penalties by position, because a given index has to stand for the same band in every
// pass. Four bands cover the shoulders themselves and six cover the differences between them.
TEST(Shoulder, OptimisationAddsTenBandPenaltiesInTheirOrder)
{
    AbutmentTooth tooth;
    KTV::AbutmentParameters a = tooth.record();
    // Four different widths, so that mixing up two sides changes the expected values.
    a.setShoulderFacial(1.0);
    a.setShoulderLingual(0.6);
    a.setShoulderLeft(0.9);
    a.setShoulderRight(0.5);
    tooth.tree.abutment->setAbutmentParameters(a);
    KTV::OptWeightConfig weights("Abutment.Posterior", 2.5);
    KTV::Shoulder rule(1, &weights);
    EXPECT_EQ(rule.facialShoulderDelta, rule.shoulderDelta);
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    ASSERT_EQ(rule.penalties.size(), 10u);
    ASSERT_TRUE(rule.weightsPrepared);
    EXPECT_EQ(rule.minShoulder, 0.2);

    // The same bands through the band penalty alone, from the prepared fields.
    KTV::Shoulder expected;
    expected.weight = rule.weight;
    expected.minShoulder = 0.2;
    // Largest differences tolerated, less a margin. They are applied on both sides of zero because
    // a difference can have either sign.
    const double d1 = rule.maxDifferential - rule.shoulderDiffDelta;
    const double d2 = rule.maxAdjacentDifferential - rule.shoulderDiffDelta;
    // The order is facial, lingual, right, left, then facial - lingual, facial - right, facial -
    // left, lingual - left, lingual - right and left - right. With the widths above the
    // differences are 0.4, 0.5, 0.1, -0.3, 0.1 and 0.4.
    const struct
    {
        double x, lower, target, upper, w, low, high;
    } bands[10] = {
        {1.0, rule.facialTarget - rule.facialShoulderDelta, rule.facialTarget, rule.facialMax - 0.03,
         rule.facialWeight, rule.facialLowSteepness, rule.facialHighSteepness},
        {0.6, rule.lingualTarget - rule.shoulderDelta, rule.lingualTarget, rule.lingualMax - 0.03,
         rule.lingualWeight, rule.sideLowSteepness, rule.sideHighSteepness},
        {0.5, rule.mdTarget - rule.shoulderDelta, rule.mdTarget, rule.mdMax - 0.03, rule.mdWeight,
         rule.sideLowSteepness, rule.sideHighSteepness},
        {0.9, rule.mdTarget - rule.shoulderDelta, rule.mdTarget, rule.mdMax - 0.03, rule.mdWeight,
         rule.sideLowSteepness, rule.sideHighSteepness},
        {0.4, -d1, 0.0, d1, rule.facialLingualDiffWeight, rule.facialLingualSteepness,
         rule.facialLingualSteepness},
        {0.5, -d2, 0.0, d2, rule.facialMdDiffWeight, rule.facialMdSteepness, rule.facialMdSteepness},
        {0.1, -d2, 0.0, d2, rule.facialMdDiffWeight, rule.facialMdSteepness, rule.facialMdSteepness},
        {-0.3, -d2, 0.0, d2, rule.mdLingualDiffWeight, rule.lingualMdSteepness, rule.lingualMdSteepness},
        {0.1, -d2, 0.0, d2, rule.mdLingualDiffWeight, rule.lingualMdSteepness, rule.lingualMdSteepness},
        {0.4, -d1, 0.0, d1, rule.mdDiffWeight, rule.mdMdSteepness, rule.mdMdSteepness},
    };
    for (const auto& b : bands)
        expected.addBandPenalty(b.x, b.lower, b.target, b.upper, b.w, b.low, b.high);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(rule.penalties[i], expected.penalties[i], 1e-12) << i;
    // Without automation limits the defaults stand: facial 1.0 lies 0.2 above its 0.8 target.
    EXPECT_NEAR(rule.penalties[0], 0.2 * 2.5 * rule.weight, 1e-12);
    // The differences: facial - right 0.5 lies beyond D2 = 0.2.
    EXPECT_NEAR(rule.penalties[5], ((0.5 - 0.2) * 1.0 * 4.5 + 0.2 * 1.0) * rule.weight, 1e-12);

    // A second pass keeps the layout and multiplies nothing again.
    const double facialWeight = rule.facialWeight;
    // Solving again must clear the old penalties and must not prepare the weights again, or the
    // scaling would grow with each optimiser pass.
    rule.solve();
    EXPECT_EQ(rule.penalties.size(), 10u);
    EXPECT_EQ(rule.facialWeight, facialWeight);
    // The record is not written in optimisation.
    EXPECT_EQ(tooth.record().getShoulderRight(), 0.5);
}

struct AutomationRow
{
    const char* what;
    std::vector<std::pair<std::string, std::string>> items;
    // The steepness and weight values expected after preparation; the first row holds the unscaled
    // defaults.
    double sideHigh, facialHigh, sideLow, facialLow, facialWeight, lingualWeight;
};

// A maximum triples the steepness above the band (1.8 to 5.4), a minimum triples the one below it
// (1.5 to 4.5, facial 1.6 to 4.8), and an ideal multiplies the weight by 2.5 (2.5 to 6.25, 1.7 to
// 4.25). A general option acts on the facial side as well as the others, a facial one on the
// facial side alone.
TEST(Shoulder, AutomationLimitsSteepenTheSidesTheySetOnce)
{
    const std::vector<AutomationRow> rows = {
        {"nothing set", {}, 1.8, 1.8, 1.5, 1.6, 2.5, 1.7},
        {"general maximum", {{"Max shoulder width", "1.0"}}, 5.4, 5.4, 1.5, 1.6, 2.5, 1.7},
        {"facial maximum only", {{"Max facial shoulder width", "1.0"}}, 1.8, 5.4, 1.5, 1.6, 2.5, 1.7},
        {"general minimum", {{"Min shoulder width", "0.4"}}, 1.8, 1.8, 4.5, 4.8, 2.5, 1.7},
        {"facial minimum only", {{"Min facial shoulder width", "0.4"}}, 1.8, 1.8, 1.5, 4.8, 2.5, 1.7},
        {"general ideal", {{"Ideal shoulder width", "0.7"}}, 1.8, 1.8, 1.5, 1.6, 6.25, 4.25},
        {"facial ideal only", {{"Ideal facial shoulder width", "0.9"}}, 1.8, 1.8, 1.5, 1.6, 6.25, 1.7},
    };
    for (const AutomationRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        AbutmentTooth tooth;
        int id = 1;
        for (const auto& [name, value] : row.items)
        {
            KTV::AutomationCPP item;
            item.setId(id++);
            item.setName(name);
            item.setValue(value);
            tooth.tree.abutment->automation().push_back(item);
        }
        KTV::OptWeightConfig weights("Abutment.Anterior", 3.0);
        KTV::Shoulder rule(1, &weights);
        rule.prepareWeights(*tooth.tree.abutment);
        // Called twice on purpose: a second scaling would turn 5.4 into 16.2. The rule's prepared
        // flag has to make the repeat harmless.
        rule.prepareWeights(*tooth.tree.abutment);
        EXPECT_NEAR(rule.sideHighSteepness, row.sideHigh, 1e-12);
        EXPECT_NEAR(rule.facialHighSteepness, row.facialHigh, 1e-12);
        EXPECT_NEAR(rule.sideLowSteepness, row.sideLow, 1e-12);
        EXPECT_NEAR(rule.facialLowSteepness, row.facialLow, 1e-12);
        EXPECT_NEAR(rule.facialWeight, row.facialWeight, 1e-12);
        EXPECT_NEAR(rule.lingualWeight, row.lingualWeight, 1e-12);
        if (row.items.size() == 1 && row.items[0].first == "Ideal shoulder width")
        {
            EXPECT_NEAR(rule.lingualTarget, 0.7, 1e-12);
            EXPECT_NEAR(rule.mdTarget, 0.7, 1e-12);
            // The general ideal also strengthens the left-right difference, from 0.8 to 2.0.
            EXPECT_NEAR(rule.mdDiffWeight, 0.8 * 2.5, 1e-12);
        }
    }
}

TEST(Shoulder, WeightedConstructorReadsItsItemsUnderShoulder)
{
    // Must exist before the rule is built, because the constructor is what reads these items. The
    // key joins the rule's prefix, the config name and the item name.
    const KTV::test::AbutmentSettings settings(
        {"*OptimizationWeights*Shoulder.Abutment.Anterior.FacialWidth: 0.95",
         "*OptimizationWeights*Shoulder.Abutment.Anterior.ShoulderDelta: 0.15"});
    KTV::OptWeightConfig weights("Abutment.Anterior", 3.0);
    KTV::Shoulder rule(1, &weights);
    EXPECT_EQ(rule.facialTarget, 0.95);
    EXPECT_EQ(rule.shoulderDelta, 0.15);
    // The single delta item feeds the facial delta and the general one alike.
    EXPECT_EQ(rule.facialShoulderDelta, 0.15);
    // Items absent from the settings keep their defaults.
    EXPECT_EQ(rule.lingualTarget, 0.7);
    EXPECT_EQ(rule.maxAdjacentDifferential, 0.3);
    // Construction only reads the values; scaling by automation options waits for preparation.
    EXPECT_FALSE(rule.weightsPrepared);
    EXPECT_FALSE(rule.allowDuplicate());
}

} // namespace
