/*
 * Checks how the options of a case become answers about its scanner, and how marker files in a
 * case folder stand for its design status. The option tests fill a global list and then build a
 * RemoteScanType, which gets that list through the option factory from a small data object
 * registered as the Xml back end. The fixture sets up environment, pool, registration and
 * settings, and resets the globals before each test. The status tests need none of that: they
 * point the data directory at a temporary folder and work on real files.
 */
#include "data/material/RemoteScanType.h"
#include "data/files/ConusStructureStatus.h"

#include "data/access/DAOSysException.h"

#include "data/access/ConnectionManager.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/MsSqlCoOption.h"
#include "data/options/TqdCoOption.h"

#include "services/Config.h"
#include "services/Environment.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using KTV::test::TempFolder;

namespace
{
// Global because the registered maker builds its data object without any link to the running test.
// It outlives a test, so SetUp empties it.
KTV::CoOptionList g_options;
bool g_fail = false;

// Answers list reads from g_options whatever key is asked, and refuses writes. Just the lookups by
// case number honour g_fail, the two-number form by passing on to the one-number form.
class ListOptionDAO : public KTV::CoOptionDAO
{
public:
    using CoOptionDAO::CoOptionDAO;
    bool create(const KTV::CoOptionList&) override { return false; }
    bool create(KTV::CoOptionPtr) override { return false; }
    KTV::CoOptionList read(int caseNumber, int) override { return read(caseNumber); }
    KTV::CoOptionList read(const std::string&, int) override { return g_options; }
    KTV::CoOptionList read(const std::string&) override { return g_options; }
    KTV::CoOptionList read(int) override
    {
        if (g_fail)
            throw KTV::CoOptionDAOSysException("SQLException: no option table");
        return g_options;
    }
    KTV::CoOptionPtr read(const std::string&, int, const std::string&) override { return nullptr; }
    bool update(KTV::CoOptionPtr) override { return false; }
    int destroy(const std::string&) override { return 0; }
    int destroy(const std::string&, int, const std::string&) override { return 0; }
};

class RemoteScanTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV::setEnv("QUORVANE_ENV", "test");
        KTV::setEnv("QUORVANE_FACILITY", "SE");
        // The pool name joins the environment and facility set above. Its XML driver leads the
        // factory to the Xml back end, for which the list source is registered next.
        KTV::BusinessConnectionManager::getInstance()->addPools(
            "test.SE.url=DRIVER={XML File};PATH=/orders\n");
        KTV::BusinessConnectionManager::releaseInstance();
        KTV::BusinessOptionsCoOptionDAOFactory::backEnds().add(
            KTV::DAOBackEnd::Xml,
            [](const std::string& pool, KTV::ConnectionManager&) { return new ListOptionDAO(pool); });
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", "NULL"), 0);
        // A test below switches this to "no", so it is set again before each test.
        ASSERT_EQ(KTV::Config::overrideItem("LabScanned", "CheckAntagonist", "yes"), 0);
        g_options.clear();
        g_fail = false;
    }

    static KTV::CoOptionPtr tqd(const std::string& code, const std::string& value)
    {
        return std::make_shared<KTV::TqdCoOption>("1001", 8, code, value);
    }
};
} // namespace

TEST(RemoteScanTypeCode, NamesAreExactAndCaseSensitive)
{
    EXPECT_EQ(KTV::remoteScanTypeCode("Lyra_IOS"), 14);
    EXPECT_EQ(KTV::remoteScanTypeCode("lyra_ios"), 0);
    EXPECT_EQ(KTV::remoteScanTypeCode(""), 0);
    EXPECT_EQ(KTV::remoteScanTypeCode("ShapeGrabber"), 1);
    EXPECT_EQ(KTV::remoteScanTypeCode("Ketrel2"), 21);
}

TEST_F(RemoteScanTypeTest, ScannerTestsFollowTheFirstRemoteScanOption)
{
    struct Case
    {
        const char* scanner;
        bool intraoral;
    };
    const Case cases[] = {{"iTero", true}, {"Trios", true}, {"Carestream_IOS", true}, {"3Shape", false}};
    for (const Case& c : cases)
    {
        // The first REMOTESCANTYPE option counts: IMPLANT is passed over and the later Lyra is
        // ignored.
        g_options = {tqd("IMPLANT", "1"), tqd("REMOTESCANTYPE", c.scanner), tqd("REMOTESCANTYPE", "Lyra")};
        const KTV::RemoteScanType scan(1001);
        EXPECT_TRUE(scan.isRemote()) << c.scanner;
        EXPECT_EQ(scan.getRemoteScanType(), c.scanner);
        EXPECT_EQ(scan.isIntraoral(), c.intraoral) << c.scanner;
    }
}

TEST_F(RemoteScanTypeTest, ScanSourceTestsCompareTheWholeNameExactly)
{
    struct Case
    {
        const char* source;
        bool lava, dentalWings, dwos, threeShape;
    };
    // After the four exact names come near misses: lower case, a trailing space and a name cut
    // short must match nothing.
    const Case cases[] = {
        {"LavaSystem", true, false, false, false},  {"DentalWings", false, true, false, false},
        {"DWOSSCANST", false, false, true, false},  {"3Shape", false, false, false, true},
        {"lavasystem", false, false, false, false}, {"3shape", false, false, false, false},
        {"3Shape ", false, false, false, false},    {"DWOSSCAN", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const Case& c : cases)
    {
        // The trailing 3Shape option would make is3Shape true in each row if the last option were
        // used instead of the first.
        g_options = {tqd("IMPLANT", "1"), tqd("REMOTESCANTYPE", c.source), tqd("REMOTESCANTYPE", "3Shape")};
        const KTV::RemoteScanType scan(1001);
        EXPECT_EQ(scan.isLavaSystem(), c.lava) << '"' << c.source << '"';
        EXPECT_EQ(scan.isDentalWings(), c.dentalWings) << '"' << c.source << '"';
        EXPECT_EQ(scan.isDwosScan(), c.dwos) << '"' << c.source << '"';
        EXPECT_EQ(scan.is3Shape(), c.threeShape) << '"' << c.source << '"';
    }
    g_options = {tqd("REMOTESCANTYPE", "LavaSystem")};
    EXPECT_FALSE(KTV::RemoteScanType(0).isLavaSystem()) << "case 0 answers false";
    g_options.clear();
    EXPECT_FALSE(KTV::RemoteScanType(1001).is3Shape()) << "no scan option";
}

TEST_F(RemoteScanTypeTest, CaseZeroAnswersNothing)
{
    // The list does hold a scanner, so the negative answers below come from case number 0 and not
    // from missing data.
    g_options = {tqd("REMOTESCANTYPE", "iTero")};
    const KTV::RemoteScanType scan(0);
    EXPECT_FALSE(scan.isRemote());
    EXPECT_EQ(scan.getRemoteScanType(), "");
    EXPECT_FALSE(scan.isITero());
    EXPECT_FALSE(scan.hasBiteScan());
    EXPECT_FALSE(scan.isLabScannedAntagonist());
}

TEST_F(RemoteScanTypeTest, FailingOptionSourceLeavesNoOptions)
{
    // The list stays filled, so a false answer shows that the exception was absorbed and the case
    // treated as having no scan option.
    g_options = {tqd("REMOTESCANTYPE", "iTero")};
    g_fail = true;
    const KTV::RemoteScanType scan(1001);
    EXPECT_FALSE(scan.isRemote());
}

TEST_F(RemoteScanTypeTest, WithoutTheCheckSettingNoAntagonistIsReported)
{
    g_options = {std::make_shared<KTV::MsSqlCoOption>("1001", 8, "H_OPPOSINGSCANTYPE", "Antagonist")};
    EXPECT_TRUE(KTV::RemoteScanType(1001).isLabScannedAntagonist());
    ASSERT_EQ(KTV::Config::overrideItem("LabScanned", "CheckAntagonist", "no"), 0);
    EXPECT_FALSE(KTV::RemoteScanType(1001).isLabScannedAntagonist());
}

TEST(ConusStructureStatus, SettingAStatusReplacesEveryMarker)
{
    TempFolder data("conus-status");
    KTV::setEnv("QUORVANE_DATA_DIR", data.path().string());
    KTV::setEnv("QUORVANE_ENV", "test");
    KTV::ConusStructureStatus status(4711);
    std::filesystem::create_directories(status.getFolder());
    // The first and last names begin with "status." and are replaced by the new marker;
    // "statusfile.txt" has no dot after "status" and must survive.
    for (const char* name : {"status.ready-for-structure-design", "statusfile.txt", "status."})
        TempFolder::write(status.getFolder() + "/" + name, "");
    EXPECT_TRUE(status.isReadyForStructureDesign());
    EXPECT_TRUE(status.setStatus("status.ready-for-abutment-design"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(status.getFolder()))
        left.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"status.ready-for-abutment-design", "statusfile.txt"}));
    EXPECT_TRUE(status.isReadyForAbutmentDesign());
    EXPECT_FALSE(status.isReadyForStructureDesign());
    EXPECT_FALSE(status.hasStructureFile());
    // The name starts with the case number, and an empty file is enough: presence counts, not
    // content.
    TempFolder::write(status.getFolder() + "/4711-ConusStructure.stl", "");
    EXPECT_TRUE(status.hasStructureFile());
}

TEST(ConusStructureStatus, MissingFolderHasNothingAndRefusesAStatus)
{
    TempFolder data("conus-missing");
    KTV::setEnv("QUORVANE_DATA_DIR", data.path().string());
    KTV::ConusStructureStatus status(99);
    EXPECT_FALSE(status.exists("status.ready-for-abutment-design"));
    // Asking in a missing folder just answers false, but setting a status throws, so a caller must
    // create the folder first, as the test above does.
    EXPECT_THROW(status.setReadyForStructureDesign(), std::filesystem::filesystem_error);
}
