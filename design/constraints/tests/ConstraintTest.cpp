/*
 * Checks the base that the design rules share: how a weight is looked up by rule name and weight
 * set, how the constructors take it over, and how penalties are scaled, stored and summed. A
 * penalty is multiplied by the rule's weight when it is added, and the total is the sum of the
 * squares of the stored values. The dump tests switch on global flags that make the one rule whose
 * name matches write its penalties and points to the logs folder. Those flags and the
 * configuration override are shared by the whole process, so the tests put them back.
 */
#include "design/constraints/Constraint.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/FakeRule.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using KTV::test::FakeRule;

namespace
{

// A file that cannot be opened gives an empty list, so a missing dump shows up as a failed
// comparison and not as an exception.
std::vector<std::string> readLines(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A logs folder of our own: QUORVANE_PUBLIC/QUORVANE_APP/logs.
class PenaltyDump : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        m_root = fs::temp_directory_path() / ("penalty_dump_" + std::to_string(::getpid()));
        fs::create_directories(m_root / "app" / "logs");
        ::setenv("QUORVANE_PUBLIC", m_root.c_str(), 1);
        ::setenv("QUORVANE_APP", "app", 1);
    }
    void TearDown() override
    {
        // Left set, these globals would make a later test with a rule of that name write files
        // too.
        KTV::penaltyDumpEnabled = false;
        KTV::penaltyDumpRuleName.clear();
        fs::remove_all(m_root);
    }
    fs::path logs() const { return m_root / "app" / "logs"; }

    fs::path m_root;
};

} // namespace

TEST(OptWeightConfig, ReadsKeysOfTheSetAndLogsTheAnswer)
{
    // The first row below relies on this value, so the test stops here if the override is refused.
    ASSERT_EQ(KTV::Config::overrideItem("OptimizationWeights", "AbutmentOptimizer.Default", "2.5"), 0);
    struct Case
    {
        const char* set;
        double defaultWeight;
        // Lets a row choose between getWeight and getParam while the loop stays the same.
        std::function<double(const KTV::OptWeightConfig&)> read;
        double expected;
        const char* level;
        std::string line;
    };
    // The key is the rule name, then the set, then the parameter, joined by dots; an empty rule
    // name leaves just the set, without a leading dot. The last row returns 20.123456789 in full
    // while the log line shows it rounded to 20.1235.
    const Case cases[] = {
        {"Default", 1.0, [](const KTV::OptWeightConfig& w) { return w.getWeight("AbutmentOptimizer"); }, 2.5,
         "INFO",
         "Found configuration item for optimization weight: OptimizationWeights*AbutmentOptimizer.Default, "
         "value = 2.5"},
        {"Default", 1.0, [](const KTV::OptWeightConfig& w) { return w.getWeight("CrownShapeValidator"); },
         1.0, "DEBUG",
         "Configuration item for optimization weight not found: "
         "OptimizationWeights*CrownShapeValidator.Default, "
         "using default weight: 1"},
        {"Margin.Default", 0.125, [](const KTV::OptWeightConfig& w) { return w.getWeight(""); }, 0.125,
         "DEBUG",
         "Configuration item for optimization weight not found: OptimizationWeights*Margin.Default, using "
         "default "
         "weight: 0.125"},
        {"Margin.Default", 1.0,
         [](const KTV::OptWeightConfig& w)
         { return w.getParam("CrownBaseSurfaceValidator", "ConeAngleWeight", 20.123456789); },
         20.123456789, "DEBUG",
         "Configuration item for optimization weight not found: "
         "OptimizationWeights*CrownBaseSurfaceValidator.Margin.Default.ConeAngleWeight, using default "
         "weight: "
         "20.1235"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each row, so the exact comparison below sees only this row's messages.
        KTV::test::LogCapture log("morvane.zpr.constraints.optweightconfig");
        const KTV::OptWeightConfig weights(c.set, c.defaultWeight);
        EXPECT_EQ(c.read(weights), c.expected) << c.line;
        EXPECT_EQ(log.messagesAt(c.level), (std::vector<std::string>{c.line}));
    }
    KTV::Config::overrideItem("OptimizationWeights", "AbutmentOptimizer.Default", "1.0");
    const KTV::OptWeightConfig defaults;
    EXPECT_EQ(defaults.getSetName(), "Default");
    EXPECT_EQ(defaults.getDefaultWeight(), 1.0);
}

TEST(Constraint, ConstructorsSetWeightModeAndFlags)
{
    const KTV::OptWeightConfig weights("Margin.Default", 0.5);
    // The smallest concrete rule: it inherits the constructors under test and fills in init and
    // isFor.
    struct Weighted : KTV::Constraint
    {
        using Constraint::Constraint;
        void init(brandel::Component*, brandel::Component*) override {}
        bool isFor(brandel::Component*) override { return false; }
    };
    const Weighted plain;
    const Weighted named("CrownShapeValidator");
    // No weight is configured for this name and set, so the rule gets the set's default of 0.5.
    // Unlike the constructor taking just a name, this one also marks the rule as parallel safe.
    const Weighted weighted("CrownShapeValidator", 1, &weights);
    EXPECT_EQ(plain.name, "");
    EXPECT_EQ(named.weight, 0.0);
    EXPECT_FALSE(named.parallelSafe);
    EXPECT_EQ(weighted.weight, 0.5);
    EXPECT_EQ(weighted.mode, 1);
    EXPECT_TRUE(weighted.parallelSafe);
    EXPECT_FALSE(weighted.runAfterInterrupt || weighted.skipForcedSolve || weighted.keepOnCallingThread);
}

TEST(Constraint, PenaltyOperations)
{
    FakeRule rule("Rule");
    rule.weight = 2.0;
    rule.addPenalties({});
    EXPECT_TRUE(rule.penalties.empty());
    // With weight 2 the values are stored as 1.5 * 2 = 3 and 2 * 2 = 4, and the total is 9 + 16 =
    // 25.
    rule.addPenalties({1.5, 2.0});
    EXPECT_EQ(rule.penalties, (std::vector<double>{3.0, 4.0}));
    EXPECT_EQ(rule.totalPenalty(), 25.0);
    rule.setPenalties({});
    EXPECT_TRUE(rule.penalties.empty());
    // Setting replaces the list and applies the weight as adding does, so 1 becomes 2; the next
    // call appends a second 2.
    rule.setPenalties({1.0});
    rule.addPenalty(1.0, KTV::Point3(1, 2, 3), KTV::Point3(4, 5, 6));
    EXPECT_EQ(rule.penalties, (std::vector<double>{2.0, 2.0}));
    EXPECT_TRUE(rule.debugPointsSet1.empty()) << "points only while dumped";
    rule.resetPenalties();
    EXPECT_EQ(rule.totalPenalty(), 0.0);
}

TEST_F(PenaltyDump, DumpsTheNamedRuleOnly)
{
    KTV::penaltyDumpEnabled = true;
    // The name must match exactly, including the trailing blank that FakeRule::init leaves. It
    // also starts the file name, followed by the step padded to four digits: 7 gives "_0007".
    KTV::penaltyDumpRuleName = "A [5-208] ";
    KTV::penaltyDumpStep = 7;
    FakeRule a("A [5-208] ");
    FakeRule b("B [5-208] ");
    for (FakeRule* rule : {&a, &b})
    {
        // A penalty added without points is dumped as "0 0 0" in both point sets, which keeps line
        // n of each point file beside penalty n.
        rule->addPenalty(3.0);
        rule->addPenalty(4.0, KTV::Point3(1, 2, 3), KTV::Point3(4, 5, 6));
        EXPECT_EQ(rule->totalPenalty(), 25.0);
    }
    EXPECT_EQ(a.debugPointsSet1.size(), 2u);
    EXPECT_TRUE(b.debugPointsSet1.empty());
    EXPECT_EQ(readLines(logs() / "A [5-208] _0007.dat"), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(readLines(logs() / "A [5-208] _points_set1_0007.dat"),
              (std::vector<std::string>{"0 0 0", "1 2 3"}));
    EXPECT_EQ(readLines(logs() / "A [5-208] _points_set2_0007.dat"),
              (std::vector<std::string>{"0 0 0", "4 5 6"}));
    EXPECT_FALSE(fs::exists(logs() / "B [5-208] _0007.dat"));
}

TEST_F(PenaltyDump, UnwritableFolderWarnsAndStillSums)
{
    // Without the folder none of the dump files can be opened; the penalties must still be added
    // and summed, 9 + 16 = 25.
    fs::remove_all(logs());
    KTV::penaltyDumpEnabled = true;
    KTV::penaltyDumpRuleName = "A";
    KTV::penaltyDumpStep = 1;
    KTV::test::LogCapture log("morvane.zpr.constraints.constraint");
    FakeRule a("A");
    a.addPenalties({3.0, 4.0});
    EXPECT_EQ(a.totalPenalty(), 25.0);
    const auto warnings = log.messagesAt("WARN");
    // One warning for each dump file: the penalties and the two point sets.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find((logs() / "A_0001.dat").string()), std::string::npos) << warnings[0];
}
