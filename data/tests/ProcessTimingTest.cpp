/*
 * Checks the timing of production steps: names for step ids, timings kept in files, the clock that
 * writes them and the approval check that reads them. A clock turns a job number into a padded
 * text and a step id into an operation, then writes through the default pool, and the occlusal
 * evaluation helper later judges the timings of the same job. With file pools each job has one
 * file holding one timing, so a new write replaces the old one. Evaluation records, by contrast,
 * are accepted but not stored by the mock and file pools.
 */
#include "data/production/OccEvalDAOs.h"
#include "data/production/OccEvalHelper.h"
#include "data/production/ProcessTimingDAOs.h"
#include "data/production/UserClock.h"
#include "services/Config.h"
#include "services/DataPaths.h"

#include "data/tests/support/CatalogueFixtures.h"
#include "data/tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

using namespace KTV;

namespace
{

TEST(UserClock, StepNamesCoverTheProductionSteps)
{
    // The posting ids form four blocks of 32 that start at 37, 69, 101 and 133. An id is 36 plus
    // the number in its name plus 32 for each earlier block: "POSTING_32_heal_abut" is 36 + 32 +
    // 96 = 164. Ids outside the known steps, such as 4 or 165, give an empty name.
    const struct
    {
        int id;
        const char* name;
    } cases[] = {{1, "SCANNING"},
                 {3, "FLODETECT"},
                 {4, ""},
                 {0, ""},
                 {-1, ""},
                 {165, ""},
                 {8, "OCCEVAL"},
                 {13, "OCCEVALUI"},
                 {17, "SIMPLESIH"},
                 {36, "CFUPLOADER"},
                 {37, "POSTING_1_abutment"},
                 {68, "POSTING_32_abutment"},
                 {69, "POSTING_1_crown"},
                 {101, "POSTING_1_temp"},
                 {133, "POSTING_1_heal_abut"},
                 {164, "POSTING_32_heal_abut"}};
    for (const auto& c : cases)
        EXPECT_EQ(UserClock::getStepName(c.id), c.name) << c.id;
}

class ProcessTimingTest : public test::CatalogueFolderTest
{
protected:
    void SetUp() override
    {
        test::CatalogueFolderTest::SetUp();
        // A failed assertion in SetUp keeps the test body from running, so no test goes on without
        // this setting.
        ASSERT_EQ(Config::overrideItem("Workflow", "System", "NULL"), 0);
    }

    // Start, end, login, site and the closed flag stay at their defaults. The first test relies on
    // this, since create() fills in the current time when the start is below 1.
    static ProcessTiming timing(const std::string& job, const std::string& operation, int transaction)
    {
        ProcessTiming t;
        t.job = job;
        t.operation = operation;
        t.transaction = transaction;
        t.employee = "Ann Example";
        t.postDate = "2026-12-17 10:00:00";
        return t;
    }
};

TEST_F(ProcessTimingTest, FileTimingsOpenAndCloseInPlainAndEncipheredFiles)
{
    for (const char* pool : {"plain", "ciphered"})
    {
        SCOPED_TRACE(pool);
        std::unique_ptr<ProcessTimingDAO> dao(ProcessTimingDAOFactory::getDAO(pool));
        ASSERT_NE(dao, nullptr);
        // Taken before create(), so the start it fills in cannot be earlier than this.
        const long before = long(std::time(nullptr));
        ProcessTiming opened = dao->create(timing("     12345", "DESIGN", 7));
        EXPECT_GE(opened.start, before) << "a start below 1 becomes the current time";
        // The record returned by create() is passed on to close() because it carries the start
        // time; the end is filled in on closing.
        opened.closed = true;
        EXPECT_TRUE(dao->close(opened));
        const std::vector<ProcessTiming> read = dao->readByJob("     12345");
        ASSERT_EQ(read.size(), 1u) << "each write replaces the job's timing";
        EXPECT_TRUE(read[0].closed);
        EXPECT_GE(read[0].end, read[0].start);
        EXPECT_EQ(read[0].employee, "Ann Example");
        EXPECT_EQ(read[0].transaction, 7);
        // Both fields are filled with the current user and computer on reading, so they do not
        // tell who wrote the timing.
        EXPECT_EQ(read[0].login, getUserName()) << "login and site are not stored";
        EXPECT_EQ(read[0].site, getComputerName());
        EXPECT_EQ(dao->readByJobOperation("12345", "DESIGN").size(), 1u) << "the same file, trimmed job";
        EXPECT_TRUE(dao->readByJobOperation("12345", "EXPORTING").empty());
        EXPECT_EQ(dao->readPostDates("     12345"), (std::vector<std::string>{"2026-12-17 10:00:00"}));
        EXPECT_TRUE(dao->readByLoginDay("someone", 2026, 12, 17, "DESIGN").empty());
    }
    // The blanks around the job are not part of the file name, and each pool has its own ending,
    // so the two passes did not share a file.
    EXPECT_FALSE(test::TempFolder::read(file("pt12345.xml")).empty());
    EXPECT_FALSE(test::TempFolder::read(file("pt12345.qmf")).empty());
}

TEST_F(ProcessTimingTest, JobTextsThatLeaveTheFolderAreRefused)
{
    std::unique_ptr<ProcessTimingDAO> dao(ProcessTimingDAOFactory::getDAO("plain"));
    // The job text becomes part of a file name. Either kind of slash and the bare ".." are
    // refused, also with blanks around them, and reading refuses them just as writing does.
    for (const char* job : {"../12345", "..\\12345", "a/b", "a\\b", "..", " ../x "})
    {
        SCOPED_TRACE(job);
        try
        {
            dao->create(timing(job, "DESIGN", 1));
            FAIL() << "accepted";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find("Xml Exception: The job text"), std::string::npos)
                << e.what();
        }
        EXPECT_THROW(dao->readByJob(job), std::runtime_error);
    }
    EXPECT_FALSE(std::filesystem::exists(m_folder.path().parent_path() / "pt12345.xml"));
    EXPECT_NO_THROW(dao->create(timing("A-12.3", "DESIGN", 1))) << "dots and dashes alone are fine";
}

TEST_F(ProcessTimingTest, ClockWritesTheStepOfItsJobThroughTheDefaultPool)
{
    useFolderAsDefaultPool(false);
    // Step 13 supplies the operation, so the given text is ignored; with step 0, as further below,
    // the text itself is used. The job is padded on the left to ten characters, and a ten-digit
    // number gets no blanks.
    UserClock clock(12345, 13, "ignored");
    EXPECT_EQ(clock.getJob(), "     12345");
    EXPECT_EQ(clock.getTiming().operation, "OCCEVALUI");
    EXPECT_EQ(clock.start(), 0) << "the file form assigns no transaction number";
    // The argument decides whether the timing is closed: after false it is stored but still open,
    // and the call succeeds all the same.
    EXPECT_TRUE(clock.stop(false));
    std::unique_ptr<ProcessTimingDAO> dao(ProcessTimingDAOFactory::getDAO(""));
    const std::vector<ProcessTiming> read = dao->readByJob("     12345");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].operation, "OCCEVALUI");
    EXPECT_FALSE(read[0].closed);

    UserClock free(1234567890, 0, "Custom step");
    EXPECT_EQ(free.getJob(), "1234567890");
    EXPECT_EQ(free.getTiming().operation, "Custom step");
}

TEST_F(ProcessTimingTest, ClockWithoutDefaultPoolWritesNothing)
{
    DesignConnectionManager* manager = DesignConnectionManager::getInstance();
    // With this driver the default pool gives the clock nothing to write to. start() then returns
    // 0 and stop() still returns true, so neither value proves that a timing was stored.
    manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={mock}\n");
    DesignConnectionManager::releaseInstance();
    UserClock clock(5, 1, "");
    EXPECT_EQ(clock.start(), 0);
    EXPECT_TRUE(clock.stop(true));
}

TEST_F(ProcessTimingTest, ApprovalNeedsAnEvaluationStepAfterTheLatestScan)
{
    useFolderAsDefaultPool(true);
    // The file form keeps one timing per job, so the history is the single newest timing.
    const struct
    {
        const char* operation;
        bool approved;
        const char* message;
    } cases[] = {{"OCCEVALUI", true, "Approved adjustment exists for occlusal evaluation."},
                 {"OCCEVAL", true, "Approved adjustment exists for occlusal evaluation."},
                 {"SCANNING", false, "No approved adjustment exists for occlusal evaluation."},
                 {"DESIGN", false, ""}};
    int order = 500;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.operation);
        // A new job number for each case, from 501 on, gives each its own file, so no timing of an
        // earlier case is read.
        ++order;
        OccEvalHelper helper;
        helper.load(order);
        test::LogCapture log;
        // The same helper is asked before and after the clock writes, without a second load(), so
        // the answer has to come from the timings as they are at the time of the call.
        EXPECT_FALSE(helper.hasApprovedAdjustment()) << "no timings yet";
        UserClock clock(order, 0, c.operation);
        clock.start();
        EXPECT_EQ(helper.hasApprovedAdjustment(), c.approved);
        if (*c.message)
        {
            EXPECT_TRUE(log.contains(c.message, "INFO"));
        }
    }
}

TEST_F(ProcessTimingTest, EvaluationsOnFilePoolsAndMockStoreNothing)
{
    for (const char* pool : {"mock", "plain", "ciphered"})
    {
        SCOPED_TRACE(pool);
        std::unique_ptr<OccEvalDAO> dao(OccEvalDAOFactory::getDAO(pool));
        ASSERT_NE(dao, nullptr);
        OccEvalRecord record;
        record.status = "Auto-Corrected";
        EXPECT_TRUE(dao->create(record));
        OccEvalRecord read;
        // A mark in the record shows that read() leaves the caller's data alone when nothing is
        // stored; create() returned true even so.
        read.comments = "kept";
        dao->read(7, read);
        EXPECT_EQ(read.comments, "kept");
        std::vector<OccEvalRecord> all;
        dao->readAll(7, all);
        EXPECT_TRUE(all.empty());
    }
    EXPECT_EQ(OccEvalDAOFactory::getDAO("Mock"), nullptr);
    // The helper has had no load() here, and both queries report false instead of failing.
    OccEvalHelper helper;
    OccEvalRecord record;
    EXPECT_FALSE(helper.getLatest(record));
    EXPECT_FALSE(helper.getAutoCorrected(record));
}

} // namespace
