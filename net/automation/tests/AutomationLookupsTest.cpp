// The automation lookups on case files, a process-timing table on SQLite and real folders.
#include "automation/AdtList.h"
#include "automation/ArchFitCheck.h"
#include "automation/CastScan.h"
#include "automation/ExportRevisions.h"
#include "automation/Finalizing.h"
#include "automation/ProgramInfo.h"

#include "data/design/ArchParametersDAOFactory.h"
#include "data/orders/CaseToothIndexDAOFactory.h"
#include "data/production/ExportValueDAOFactory.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Session.h"
#include "services/tests/SettingsTestSupport.h"

#include "data/tests/support/MsSqlOnSqlite.h"
#include "data/tests/support/OrderFixtures.h"
#include "data/tests/support/ProcessTimingTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace KTV::test
{
namespace
{

// The default pool of the environment ("test.SE") on this test's folder of case files; data root,
// public folder and the settings store of the test's own.
class AutomationTest : public OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        setEnv("QUORVANE_DATA_DIR", file("data"));
        setEnv("QUORVANE_PUBLIC", file("public"));
        Session::reset();
        addDefaultPool("DRIVER={XML File};PATH=" + folder());
    }

    // Registers the same url with the business and the design connections, so both kinds of data
    // access read one store. Tests call it again after SetUp to exchange the store, as
    // useStoreWithoutBackEnds does.
    static void addDefaultPool(const std::string& url)
    {
        BusinessConnectionManager::getInstance()->addPools("test.SE.url=" + url + "\n");
        DesignConnectionManager::getInstance()->addPools("test.SE.url=" + url + "\n");
        BusinessConnectionManager::releaseInstance();
        DesignConnectionManager::releaseInstance();
    }

    // A default pool of a database product that has none of the data access back ends.
    void useStoreWithoutBackEnds() { addDefaultPool("DRIVER={SQLite3};Database=" + file("plain.db")); }

    // The file is written before Session::reset, because a test may call this several times and
    // expects each new content to be the one that is read.
    void writeDefaults(const std::string& lines)
    {
        std::filesystem::create_directories(file("public"));
        TempFolder::write(file("public/defaults.txt"), lines);
        Session::reset();
    }

    // Stores one export of the tooth per (revision, posted) pair, oldest first.
    static void storeExports(int caseNumber, int tooth,
                             const std::vector<std::pair<std::string, bool>>& exports)
    {
        // An empty list creates no tooth index entry either, so such a case tests a tooth that the
        // store does not know at all.
        if (exports.empty())
            return;
        std::unique_ptr<CaseToothIndexDAO> index(CaseToothIndexDAOFactory::getDAO(""));
        std::unique_ptr<ExportValueDAO> dao(ExportValueDAOFactory::getDAO(""));
        // A fatal assertion leaves only this helper, not the calling test, which then goes on with
        // incomplete data and reports further failures.
        ASSERT_TRUE(index && dao);
        // All exports of the tooth hang on this one index id; calling the helper twice for the
        // same tooth would request a second entry.
        const int caseToothId = index->create(caseNumber, tooth);
        for (const auto& [revision, posted] : exports)
        {
            ExportValue record;
            record.setCaseToothId(caseToothId);
            record.setFormat("STL");
            record.setRevision(revision);
            record.setFilePosted(posted);
            ASSERT_NE(dao->create(record).getExportValuesId(), -1) << revision;
        }
    }
};

// The cases expect the later of two letters: the one after the last posted revision, and the last
// stored revision. With b posted and d stored last, c is compared with d and d wins; with only a
// posted, b wins over a. Without a posted export the last stored letter is used again, and a
// stands in for an empty revision or no export.
TEST_F(AutomationTest, NextRevisionFollowsTheLastPostedAndTheLastStored)
{
    const struct
    {
        std::vector<std::pair<std::string, bool>> exports;
        std::string next;
        std::string posted;
    } cases[] = {
        {{{"a", false}, {"b", true}, {"d", false}}, "d", "b"}, // b + 1 is below the last
        {{{"a", true}, {"b", false}}, "b", "a"},
        {{{"a", true}}, "b", "a"},
        {{{"y", false}, {"z", true}}, "z", "z"}, // never beyond z
        {{{"a", false}}, "a", ""},
        {{{"", false}}, "a", ""},
        {{}, "a", ""},
    };
    // Each case gets a case number of its own, 9101 to 9107, so the exports of one row cannot
    // influence the next.
    int caseNumber = 9100;
    for (const auto& c : cases)
    {
        ++caseNumber;
        storeExports(caseNumber, 8, c.exports);
        EXPECT_EQ(nextExportRevision(caseNumber, 8), c.next) << "case " << caseNumber;
        EXPECT_EQ(latestPostedRevision(caseNumber, 8), c.posted) << "case " << caseNumber;
    }
}

// An unposted a on one or both teeth still counts as the first revision. A posted a, a b on just
// one of the teeth, or a capital A is enough to make the answer false.
TEST_F(AutomationTest, FirstRevisionOnlyWhileNoExportGoesBeyondAnUnpostedA)
{
    const struct
    {
        std::vector<std::pair<std::string, bool>> tooth8;
        std::vector<std::pair<std::string, bool>> tooth9;
        bool firstOnly;
    } cases[] = {
        {{}, {}, true},
        {{{"a", false}}, {}, true},
        {{{"a", false}}, {{"a", false}}, true},
        {{{"a", true}}, {}, false},
        {{{"a", false}}, {{"b", false}}, false},
        {{{"A", false}}, {}, false},
    };
    int caseNumber = 9200;
    for (const auto& c : cases)
    {
        ++caseNumber;
        storeExports(caseNumber, 8, c.tooth8);
        storeExports(caseNumber, 9, c.tooth9);
        EXPECT_EQ(isFirstRevisionOnly(caseNumber, {8, 9}), c.firstOnly) << "case " << caseNumber;
    }
    // Case 9204 holds a posted a and gives false for its teeth above, so the true here comes from
    // the empty tooth list alone.
    EXPECT_TRUE(isFirstRevisionOnly(9204, {})) << "no teeth";
}

TEST_F(AutomationTest, WithoutExportStoreTheRevisionLookupsThrowAndTheCheckIsFalse)
{
    useStoreWithoutBackEnds();
    LogCapture log("morvane");
    // EXPECT_THROW checks only the type of an exception; the try block is needed to compare the
    // message as well.
    try
    {
        nextExportRevision(9301, 8);
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Unable to connect to ExportValue database/table.");
    }
    EXPECT_THROW(latestPostedRevision(9301, 8), std::runtime_error);
    // Unlike the two lookups, this check does not let the error out: the missing store becomes a
    // plain false.
    EXPECT_FALSE(isFirstRevisionOnly(9301, {8}));
    const auto messages = log.messages();
    // The text is searched for among the captured messages rather than compared with the whole
    // list, so additional log lines do not fail the test.
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Unable to connect to ExportValue database/table."),
              messages.end());
}

// Cast id 104 shows the precedence: lower-restore is reported although lower-restore-cut exists
// too. Cast id 103 shows the fallback, since upper-restore-cut is the only upper file in the
// folder.
TEST_F(AutomationTest, CastScanTakesTheFirstExistingTypeOfTheCastId)
{
    const std::string scans = DataPaths::scans() + "/4711/";
    // The comma operator creates the folder first and then yields the file path, so the folder
    // exists by the time write is called.
    TempFolder::write((std::filesystem::create_directories(scans), scans + "4711-upper-restore-cut.stl"),
                      "solid");
    TempFolder::write(scans + "4711-lower.stl", "solid");
    TempFolder::write(scans + "4711-lower-restore.stl", "solid");
    TempFolder::write(scans + "4711-lower-restore-cut.stl", "solid");
    const struct
    {
        int castId;
        bool found;
        std::string type;
    } cases[] = {{101, false, "unchanged"},
                 {102, true, "lower"},
                 {103, true, "upper-restore-cut"},
                 {104, true, "lower-restore"},
                 {105, false, "unchanged"}};
    for (const auto& c : cases)
    {
        // The start value makes a write visible: after a failed search the caller's string must be
        // exactly as it was.
        std::string type = "unchanged";
        EXPECT_EQ(findCastScan(4711, c.castId, &type), c.found) << c.castId;
        EXPECT_EQ(type, c.type) << c.castId;
    }
    EXPECT_TRUE(findCastScan(4711, 102)) << "the type is optional";
    // The capture starts after the supported ids have been tried, so the list compared below holds
    // only what the lookup of id 100 logs.
    LogCapture log("morvane");
    EXPECT_FALSE(findCastScan(4711, 100));
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Unsupported cast id: 100"});
}

// The AdtListRecords value tells how many numbered lines are joined. A comma at the end of a line
// is not doubled when another line follows, while one at the end of the last line is kept, as in
// "Anna,Bert,".
TEST_F(AutomationTest, TechnicianListJoinsItsLinesWithOneComma)
{
    const struct
    {
        std::string settings;
        std::string list;
    } cases[] = {
        {"*NoteReader*AdtListRecords: 2\n*NoteReader*AdtList1: Anna,Bert,\n*NoteReader*AdtList2: Carl\n",
         "Anna,Bert,Carl"},
        {"*NoteReader*AdtListRecords: 2\n*NoteReader*AdtList1: Anna\n*NoteReader*AdtList2: Bert\n",
         "Anna,Bert"},
        {"*NoteReader*AdtListRecords: 2\n*NoteReader*AdtList1: Anna\n*NoteReader*AdtList2: Bert,\n",
         "Anna,Bert,"},
        {"*NoteReader*AdtListRecords: 1\n*NoteReader*AdtList1: Anna\n", "Anna"},
    };
    for (const auto& c : cases)
    {
        writeDefaults(c.settings);
        EXPECT_EQ(readAdtList(), c.list) << c.settings;
    }
    // Three broken settings follow: a count of zero, a count of 2 with only one line present, and
    // no count at all. The last two must surface as the missing configuration item.
    writeDefaults("*NoteReader*AdtListRecords: 0\n");
    EXPECT_THROW(readAdtList(), std::runtime_error);
    writeDefaults("*NoteReader*AdtListRecords: 2\n*NoteReader*AdtList1: Anna\n");
    EXPECT_THROW(readAdtList(), ConfigItemNotFound);
    writeDefaults("");
    EXPECT_THROW(readAdtList(), ConfigItemNotFound);
}

TEST(ProgramInfo, VersionTextAndMillisecondClock)
{
    EXPECT_EQ(getVersionText("anything.exe"), "3.3.2-1\n");
    EXPECT_EQ(getVersionText(""), "3.3.2-1\n");
    const double first = currentTimeMillis();
    const double second = currentTimeMillis();
    // Both readings may fall into the same microsecond, so equality is allowed.
    EXPECT_GE(second, first);
    // The bound also checks the unit: a clock returning seconds would give about 1.7e9 and fail.
    EXPECT_GT(first, 1.7e12) << "milliseconds since 1970";
}

// The default pool on SQLite, read by the SQL Server back ends: the case tooth index, the arch
// fits and the process timings (with the finalize timings of jobs 4711 and 4712).
class SqlStoreTest : public AutomationTest
{
protected:
    // The tables are created and filled through a direct SQLite connection, and only then does the
    // default pool switch to the same database file. That switch replaces the XML pool registered
    // by the base SetUp, and the driver name it uses is registered beforehand.
    void SetUp() override
    {
        AutomationTest::SetUp();
        registerMsSqlOnSqlite();
        const std::string database = file("timings.db");
        auto connection = odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + database);
        connection
            ->prepareStatement(
                "CREATE TABLE ccg_co_tooth_index (case_tooth_id INTEGER PRIMARY KEY AUTOINCREMENT, "
                "co_num TEXT, tooth_num INTEGER)")
            ->executeUpdate();
        connection
            ->prepareStatement(
                "CREATE TABLE ozt_arch_parameters (Uf_seq INTEGER, Uf_case_tooth_id INTEGER, "
                "Uf_version TEXT, Uf_operation TEXT, Uf_num_teeth INTEGER, Uf_cost_per_tooth REAL, "
                "Uf_pca_coef TEXT, Uf_teeth_fl_angle REAL, Uf_teeth_height REAL, "
                "Uf_teeth_sharpness REAL, Uf_site TEXT, Uf_operator_type TEXT, RecordDate TEXT)")
            ->executeUpdate();
        createProcessTimingTable(*connection);
        // Jobs are stored right-aligned in ten characters, so 4711 has six leading blanks.
        // Transaction 12 is inserted before 7, so taking the first inserted row would give the
        // wrong employee. Transactions 1 and 2 are lower still but must not match, one for its
        // unpadded job and the other for its operation.
        const struct
        {
            int transaction;
            const char* job;
            const char* operation;
            const char* employee;
            const char* login;
            int closed;
            const char* postDate;
        } rows[] = {
            {12, "      4711", "FINALIZE", "Later Person", "later", 0, "2026-12-01"},
            {7, "      4711", "FINALIZE", "First Person", "first", 0, "2026-11-01"},
            {1, "4711", "FINALIZE", "Unpadded Job", "unpadded", 1, "2026-10-01"},
            {2, "      4711", "DESIGN", "Designer", "designer", 1, "2026-10-02"},
            {20, "      4712", "FINALIZE", "Closer", "closer", 1, "2026-12-02"},
        };
        for (const auto& row : rows)
        {
            // The statement names no columns, so the order of its values has to follow the table
            // made by createProcessTimingTable.
            auto insert = connection->prepareStatement(
                "INSERT INTO ozt_process_timing VALUES (?, ?, ?, ?, ?, 0, 0, ?, ?, 'SE', '12.7.3-1')");
            insert->setInt(1, row.transaction);
            insert->setString(2, row.employee);
            insert->setString(3, row.postDate);
            insert->setString(4, row.job);
            insert->setString(5, row.operation);
            insert->setInt(6, row.closed);
            insert->setString(7, row.login);
            insert->executeUpdate();
        }
        addDefaultPool("DRIVER={MsSqlOnSqlite};Database=" + database);
    }
};

// Job 4711 must yield transaction 7, the lower of its two matching rows. Job 4713 has no row and
// must give empty names and false instead of an error.
TEST_F(SqlStoreTest, EarliestFinalizeTimingOfTheJobInItsPaddedForm)
{
    const struct
    {
        int job;
        std::string employee;
        std::string login;
        bool finalized;
    } cases[] = {
        {4711, "First Person", "first", false}, // the closed rows are another step and the unpadded job
        {4712, "Closer", "closer", true},
        {4713, "", "", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(getFinalizingEmployee(c.job), c.employee) << c.job;
        EXPECT_EQ(getFinalizingLogin(c.job), c.login) << c.job;
        EXPECT_EQ(isFinalized(c.job), c.finalized) << c.job;
    }
}

// Job 4712 has a closed row in the fixture's database, so the empty results can only come from the
// exchanged store.
TEST_F(SqlStoreTest, WithoutTimingStoreNobodyFinalized)
{
    useStoreWithoutBackEnds();
    EXPECT_EQ(getFinalizingEmployee(4712), "");
    EXPECT_EQ(getFinalizingLogin(4712), "");
    EXPECT_FALSE(isFinalized(4712));
}

// The two limits treat equality differently: 6 teeth with a minimum of 6 pass, whereas a cost of
// 0.5 with a maximum of 0.5 is refused. The last case sets the minimum to 0 and stores nothing, so
// only the absent fit can cause its false.
TEST_F(SqlStoreTest, ArchFitNeedsEnoughTeethAndACostStrictlyBelowTheMaximum)
{
    const struct
    {
        bool stored;
        int teeth;
        double cost;
        double maxCost;
        unsigned minTeeth;
        bool usable;
        std::vector<std::string> log;
    } cases[] = {
        {true, 6, 0.4, 0.5, 6, true, {}},
        {true,
         6,
         0.5,
         0.5,
         6,
         false,
         {"ArchFitCheck: arch fitting result is not valid.", "  Number of teeth used for fitting: 6",
          "  Fitting cost per tooth          : 0.5"}},
        {true,
         5,
         0.1,
         0.5,
         6,
         false,
         {"ArchFitCheck: arch fitting result is not valid.", "  Number of teeth used for fitting: 5",
          "  Fitting cost per tooth          : 0.1"}},
        {false, 0, 0.0, 0.5, 0, false, {"ArchFitCheck: arch fitting has not been completed."}},
    };
    // The fits are stored per case number, and a fresh number for each row keeps the last one
    // without a fit.
    int caseNumber = 9400;
    for (const auto& c : cases)
    {
        ++caseNumber;
        if (c.stored)
        {
            std::unique_ptr<ArchParametersDAO> dao(ArchParametersDAOFactory::getDAO(""));
            ASSERT_TRUE(dao);
            ArchParameters fit;
            fit.setNumTeeth(c.teeth);
            fit.setCostPerTooth(c.cost);
            ASSERT_GE(dao->create(caseNumber, 107, fit).getSeq(), 0);
        }
        // Created after the fit is stored and anew for each case, so the exact comparison below
        // sees only the lines of this one check; an accepted fit must log nothing.
        LogCapture log("morvane.automation.archfitcheck");
        EXPECT_EQ(ArchFitCheck(caseNumber, c.maxCost, c.minTeeth), c.usable) << "case " << caseNumber;
        EXPECT_EQ(log.messages(), c.log) << "case " << caseNumber;
    }
}

} // namespace
} // namespace KTV::test
