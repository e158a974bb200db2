// The case root's load of the design constants, its active unit, its combined arch and the virtual
// inspection report writer.
#include "TempFolder.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/PonticUnitComp.h"
#include "components/teeth/tests/DesignPoolTest.h"
#include "data/inspection/InspectionReport.h"
#include "editor/bus/Command.h"
#include "editor/bus/DesignFlags.h"
#include "editor/case/CombinedArchComponent.h"
#include "geometry/tests/LogCapture.h"
#include "services/DataPaths.h"
#include "services/Environment.h"
#include "services/Session.h"

#include "tools/fixtures/DualArchModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The id is spelled out again in reportFile(), whose path ends in "/31/31-inspection-report.txt",
// so changing one means changing the other.
const brandel::CaseId kRootCase(31);
// LogCapture listens to this logger name, and the tests compare whole message lists, so an extra
// line logged under it fails them just as a missing one does.
const char* const kLogger = "morvane.zpr.components.quorvanecase";

// Settings from a defaults file of the public folder, for the test's lifetime.
class ConstantsSettings : public ::testing::Test
{
protected:
    // Points the public folder at the test's own folder, blanks the app folder, writes the
    // defaults file and resets the session. The reset comes last, when the variables and the file
    // are in place, so settings held from an earlier test cannot answer for the new ones.
    void writeDefaults(const std::string& text)
    {
        KTV::setEnv("QUORVANE_PUBLIC", m_folder.path().string());
        KTV::setEnv("QUORVANE_APP", "");
        KTV::test::TempFolder::write(m_folder.file("defaults.txt"), text);
        KTV::Session::reset();
    }
    // Clears the public folder before the reset, so a later test does not start from a folder that
    // goes away with this fixture.
    void TearDown() override
    {
        KTV::setEnv("QUORVANE_PUBLIC", "");
        KTV::Session::reset();
    }

    // Named after the running test. GoogleTest has set the current test by the time it constructs
    // the fixture, so this initialiser can already ask for its name.
    KTV::test::TempFolder m_folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// Adds nothing to the base; it is there because dbselect() takes a command object.
class NoCommand : public KTV::Command
{
};

} // namespace

// Three of the expected values (0.35, 12.5 and 0.4) come from the defaults file written here. The
// other rows expect values for which that file has no entry, so they pin what the root supplies
// without one.
TEST_F(ConstantsSettings, SelectReadsEveryConstantWithTheFixedValuesInPlace)
{
    writeDefaults("*Constants*EpsMinFilletRadius: 0.35\n*Constants*EpsMaxTaperAngle: 12.5\n"
                  "*Constants*CuspRadius: 0.4\n");
    KTV::QuorvaneCaseComp root(kRootCase, 0);
    NoCommand select;
    root.dbselect(select);
    using Root = KTV::QuorvaneCaseComp;
    struct Expected
    {
        const char* name;
        // A std::function takes both a pointer to a double getter and a lambda, so the counts and
        // the margin type, cast to double, share one table with the lengths and angles.
        std::function<double(const Root&)> get;
        double value;
    };
    const Expected expected[] = {
        {"MinShoulderWidth", &Root::getMinShoulderWidth, 0.2},
        {"MinShoulderThickness", &Root::getMinShoulderThickness, 0.2},
        {"MinShoulderSharpnessAngle", &Root::getMinShoulderSharpnessAngle, 20.0},
        {"CounterboreOffset", &Root::getCounterboreOffset, 0.3},
        {"MinimumWallThickness", &Root::getMinimumWallThickness, 0.2},
        {"BaseSurfaceTolerance", &Root::getBaseSurfaceTolerance, 0.01},
        {"fixed 1", &Root::getFixedValue1, 0.0},
        {"fixed 2", &Root::getFixedValue2, 180.0},
        {"fixed 3", &Root::getFixedValue3, 1.7},
        {"MinBaseCone", &Root::getMinBaseCone, 75.0},
        {"CoatingThickness", &Root::getCoatingThickness, 0.004},
        {"CuspRadius (from the file)", &Root::getCuspRadius, 0.4},
        {"FossaRadius", &Root::getFossaRadius, 0.794},
        {"NumOcclusalPoints", [](const Root& r) { return double(r.getNumOcclusalPoints()); }, 53},
        {"NumContourCurves", [](const Root& r) { return double(r.getNumContourCurves()); }, 16},
        {"NumBaseProfiles", [](const Root& r) { return double(r.getNumBaseProfiles()); }, 16},
        {"NumValidCheckPoints", [](const Root& r) { return double(r.getNumValidCheckPoints()); }, 32},
        {"NumCoreProfiles", [](const Root& r) { return double(r.getNumCoreProfiles()); }, 16},
        {"NumCoreProfilePoints", [](const Root& r) { return double(r.getNumCoreProfilePoints()); }, 32},
        {"CuspMaxHeightDifference", &Root::getCuspMaxHeightDifference, 2.0},
        {"HeightForRetention", &Root::getHeightForRetention, 2.0},
        {"CoreCompletionPercent", &Root::getCoreCompletionPercent, 30.0},
        {"MinCuspsDistance", &Root::getMinCuspsDistance, 0.6},
        {"DefaultMarginType", [](const Root& r) { return double(r.getDefaultMarginType()); }, 3},
        {"FormToolHeightOffset", &Root::getFormToolHeightOffset, 0.0},
        {"EpsLambda", &Root::getEpsLambda, 0.75},
        {"EpsMinFilletRadius", &Root::getEpsMinFilletRadius, 0.35},
        {"EpsMaxTaperAngle", &Root::getEpsMaxTaperAngle, 12.5},
        {"GingivalBevelHeight", &Root::getGingivalBevelHeight, 0.5},
        {"GingivalBevelAngle", &Root::getGingivalBevelAngle, 15.0},
    };
    // EXPECT rather than ASSERT, so one wrong constant does not hide the rows after it; the name
    // in the message tells which row failed.
    for (const Expected& e : expected)
        EXPECT_DOUBLE_EQ(e.get(root), e.value) << e.name;
    EXPECT_TRUE(root.getNotes().empty()) << "no order, no notes";
}

// The file leaves out EpsMinFilletRadius, and dbselect() logs one error and throws.
// EpsMaxTaperAngle is in the file as 12.5, so finding it still at 0.0 afterwards proves that
// reading stopped at the missing entry. A reordering of the reads in dbselect() would show up in
// the last two checks.
TEST_F(ConstantsSettings, MissingFilletRadiusFailsTheSelectAfterTheConstantsBeforeIt)
{
    writeDefaults("*Constants*EpsMaxTaperAngle: 12.5\n");
    KTV::QuorvaneCaseComp root(kRootCase, 0);
    KTV::test::LogCapture log(kLogger);
    NoCommand select;
    EXPECT_THROW(root.dbselect(select), std::exception);
    EXPECT_EQ(log.messagesAt("ERROR"),
              (std::vector<std::string>{"QuorvaneCaseComp::dbselect()  Setting presets failed."}));
    EXPECT_DOUBLE_EQ(root.getEpsLambda(), 0.75) << "read before the failure";
    EXPECT_DOUBLE_EQ(root.getEpsMaxTaperAngle(), 0.0) << "after it: never read";
}

// The tooth number is process-wide state: choosing the unit of tooth 12 stores 12, and choosing
// null stores 0. That last step also leaves the number at 0 for the tests that follow in the same
// process.
TEST(QuorvaneCaseRoot, ActiveUnitSetsTheProcessWideToothNumber)
{
    KTV::QuorvaneCaseComp root(kRootCase, 0);
    auto* unit = new KTV::PonticUnitComp("ToothUnit", kRootCase, 12);
    root.addChild(unit);
    root.setActiveToothUnit(unit);
    EXPECT_EQ(root.getActiveToothUnit(), unit);
    EXPECT_EQ(KTV::activeToothNumber.load(), 12);
    root.setActiveToothUnit(nullptr);
    EXPECT_EQ(KTV::activeToothNumber.load(), 0);
}

// Without children the answer is null. The report component is added before the arch, so a lookup
// that simply took the first child would fail here.
TEST(QuorvaneCaseRoot, CombinedArchIsTheArchChild)
{
    // Declared before the root, so it is destroyed after the root and the arch data outlives the
    // components built on it.
    const KTV::fixtures::ArchDataRoot archData("case-root-arch");
    KTV::QuorvaneCaseComp root(kRootCase, 0);
    EXPECT_EQ(root.getCombinedArch(), nullptr);
    root.addChild(new KTV::InspectionReportComp("Inspection Report", kRootCase, 0));
    auto* arch = new brandel::CombinedArchComponent(nullptr, kRootCase, 1);
    root.addChild(arch);
    EXPECT_EQ(root.getCombinedArch(), arch);
}

namespace
{

// The design pool over the test's folder, the data root below it.
class InspectionReportWriting : public KTV::test::DesignPoolTest
{
protected:
    // The root is a fixture member and so exists before this runs. The base set-up goes first,
    // then the data folder is set beneath its folder, and last the root gets the report component
    // the tests reach through getInspectionReport().
    void SetUp() override
    {
        DesignPoolTest::SetUp();
        KTV::setEnv("QUORVANE_DATA_DIR", folder() + "/data");
        m_root.addChild(new KTV::InspectionReportComp("Inspection Report", kRootCase, 0));
    }
    // Undoes SetUp in reverse order: the data folder variable is cleared before the base takes
    // down its own part.
    void TearDown() override
    {
        KTV::setEnv("QUORVANE_DATA_DIR", "");
        DesignPoolTest::TearDown();
    }
    std::string reportFile() const { return KTV::DataPaths::models("") + "/31/31-inspection-report.txt"; }

    KTV::QuorvaneCaseComp m_root{kRootCase, 0};
};

INSTANTIATE_TEST_SUITE_P(BackEnds, InspectionReportWriting, KTV::test::designBackEnds(),
                         KTV::test::backEndName);

} // namespace

// With both targets on, the database is written before the file, as the order of the log lines
// shows. The returned pointer is the very report the component holds, so the caller must not
// delete it.
TEST_P(InspectionReportWriting, ReportGoesToTheDatabaseAndTheModelsFolder)
{
    // The report writer does not make the case's folder itself; the next test leaves this step out
    // and gets the failure.
    std::filesystem::create_directories(std::filesystem::path(reportFile()).parent_path());
    KTV::test::LogCapture log(kLogger);
    KTV::InspectionReport* report = m_root.writeInspectionReport(true, true);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report, m_root.getInspectionReport()->getReport());
    EXPECT_EQ(log.messagesAt("INFO"),
              (std::vector<std::string>{"Performing virtual inspection...",
                                        "Inspection report has been written into database",
                                        "Inspection report has been written into file",
                                        "Virtual inspection is finished successfully."}));
    // The file must hold exactly what streaming the report gives, so the comparison follows any
    // change to the report's text by itself.
    std::ostringstream text;
    text << *report;
    EXPECT_TRUE(std::filesystem::exists(reportFile()));
    EXPECT_EQ(KTV::test::TempFolder::read(reportFile()), text.str());
}

// Every failure ends in a null report and a log line, without an exception reaching the caller.
// The abutment comes last because it stays under the root and would make the earlier report fail
// as well.
TEST_P(InspectionReportWriting, EachFailureIsOneLogLineAndANullReport)
{
    {
        // The inner scope ends this capture before the second one starts, so each expected list
        // holds the messages of one attempt.
        KTV::test::LogCapture log(kLogger);
        // Without the case's folder the file cannot be opened.
        EXPECT_EQ(m_root.writeInspectionReport(false, true), nullptr);
        EXPECT_EQ(log.messagesAt("INFO"),
                  (std::vector<std::string>{"Performing virtual inspection...",
                                            "Fail to write inspection report into file"}));
    }
    EXPECT_NE(m_root.writeInspectionReport(false, false), nullptr) << "neither target: still built";

    // An abutment without its inspection tool: the tool's error ends the report, not the caller.
    m_root.addChild(new KTV::TitaniumAbutmentComp("Abutment", kRootCase, 5, false));
    KTV::test::LogCapture log(kLogger);
    EXPECT_EQ(m_root.writeInspectionReport(true, false), nullptr);
    EXPECT_EQ(log.messagesAt("INFO"), (std::vector<std::string>{"Performing virtual inspection...",
                                                                "Fail to create inspection report"}));
}
