// The automatic set-up end to end on one implant tooth of real case files: the crown component's
// "ARCH" initialisation, the header and per-tooth lines, the phase blocks with an exclusion list
// and the saved-design path.
#include "design/setup/DfdConvert.h"

#include "design/constraints/crown/ToothPartSnapshot.h"

#include "components/abutments/ConusAbutmentComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/MarginComp.h"
#include "design/constraints/tests/ToothTree.h"
#include "design/crowninit/tests/CaseFilesFixture.h"
#include "design/features/FeatureBox.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/setup/tests/DesignFileGap.h"
#include "design/setup/tests/TemplateArch.h"
#include "geometry/tests/LogCapture.h"
#include "services/Session.h"
#include "services/Style.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace KTV
{
namespace
{

const char* const kSetUpLogger = "morvane.zpr.constraints.dfdconvert";

std::vector<std::string> infoLines(const test::LogCapture& log)
{
    std::vector<std::string> out;
    for (const std::string& line : log.messagesAt("INFO"))
        out.push_back(line);
    return out;
}

// The tooth-part optimisers' runs, by the final-cost lines of their validation.
long countRuns(const test::LogCapture& optimizers)
{
    const std::vector<std::string> lines = optimizers.messagesAt("INFO");
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("Final cost: ", 0) == 0; });
}

std::ptrdiff_t indexOf(const std::vector<std::string>& lines, const std::string& text)
{
    const auto it = std::find(lines.begin(), lines.end(), text);
    return it == lines.end() ? -1 : it - lines.begin();
}

class SetUpRun : public test::CaseFilesTest
{
protected:
    void SetUp() override
    {
        CaseFilesTest::SetUp();
        implant(8);
        storeCaseRecords();
        // The practice's wall thickness the abutment's optimisation set-up reads.
        Session::instance()->style()->parseLine("*Constants*Titanium.MinimumWallThickness: 0.4");
        tree = std::make_unique<test::ToothTree>(test::kCase, 8);
        margin = new MarginComp("Margin", tree->id, 8);
        tree->unit->addChild(margin);
        tree->root->addChild(&templates.arch);
    }
    void TearDown() override
    {
        tree->root->removeChild(&templates.arch);
        tree.reset();
        CaseFilesTest::TearDown();
    }

    DfdConvert makeSetup(bool runPhases, bool fromSavedDesign = false)
    {
        return DfdConvert(test::kCase, &templates.arch, flags, true, runPhases, false, false, false,
                          fromSavedDesign, 0);
    }

    TemplateArch templates;
    std::unique_ptr<test::ToothTree> tree;
    MarginComp* margin = nullptr;
    int flags[33] = {};
};

TEST_F(SetUpRun, TheCrownComponentInitialisesFromTheIdealArch)
{
    test::LogCapture log(kSetUpLogger);
    tree->crown->initializeFromArch(nullptr, false);
    const std::vector<std::string> lines = infoLines(log);
    const std::vector<std::string> expected = {
        "=================================", "CROWN INITIALIZATION FROM ARCH",
        "=================================", "------- number of teeth: 1", "  for tooth: 8"};
    EXPECT_EQ(lines, expected);
    // The crown took the arch's record of tooth 8 (an anterior crown).
    EXPECT_FALSE(tree->crown->getAnatomicalCrownParameters() != templates.crown(8));
}

TEST_F(SetUpRun, ArchRunStopsTheMarginStepAfterTheTemplate)
{
    DfdConvert setup = makeSetup(false);
    setup.addToothUnit(tree->unit);
    const MarginParameters before = *margin->getMarginParameters();
    test::LogCapture log(kSetUpLogger);
    ASSERT_TRUE(setup.convert(true, false, "ARCH"));
    EXPECT_EQ(flags[8], 1);
    // No box is loaded for "ARCH" and the margin takes the arch's record of the tooth (tooth 8's
    // narrower than the default) and keeps its heights and papilla weights.
    EXPECT_EQ(indexOf(infoLines(log), "CROWN INITIALIZATION FROM ARCH"), 1);
    const MarginParameters& after = *margin->getMarginParameters();
    EXPECT_EQ(after.getHeightFacial(), before.getHeightFacial());
    EXPECT_EQ(after.getWidthFl(), templates.margin(8).getWidthFl());
    EXPECT_LT(after.getWidthFl(), before.getWidthFl());
    EXPECT_EQ(after.getLeftPapilla().getWeightFace(), before.getLeftPapilla().getWeightFace());
}

TEST_F(SetUpRun, DesignFileRunWithoutABoxSaysSo)
{
    DfdConvert setup = makeSetup(false);
    setup.addToothUnit(tree->unit);
    test::LogCapture log(kSetUpLogger);
    // No context output: the box cannot be loaded and the initialiser runs without corners.
    ASSERT_TRUE(setup.convert(false, false, "DFD2"));
    EXPECT_EQ(indexOf(infoLines(log), "CROWN INITIALIZATION FROM DFD2 without Box"), 1);
}

TEST_F(SetUpRun, ExcludedPhasesLogSkippingBlocks)
{
    // The setting has no built-in value: a settings line adds it.
    Session::instance()->style()->parseLine("*dfdconvert*OptimizationPhasesToExclude: 2 5 x 6");
    DfdConvert setup = makeSetup(true);
    setup.addToothUnit(tree->unit);
    test::LogCapture log(kSetUpLogger);
    ASSERT_TRUE(setup.convert(false, false, "ARCH"));
    const std::vector<std::string> lines = infoLines(log);
    std::vector<std::string> blocks;
    for (const std::string& line : lines)
        if (line.find("Optimization Phase") != std::string::npos)
            blocks.push_back(line);
    // Items after the first non-integer are ignored: phase 6 runs.
    const std::vector<std::string> expected = {
        " Running Optimization Phase 1", " Skipping Optimization Phase 2", " Running Optimization Phase 3",
        " Running Optimization Phase 4", " Skipping Optimization Phase 5", " Running Optimization Phase 6",
        " Running Optimization Phase 7"};
    EXPECT_EQ(blocks, expected);
    // No time limit: no remaining-time lines.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("seconds remained"), std::string::npos) << line;
    Session::instance()->style()->parseLine("*dfdconvert*OptimizationPhasesToExclude: -");
}

// Each phase's runs, counted by the final-cost lines of the tooth-part optimisers' validation.
TEST_F(SetUpRun, PhasesRunTheirOptimisersOnlyWhenTheirConditionsHold)
{
    DfdConvert setup = makeSetup(false);
    setup.addToothUnit(tree->unit);
    ASSERT_TRUE(setup.convert(false, false, "ARCH"));
    struct Row
    {
        const char* name;
        int phase;
        bool opposing;
        bool archFitting;
        int runs;
    };
    const Row rows[] = {
        {"first: crown and margin members, then first-b", 1, false, false, 3},
        {"second without opposing teeth or surfaces", 2, false, false, 0},
        {"second with opposing teeth", 2, true, false, 1},
        {"second while fitting the arch", 2, true, true, 0},
        {"third without opposing teeth", 3, false, false, 0},
        {"third for a single anterior tooth", 3, true, false, 1},
        {"fourth", 4, false, false, 1},
        {"fifth", 5, false, false, 1},
        {"sixth", 6, false, false, 1},
        {"seventh", 7, true, false, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SetupOptions options;
        options.opposingTeeth = row.opposing;
        options.archFitting = row.archFitting;
        DfdConvert::SnapshotMap snapshots;
        snapshots[8] = ToothPartSnapshot();
        test::LogCapture optimizers("morvane.lib.crownoptimizer.toothpartoptimizer");
        setup.runPhase(row.phase, options, snapshots, &DfdConvert::s_setupStartClock);
        const long runs = countRuns(optimizers);
        EXPECT_EQ(runs, row.runs);
        // The diagonal offsets are only on while the fifth phase runs; the margin phases leave their
        // groups set for the later phases.
        EXPECT_FALSE(options.marginDiagonalOffsetGroup);
        if (row.phase >= 4 && row.phase <= 6)
        {
            EXPECT_TRUE(options.marginPhase);
            EXPECT_FALSE(options.marginBaseStep);
            EXPECT_EQ(options.marginHeightGroup, row.phase != 6);
            EXPECT_EQ(options.marginContourGroup, row.phase == 6);
        }
    }
}

TEST_F(SetUpRun, SavedDesignBoundsAreOneAndAHalfStandardDeviations)
{
    fixtures::DataRoot data("set-up-saved");
    fixtures::writeArchTemplates(data.acm());
    tree->crown->setModel(createLSMCrown(8, "PCA"));
    auto* model = dynamic_cast<LSMCrown*>(tree->crown->getModel());
    ASSERT_NE(model, nullptr);
    ASSERT_FALSE(model->eigenvalueList.empty());
    DfdConvert setup = makeSetup(true, true);
    setup.addToothUnit(tree->unit);
    DfdConvert::SnapshotMap seen;
    test::LogCapture log(kSetUpLogger);
    Session::instance()->style()->parseLine("*dfdconvert*OptimizationPhasesToExclude: 1 2 3 4 5 6");
    ASSERT_TRUE(setup.convert(false, true, "ARCH"));
    Session::instance()->style()->parseLine("*dfdconvert*OptimizationPhasesToExclude: -");
    const std::vector<std::string> lines = infoLines(log);
    EXPECT_GE(indexOf(lines, "Using ACM based on: PCA"), 0);
    EXPECT_GE(indexOf(lines, "Starting initialization from previously saved design..."), 0);
    // No initialiser: no per-tooth lines; the model's coefficients are written back.
    EXPECT_EQ(indexOf(lines, "------- number of teeth: 1"), -1);
    std::vector<double> coefficients;
    model->getModelCoefficients(coefficients);
    EXPECT_EQ(tree->crown->getAnatomicalCrownParameters().getPcaCoef(), coefficients);

    ToothPartSnapshot snapshot;
    setup.captureSavedDesign(tree->unit, 4, snapshot);
    ASSERT_EQ(snapshot.values1.size(), model->eigenvalueList.size());
    for (std::size_t j = 0; j < model->eigenvalueList.size(); ++j)
    {
        EXPECT_NEAR(snapshot.values1[j], -1.5 * std::sqrt(model->eigenvalueList[j]), 1e-12);
        EXPECT_NEAR(snapshot.values2[j], 1.5 * std::sqrt(model->eigenvalueList[j]), 1e-12);
    }
    EXPECT_EQ(snapshot.option, 4);
}

TEST_F(SetUpRun, AFailedInitialiserLeavesTheCrownsDesign)
{
    tree->crown->getAnatomicalCrownParameters().setContactWidthMd(9.25);
    const CrownParameters before = tree->crown->getAnatomicalCrownParameters();
    // Without a crown arch the initialiser has nothing to start from.
    DfdConvert setup(test::kCase, nullptr, flags, true, true, false, false, false, false, 0);
    setup.addToothUnit(tree->unit);
    EXPECT_FALSE(setup.convert(true, false, "ARCH"));
    EXPECT_FALSE(tree->crown->getAnatomicalCrownParameters() != before);
    EXPECT_EQ(flags[8], 0);
}

TEST_F(SetUpRun, TimeLimitReportsTheSecondsRemaining)
{
    DfdConvert setup(test::kCase, &templates.arch, flags, true, false, false, false, false, false, 600);
    setup.addToothUnit(tree->unit);
    test::LogCapture log(kSetUpLogger);
    ASSERT_TRUE(setup.convert(false, false, "ARCH"));
    const std::vector<std::string> lines = infoLines(log);
    ASSERT_FALSE(lines.empty());
    const std::string prefix = "Time limit: ";
    ASSERT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
    // Measured from the first run of the process.
    const double remaining = std::stod(lines[0].substr(prefix.size()));
    EXPECT_LE(remaining, 600.0);
    EXPECT_GT(remaining, 0.0);
    EXPECT_NE(lines[0].find(" seconds remained."), std::string::npos);
}

// A conus abutment leaves the margin phases idle and phase 1 without its margin member.
TEST_F(SetUpRun, ConusAbutmentLeavesTheMarginPhasesIdle)
{
    for (bool conus : {false, true})
    {
        SCOPED_TRACE(conus ? "conus" : "titanium");
        if (conus)
        {
            tree->unit->removeChild(tree->abutment);
            delete tree->abutment;
            tree->abutment = nullptr;
            auto* abutment = new ConusAbutmentComp("ConusAbutment", tree->id, 8);
            tree->unit->addChild(abutment);
            tree->unit->abutment = abutment;
        }
        DfdConvert setup = makeSetup(true);
        setup.addToothUnit(tree->unit);
        test::LogCapture optimizers("morvane.lib.crownoptimizer.toothpartoptimizer");
        ASSERT_TRUE(setup.convert(true, false, "ARCH"));
        const long runs = countRuns(optimizers);
        // Phase 1's crown and margin members, first-b, fourth, fifth and sixth; with a conus only
        // the crown member.
        EXPECT_EQ(runs, conus ? 1 : 6);
    }
}

// The solver's form on a design-file output whose box lies on the implant of tooth 8 (0, 0.1, 0)
// inches, or 0.5000001 inches above it.
TEST_F(SetUpRun, SolveRunsFromTheDesignFileBoxOrWithoutIt)
{
    struct Row
    {
        double lift;
        const char* header;
    };
    for (const Row& row : {Row{0.0, "CROWN INITIALIZATION FROM DFD2"},
                           Row{-0.5000001, "CROWN INITIALIZATION FROM DFD2 without Box"}})
    {
        SCOPED_TRACE(row.header);
        test::Gap gap;
        gap.teeth = {8};
        gap.box = true;
        test::GapOutput design(gap);
        Dfd2OutputComp& output = *design.output;
        auto* box = static_cast<FeatureBox*>(output.getGapFeature("box"));
        const double y = 0.1 + row.lift;
        const Point3 inches[8] = {{-0.5, y, 1.5},       {0.5, y, 1.5},         {0.5, y + 1.0, 1.5},
                                  {-0.5, y + 1.0, 1.5}, {-0.5, y + 1.0, -1.5}, {0.5, y + 1.0, -1.5},
                                  {0.5, y, -1.5},       {-0.5, y, -1.5}};
        box->points.clear();
        for (const Point3& corner : inches)
            box->points.push_back(corner * 25.4);

        DfdConvert setup(test::kCase, &templates.arch, flags, true, false, false, false, false, false, 0);
        setup.init(nullptr, &output);
        setup.addToothUnit(tree->unit);
        test::LogCapture log(kSetUpLogger);
        setup.solve();
        const std::vector<std::string> lines = infoLines(log);
        EXPECT_EQ(indexOf(lines, row.header), 1);
        EXPECT_EQ(indexOf(lines, "Fail to solve constraints from DFD2"), -1);
        EXPECT_EQ(output.getStatus(), 0);
        EXPECT_EQ(flags[8], 1);
    }
}

TEST_F(SetUpRun, PonticOfTheGapTakesItsPlacementRecord)
{
    // Tooth 9 has no implant: its neighbour option of value 2 and its stored placement make it a
    // unit of the gap (a bridge's pontic), which the set-up runs with.
    design(9, "H_NEIGHBOR", "2");
    store(9, translation(8.0, 2.54, 0.0));
    test::ToothTree pontic(test::kCase, 9);
    DfdConvert setup = makeSetup(false);
    setup.addToothUnit(tree->unit);
    setup.addToothUnit(pontic.unit);
    test::LogCapture log(kSetUpLogger);
    ASSERT_TRUE(setup.convert(false, false, "ARCH"));
    EXPECT_EQ(flags[8], 1);
    EXPECT_EQ(flags[9], 1);
    EXPECT_NE(indexOf(infoLines(log), "------- number of teeth: 2"), -1);
    EXPECT_NE(indexOf(infoLines(log), "  for tooth: 9"), -1);
}

TEST_F(SetUpRun, MissingImplantRecordLeavesTheRun)
{
    test::ToothTree other(test::kCase, 9);
    DfdConvert setup = makeSetup(false);
    setup.addToothUnit(other.unit);
    try
    {
        setup.convert(false, false, "ARCH");
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()), "Wrong tooth number (9) is given in GapLoader::GetImplantInfo");
    }
}

} // namespace
} // namespace KTV
