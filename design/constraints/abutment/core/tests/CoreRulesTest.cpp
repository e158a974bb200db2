// Core completion and core retention on a real abutment whose core and occlusal profile hold
// controlled geometry (no margin is linked, so their updates keep it).
#include "data/access/ConnectionManager.h"
#include "data/material/DetermineMaterial.h"
#include "data/settings/SettingDAOFactory.h"
#include "data/tests/support/OrderFixtures.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/core/ChannelClearance.h"
#include "design/constraints/abutment/core/CoreCompletion.h"
#include "design/constraints/abutment/core/CoreRetention.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using CorePoints = std::vector<KTV::Point3>;

// A titanium abutment of the tooth, upright, counterbore 2 mm, over a flat occlusal surface at
// y = -6 (the core side has y > -6); the design default pool is the test folder.
struct CoreTooth
{
    // Members are built in the order they are declared, so the settings are in place before the
    // tree is created and outlive it on destruction.
    CoreTooth(int tooth, const std::vector<std::string>& lines) : settings(lines), tree(10003206, tooth)
    {
        // Answers are shared between tests, so old ones are dropped first. The pair stored here
        // has to agree: not zirconia and non-zirconia is what leads the rules to the titanium wall
        // thickness.
        KTV::DetermineMaterial::clearAnswers();
        KTV::DetermineMaterial::storeAnswer(10003206, tooth, KTV::DetermineMaterial::Zirconia, false);
        KTV::DetermineMaterial::storeAnswer(10003206, tooth, KTV::DetermineMaterial::NonZirconia, true);
        KTV::TransformParameters& upright = tree.unit->getAbutmentTransformParameters();
        upright.setCenterFl(0.0);
        upright.setCenterMd(0.0);
        upright.setAngleFl(90.0);
        upright.setAngleMd(90.0);
        // The upright transform has to be complete before it is passed on to the model.
        tree.abutment->setModelTransformParameters();
        tree.abutment->interface().cboreDia = 2.0;
        KTV::test::AbutmentToothSelect select;
        tree.root->dbselect(select);
        KTV::OcclusalProfile& occlusal = *tree.abutment->getOcclusalProfile();
        // The flat profile with a cusp height of 6 puts the occlusal surface at y = -6, the level
        // that decides which contour points count as core side.
        occlusal.flat = true;
        occlusal.abutmentParameters.setCuspHeightFacial(6.0);
        // CoreCompletion skips a core that is not marked as changed, so without this flag its
        // tests would check nothing.
        tree.abutment->getParams().setCoreChanged(true);
    }
    ~CoreTooth() { KTV::DetermineMaterial::clearAnswers(); }
    KTV::AbutmentCore& core() { return *tree.abutment->getCore(); }

    KTV::test::AbutmentSettings settings;
    KTV::test::ToothTree tree;
};

const char* const kTitaniumWall = "*Constants*Titanium.MinimumWallThickness: 0.2";

// Gives each test its own settings table on disk, so a test can choose between a usable row, an
// unusable one and none. The table has to be set up before the rule is solved, as a rule reads the
// wall thickness once and keeps it.
class CoreRules : public KTV::test::OrderFolderTest
{
protected:
    // A folder below the test's as the default pool ("table<n>" as well), its settings table holding
    // the rows given.
    void settingsTable(const std::vector<KTV::Setting>& rows)
    {
        // The counter gives each call a new folder, so a test that loops over tables does not find
        // rows from the previous turn.
        const std::string name = "table" + std::to_string(m_tables++);
        const std::string path = file(name);
        std::filesystem::create_directories(path);
        KTV::ConnectionManager* manager = KTV::DesignConnectionManager::getInstance();
        // The folder is registered twice: as the default pool, where the rules look, and under its
        // own name, which is used below to write the rows.
        manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={XML File};PATH=" + path + "\n" +
                          name + ".url=DRIVER={XML File};PATH=" + path + "\n");
        // Pairs with getInstance above, so the manager must not be used after this point.
        KTV::DesignConnectionManager::releaseInstance();
        // With no rows, no table is written at all, which is how the case of a missing row is
        // produced.
        if (!rows.empty())
        {
            std::unique_ptr<KTV::SettingDAO> dao(KTV::SettingDAOFactory::getDAO(name));
            ASSERT_TRUE(dao);
            ASSERT_TRUE(dao->create(rows));
        }
    }
    int m_tables = 0;
};

// n points on the circle of the radius about the axis, at height 1.
CorePoints ring(int n, double radius)
{
    // The angles start at 0 and stop one step short of a full turn, so no point is doubled. A
    // count of 0 gives an empty list, which the case with all 100 points outside relies on.
    CorePoints points;
    for (int i = 0; i < n; ++i)
    {
        const double a = 2.0 * M_PI * i / n;
        points.emplace_back(radius * std::cos(a), 1.0, radius * std::sin(a));
    }
    return points;
}

TEST(CoreRulesParts, LeadingNumberOfTheTableText)
{
    struct Row
    {
        const char* text;
        bool found;
        double value;
    };
    // Leading blanks and a trailing unit are accepted, but the text has to begin with the number
    // itself. An exponent is not read, so "-1.5e3" gives -1.5, and "inf" or a lone point counts as
    // no number. Replacing the parser with a standard conversion such as strtod would change these
    // results.
    for (const Row& row : {Row{"0.5", true, 0.5}, Row{" 0.35 mm", true, 0.35}, Row{"-1.5e3", true, -1.5},
                           Row{".25", true, 0.25}, Row{"", false, 0.0}, Row{"mm 0.5", false, 0.0},
                           Row{"inf", false, 0.0}, Row{".", false, 0.0}})
    {
        double value = 0.0;
        EXPECT_EQ(KTV::detail::leadingNumber(row.text, value), row.found) << row.text;
        if (row.found)
        {
            EXPECT_DOUBLE_EQ(value, row.value) << row.text;
        }
    }
}

// Wall 0.5 (R = 1.5): the ratio of points beyond R against the case's 30 %.
TEST_F(CoreRules, CompletionCountsPointsBeyondTheChannelWall)
{
    // The table's 0.5 gives R = 1 + 0.5 = 1.5, between the two rings at 1.4 and 1.6. With the
    // settings value of 0.2 both rings would lie beyond R = 1.2 and the 29-point row would pass,
    // so that row also shows that the table wins.
    settingsTable({{"Constants", "Titanium.MinimumWallThickness", "0.5"}});
    struct Row
    {
        const char* what;
        int outside;
        bool reported;
    };
    // The limit is inclusive: 30 / 100 reaches 30 % and passes, 29 / 100 falls short and is
    // reported.
    for (const Row& row : {Row{"30 of 100: at the limit", 30, false}, Row{"29 of 100", 29, true},
                           Row{"100 of 100", 100, false}})
    {
        SCOPED_TRACE(row.what);
        CoreTooth tooth(19, {kTitaniumWall});
        CorePoints points = ring(row.outside, 1.6);
        const CorePoints inside = ring(100 - row.outside, 1.4);
        points.insert(points.begin(), inside.begin(), inside.end());
        tooth.core().coreMarginPoints = points;
        KTV::test::LogCapture log("morvane.zpr.constraints.corecompletion");
        KTV::CoreCompletion rule;
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        // The default constructor makes a validation rule, which reports through the log and the
        // abutment's validity and adds no penalties.
        EXPECT_TRUE(rule.penalties.empty());
        EXPECT_EQ(tooth.tree.abutment->shiftValid(), !row.reported);
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        if (row.reported)
        {
            // One violation logs exactly two lines, the finding and then the action.
            ASSERT_EQ(warnings.size(), 2u);
            EXPECT_EQ(warnings[0], "VIOLATION (Tooth 19): core completion is inadequate");
            EXPECT_EQ(warnings[1], "   ACTION (Tooth 19): adjust margin width");
        }
        else
            EXPECT_TRUE(warnings.empty());
    }
}

TEST_F(CoreRules, CompletionGateKeepsEverything)
{
    settingsTable({{"Constants", "Titanium.MinimumWallThickness", "0.5"}});
    {
        SCOPED_TRACE("abutment already invalid, validation");
        CoreTooth tooth(19, {kTitaniumWall});
        // All ten points lie within R = 1.5, a share of 0 %, so the core would be reported if the
        // rule got as far as checking it.
        tooth.core().coreMarginPoints = ring(10, 0.5);
        tooth.tree.abutment->setShiftActive(false);
        KTV::CoreCompletion rule;
        rule.init(tooth.tree.abutment, nullptr);
        // The marker value shows whether solve touched the list. A skipped rule must keep the
        // penalties of its last run, not clear them.
        rule.penalties = {42.0};
        rule.solve();
        EXPECT_EQ(rule.penalties, std::vector<double>{42.0}) << "not even reset";
    }
    {
        SCOPED_TRACE("core not changed");
        CoreTooth tooth(19, {kTitaniumWall});
        tooth.core().coreMarginPoints = ring(10, 0.5);
        tooth.tree.abutment->getParams().setCoreChanged(false);
        KTV::CoreCompletion rule;
        rule.init(tooth.tree.abutment, nullptr);
        rule.penalties = {42.0};
        rule.solve();
        EXPECT_EQ(rule.penalties, std::vector<double>{42.0});
        // The same core would fail the check, so an abutment that is still valid confirms that the
        // unchanged core was not judged.
        EXPECT_TRUE(tooth.tree.abutment->shiftValid());
    }
    {
        SCOPED_TRACE("empty margin point list");
        CoreTooth tooth(19, {kTitaniumWall});
        // With no points there is no ratio to form, and the rule has to accept the core instead of
        // treating the missing share as 0 %.
        tooth.core().coreMarginPoints.clear();
        KTV::CoreCompletion rule;
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        EXPECT_TRUE(tooth.tree.abutment->shiftValid());
    }
}

// A missing row, or one without a number, takes the settings value of the key with one WARN; a row
// present is used; the value is read once.
TEST_F(CoreRules, WallThicknessComesFromTheSettingsTable)
{
    struct Row
    {
        const char* what;
        std::vector<KTV::Setting> rows;
        bool warned;
        bool reported; // 30 points at 1.6, 70 at 1.4: reported once R > 1.6 or R < 1.4
    };
    // The share beyond R decides each row. R = 1.5 leaves the 30 points at 1.6 outside and passes
    // at the limit; R = 1.7 leaves none and is reported; R = 1.2 puts all 100 outside and passes.
    // The row for another material must be ignored: its 0.7 would cause a report.
    const std::vector<Row> rows = {
        {"row 0.5: R 1.5", {{"Constants", "Titanium.MinimumWallThickness", "0.5"}}, false, false},
        {"row 0.7 mm: R 1.7", {{"Constants", "Titanium.MinimumWallThickness", "0.7 mm"}}, false, true},
        {"no row: settings 0.2, R 1.2 passes", {}, true, false},
        {"text without a number", {{"Constants", "Titanium.MinimumWallThickness", "thick"}}, true, false},
        {"another material's row only", {{"Constants", "Zirconia.MinimumWallThickness", "0.7"}}, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        settingsTable(row.rows);
        CoreTooth tooth(19, {"*Constants*Titanium.MinimumWallThickness: 0.2"});
        CorePoints points = ring(70, 1.4);
        const CorePoints outside = ring(30, 1.6);
        points.insert(points.end(), outside.begin(), outside.end());
        tooth.core().coreMarginPoints = points;
        KTV::test::LogCapture log("morvane.zpr.constraints.corecompletion");
        KTV::CoreCompletion rule;
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        EXPECT_EQ(tooth.tree.abutment->shiftValid(), !row.reported);
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        // A report adds two lines and the use of the settings value adds one, so the counts tell
        // the two apart.
        const std::size_t reportLines = row.reported ? 2u : 0u;
        ASSERT_EQ(warnings.size(), reportLines + (row.warned ? 1u : 0u));
        if (row.warned)
        {
            // The thickness is looked up before the core is judged, so its warning is the first
            // line.
            EXPECT_NE(warnings[0].find("Titanium.MinimumWallThickness"), std::string::npos) << warnings[0];
        }
        // Read once: a second solve logs no second WARN.
        tooth.tree.abutment->setShiftActive(true);
        // The rule's gate needs a valid abutment and a changed core. Without resetting both, a
        // second solve could stop early, and the unchanged warning count would prove nothing.
        tooth.tree.abutment->getParams().setCoreChanged(true);
        rule.solve();
        EXPECT_EQ(log.messagesAt("WARN").size(), warnings.size() + reportLines);
    }
}

TEST_F(CoreRules, CompletionOptimisationAddsTheCoreTermsTenfoldForAnInvalidCore)
{
    // An empty table makes the rule use the settings value, so R is 1.2 here.
    settingsTable({});
    for (bool invalid : {false, true})
    {
        SCOPED_TRACE(invalid ? "invalid core" : "valid core");
        CoreTooth tooth(19, {kTitaniumWall});
        // One profile fully open (never enters the channel) and 5 expected: 4 missing profiles.
        tooth.core().shoulderPoints = {{3.0, 1.0, 0.0}};
        // The contour stays at radius 3 all the way past the occlusal surface, so it never crosses
        // R.
        tooth.core().blendProfiles = {{{3.0, 1.0, 0.0}, {3.0, 0.0, 0.0}, {3.0, -7.0, 0.0}}};
        tooth.core().resolution = 5;
        tooth.core().valid = !invalid;
        std::vector<double> expected;
        double band = 0.0;
        // The expected terms come from the abutment's own calculation. What is tested is the way
        // the rule weights and passes on those terms, not their values.
        tooth.tree.abutment->computeCoreCompletion(expected, band);
        ASSERT_FALSE(expected.empty());
        const KTV::OptWeightConfig weights("Abutment.MaxCoreCompletion", 2.0);
        KTV::CoreCompletion rule(5, &weights);
        rule.init(tooth.tree.abutment, nullptr);
        // The weight is taken from the configuration, so it is 2 after init.
        EXPECT_EQ(rule.weight, 2.0);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), expected.size());
        // An invalid core is charged at ten times the weight: 2 * 10 = 20 for each term.
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(rule.penalties[k], (invalid ? 20.0 : 2.0) * expected[k], 1e-12);
        // The factor may apply to one solve only. If the raised weight stayed, the next solve
        // would start from 20 and reach 200.
        EXPECT_EQ(rule.weight, 2.0) << "weight restored";
    }
}

// Posterior contours: shoulder point at y = 1, radius 3, entering R = 1.2 at the height given.
CorePoints enteringContour(double shoulderZ, double entryY)
{
    // Two neighbouring points share the entry height, one at x = 3 and one at x = 1, so where that
    // step crosses R the crossing height is entryY itself, with no interpolation error. The depth
    // delta is the shoulder's y minus the entry's: 1 - (-3) = 4. The last point lies past the
    // occlusal surface at y = -6.
    return {{3.0, 1.0, shoulderZ},    {3.0, 0.0, shoulderZ},          {3.0, entryY, shoulderZ},
            {1.0, entryY, shoulderZ}, {0.5, entryY - 0.5, shoulderZ}, {0.2, -7.0, shoulderZ}};
}

TEST_F(CoreRules, RetentionPenalisesLowCrossingsAndMissingContours)
{
    settingsTable({{"Constants", "Titanium.MinimumWallThickness", "0.2"}});
    struct Row
    {
        const char* what;
        std::vector<CorePoints> contours;
        int expected;                  // contour count setting
        std::vector<double> penalties; // weight 1.5 applied below
    };
    // These two contours differ in their middle point only. At y = 0 it is on the core side, so a
    // contour that never enters R counts with the full height H = 1 + 6 = 7, more than 4, and adds
    // 0. At y = -6.5 it is already past the surface, and the contour adds a full 1.
    const CorePoints staysOutside = {{3.0, 1.0, 0.0}, {3.0, 0.0, 0.0}, {3.0, -7.0, 0.0}};
    const CorePoints noCoreSide = {{3.0, 1.0, 0.0}, {3.0, -6.5, 0.0}, {3.0, -7.0, 0.0}};
    // A contour adds 1 - delta / 4 and nothing once delta reaches 4: delta 2 gives 1 - 0.5 = 0.5.
    // Entering R at y = 2, on the far side of the shoulder at y = 1, costs 2, more than the 1
    // charged for a contour that is missing.
    const std::vector<Row> rows = {
        {"delta 4 adds 0", {enteringContour(0.0, -3.0)}, 1, {0.0}},
        {"delta 2 adds a half", {enteringContour(0.0, -1.0)}, 1, {0.5}},
        {"entered at the first point: delta -1",
         {{{3.0, 1.0, 0.0}, {1.0, 2.0, 0.0}, {0.8, 0.0, 0.0}, {0.5, -7.0, 0.0}}},
         1,
         {2.0}},
        {"last point on the core side lower than the shoulder",
         {{{3.0, 1.0, 0.0}, {1.0, 2.0, 0.0}, {0.5, -7.0, 0.0}}},
         1,
         {1.0}},
        {"never inside R: H 7 over 4", {staysOutside}, 1, {0.0}},
        {"nothing on the core side", {noCoreSide}, 1, {1.0}},
        {"38 of 40 contours", std::vector<CorePoints>(38, enteringContour(0.0, -3.0)), 40,
         []
         {
             // Each expected contour that is missing adds a 1 after the terms of those present, so
             // the list has 40 entries for 38 contours.
             std::vector<double> p(38, 0.0);
             p.push_back(1.0);
             p.push_back(1.0);
             return p;
         }()},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        CoreTooth tooth(19, {kTitaniumWall});
        CorePoints shoulder;
        // There has to be one shoulder point for each contour. A different number would send the
        // rule down its rebuild path, with another weight and an error in the log.
        for (const CorePoints& contour : row.contours)
            shoulder.push_back(contour.front());
        tooth.core().shoulderPoints = shoulder;
        tooth.core().blendProfiles = row.contours;
        tooth.core().resolution = row.expected;
        const KTV::OptWeightConfig weights("Abutment.Posterior", 1.5);
        // The last argument selects the mode: false adds one term for each expected contour, true
        // adds a single term for the mean share.
        KTV::CoreRetention rule(1, &weights, false);
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), row.penalties.size());
        for (std::size_t k = 0; k < row.penalties.size(); ++k)
            EXPECT_NEAR(rule.penalties[k], 1.5 * row.penalties[k], 1e-9) << k;
    }
}

TEST_F(CoreRules, RetentionRebuildsMissingBlendPointsAtTenTimesTheWeight)
{
    settingsTable({{"Constants", "Titanium.MinimumWallThickness", "0.2"}});
    CoreTooth tooth(19, {kTitaniumWall});
    // No shoulder points against two contours is the mismatch that makes the rule rebuild them
    // from the contours.
    tooth.core().shoulderPoints = {};
    tooth.core().blendProfiles = {enteringContour(0.0, -1.0), enteringContour(0.5, -3.0)};
    tooth.core().resolution = 2;
    KTV::test::LogCapture log("morvane.zpr.constraints.coreretention");
    const KTV::OptWeightConfig weights("Abutment.Posterior", 1.2);
    KTV::CoreRetention rule(1, &weights, false);
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    ASSERT_EQ(rule.penalties.size(), 2u);
    // The weight is 1.2 * 10 = 12 for this solve, and the first contour has delta 1 - (-1) = 2, so
    // it adds 12 * 0.5 = 6. The second has delta 4 and adds nothing at any weight.
    EXPECT_NEAR(rule.penalties[0], 12.0 * 0.5, 1e-9);
    EXPECT_NEAR(rule.penalties[1], 0.0, 1e-9);
    EXPECT_EQ(log.messagesAt("ERROR"),
              std::vector<std::string>{"CoreRetention::checkCore(): BAD NUMBER OF BLEND POINTS"});
    // The raised weight has to be taken back, or it would grow with each further solve.
    EXPECT_EQ(rule.weight, 1.2);
}

TEST_F(CoreRules, RetentionRatioModeAddsOneTermOfTheMeanShare)
{
    settingsTable({{"Constants", "Titanium.MinimumWallThickness", "0.2"}});
    const KTV::OptWeightConfig weights("Abutment.Posterior", 1.0);
    {
        CoreTooth tooth(19, {kTitaniumWall});
        tooth.core().blendProfiles = {enteringContour(0.0, -1.0), enteringContour(0.5, -3.0)};
        tooth.core().shoulderPoints = {tooth.core().blendProfiles[0].front(),
                                       tooth.core().blendProfiles[1].front()};
        tooth.core().resolution = 2;
        KTV::CoreRetention rule(1, &weights, true);
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 1u);
        // The contours reach shares of 2 / 4 = 0.5 and 4 / 4 = 1. Their mean is 0.75, and the
        // single term is what is missing to 1, that is 0.25.
        EXPECT_NEAR(rule.penalties[0], 1.0 - (0.5 + 1.0) / 2.0, 1e-9);
    }
    {
        SCOPED_TRACE("no contours");
        CoreTooth tooth(19, {kTitaniumWall});
        tooth.core().blendProfiles.clear();
        tooth.core().shoulderPoints.clear();
        tooth.core().resolution = 0;
        KTV::CoreRetention rule(1, &weights, true);
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        // Without contours there is no mean to form; the share counts as 0 and the term takes its
        // full value of 1.
        EXPECT_EQ(rule.penalties, std::vector<double>{1.0});
    }
}

// An incisor: facial contours lose retention weight towards the facial end, lingual contours also
// their limit.
TEST_F(CoreRules, AnteriorRetentionWeighsTheSides)
{
    settingsTable({{"Constants", "Titanium.MinimumWallThickness", "0.2"}});
    // The side weights are read from the settings, and different values for the two sides show
    // which one was applied.
    CoreTooth tooth(
        8, {kTitaniumWall,
            "*OptimizationWeights*CoreRetention.Abutment.Anterior.AnteriorFacialRetentionWeight: 0.5",
            "*OptimizationWeights*CoreRetention.Abutment.Anterior.AnteriorLingualRetentionWeight: 0.25"});
    KTV::AbutmentOcclusion& occlusion = *tooth.tree.abutment->getOcclusion();
    // The sides are told apart by z. The middle lies halfway between the two occlusion points, and
    // h is the distance from it to the facial or lingual end, so the 2 mm added below puts the
    // outer points clearly past the ends.
    const double zc = (occlusion.getOcclusionPoint3().z + occlusion.getOcclusionPoint4().z) / 2.0;
    const double h = 1.25 * tooth.tree.abutment->getParams().getCuspRadius();
    // Blend points at the facial end, the middle and the lingual end; every contour enters R at
    // delta 2.
    const std::vector<CorePoints> contours(3, enteringContour(0.0, -1.0));
    // The contours are identical and all lie at z = 0; only the shoulder points differ. Any
    // difference between the three penalties therefore comes from the shoulder's z.
    const CorePoints shoulder = {{3.0, 1.0, zc - h - 2.0}, {3.0, 1.0, zc}, {3.0, 1.0, zc + h + 2.0}};
    tooth.core().blendProfiles = contours;
    tooth.core().shoulderPoints = shoulder;
    tooth.core().resolution = 3;
    const KTV::OptWeightConfig weights("Abutment.Anterior", 1.0);
    KTV::CoreRetention rule(1, &weights, false);
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    ASSERT_EQ(rule.penalties.size(), 3u);
    EXPECT_NEAR(rule.penalties[0], (1.0 - 2.0 / 4.0) * 0.5, 1e-9) << "facial end: multiplier 0.5";
    // The middle keeps the full weight and the limit of 4, which makes it the reference for both
    // ends. With a limit of 4 the lingual end would still add 0.5 * 0.25 = 0.125 instead of the
    // zero expected below.
    EXPECT_NEAR(rule.penalties[1], 1.0 - 2.0 / 4.0, 1e-9);
    // The lingual end: r = 1, multiplier 0.25, limit 2: delta 2 reaches it.
    EXPECT_NEAR(rule.penalties[2], 0.0, 1e-9);
}

// The weighted rules add the same number of terms on every pass of the parallel solver while the
// contours move, and give the single-threaded residuals.
TEST_F(CoreRules, WeightedCoreRulesKeepTheirLayoutOverParallelPasses)
{
    settingsTable({{"Constants", "Titanium.MinimumWallThickness", "0.2"}});
    CoreTooth single(19, {kTitaniumWall});
    CoreTooth multi(19, {kTitaniumWall});
    const KTV::OptWeightConfig weights("Abutment.Posterior", 1.2);
    KTV::CSolver singleSolver(false);
    KTV::CSolverMultiThreaded multiSolver(false);
    multiSolver.setThreadCount(4);
    // Each solver works on a tooth of its own, because solving changes the abutment. The rules are
    // added in the same order to both, so index 0 is retention and index 1 completion in the
    // checks below.
    for (auto [solver, tooth] :
         {std::pair<KTV::CSolver*, CoreTooth*>{&singleSolver, &single}, {&multiSolver, &multi}})
    {
        // Five contours are expected but four are supplied, which keeps one missing-contour term
        // in each pass.
        tooth->core().resolution = 5;
        solver->add(tooth->tree.abutment, nullptr, std::make_unique<KTV::CoreRetention>(1, &weights, false));
        solver->add(tooth->tree.abutment, nullptr, std::make_unique<KTV::CoreCompletion>(1, &weights));
    }
    for (int pass = 0; pass < 4; ++pass)
    {
        SCOPED_TRACE(pass);
        // Four contours of five expected; their entry heights fall with the pass.
        std::vector<CorePoints> contours;
        // The first contour enters at -0.5 in pass 0, delta 1.5, and adds 0.625 before weighting.
        // In pass 3 it enters at -2.9, delta 3.9, and adds 0.025. Terms shrink towards zero, and
        // they must stay in the list when they get there.
        for (int k = 0; k < 4; ++k)
            contours.push_back(enteringContour(0.3 * k, -0.5 - 0.8 * (pass + k)));
        CorePoints shoulder;
        for (const CorePoints& c : contours)
            shoulder.push_back(c.front());
        for (CoreTooth* tooth : {&single, &multi})
        {
            tooth->core().blendProfiles = contours;
            tooth->core().shoulderPoints = shoulder;
            // The contours have moved, so the core has to be marked as changed again; otherwise
            // completion would skip the pass and keep its old penalties.
            tooth->tree.abutment->getParams().setCoreChanged(true);
        }
        singleSolver.solve(false);
        multiSolver.solve(false);
        // Four contours and one missing one give five terms, whatever the entry heights are.
        EXPECT_EQ(singleSolver.getConstraints()[0]->penalties.size(), 5u);
        EXPECT_EQ(multiSolver.getConstraints()[1]->penalties.size(),
                  singleSolver.getConstraints()[1]->penalties.size());
        // The sizes have to agree before the loop, since it uses one index for both lists.
        ASSERT_EQ(multiSolver.getResiduals().size(), singleSolver.getResiduals().size());
        for (std::size_t k = 0; k < singleSolver.getResiduals().size(); ++k)
            EXPECT_NEAR(multiSolver.getResiduals()[k], singleSolver.getResiduals()[k], 1e-12) << k;
    }
}

} // namespace
