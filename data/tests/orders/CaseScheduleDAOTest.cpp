// Case schedule of a job through SQL Server and DB2 (both on SQLite) and the file pools.
#include "data/access/DAOSysException.h"
#include "data/orders/CaseScheduleDAOFactory.h"
#include "data/orders/CaseScheduleDAOs.h"
#include "data/orders/OrderNumberText.h"
#include "services/Environment.h"
#include "services/Session.h"

#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/LogCapture.h"
#include "data/tests/support/OrderFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using KTV::CaseSchedule;
using KTV::CaseScheduleDAO;

namespace
{
std::unique_ptr<CaseScheduleDAO> scheduleDao(const std::string& pool)
{
    return std::unique_ptr<CaseScheduleDAO>(KTV::CaseScheduleDAOFactory::getDAO(pool));
}

// Business pools "erp" (SQL Server) and "m3" (DB2) on SQLite files, and the
// hold accounts in the defaults file.
class CaseScheduleDAOTest : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        std::filesystem::create_directories(file("public"));
        KTV::test::TempFolder::write(file("public/defaults.txt"),
                                     "*CaseScheduleDAO*HoldAccount: hold-user\n"
                                     "*CaseScheduleDAO*ReleaseAccount: release-user\n");
        KTV::setEnv("QUORVANE_PUBLIC", file("public"));
        KTV::Session::reset();

        const std::string erp = "DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + file("erp.db");
        const std::string m3 = "DRIVER={Dialect};PRODUCT=DB2/NT;FILE=" + file("m3.db");
        m_erp = odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + file("erp.db"));
        m_m3 = odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + file("m3.db"));
        run(*m_erp, "CREATE TABLE jobroute (job TEXT, suffix INTEGER, oper_num INTEGER, wc TEXT)");
        run(*m_erp, "CREATE TABLE CCGRouting (job TEXT, suffix INTEGER, opernum INTEGER, Uf_EndDate TEXT, "
                    "Uf_OpComplete INTEGER, Uf_HoldOp INTEGER, CreatedBy TEXT)");
        run(*m_m3, "CREATE TABLE mwoope (vocono INTEGER, vofaci TEXT, voplgr TEXT, voprno TEXT, vomfno TEXT, "
                   "vostdt TEXT)");
        run(*m_m3, "CREATE TABLE mwohed (vhcono INTEGER, vhfaci TEXT, vhprno TEXT, vhmfno TEXT, "
                   "vhrorc INTEGER, "
                   "vhrorn TEXT)");
        KTV::BusinessConnectionManager::getInstance()->addPools("erp.url=" + erp + "\nm3.url=" + m3 + "\n");
        KTV::BusinessConnectionManager::releaseInstance();
    }
    void TearDown() override
    {
        KTV::setEnv("QUORVANE_PUBLIC", "");
        KTV::Session::reset();
        OrderFolderTest::TearDown();
    }

    static void run(odbc::Connection& connection, const std::string& sql)
    {
        connection.prepareStatement(sql)->executeUpdate();
    }

    // A manufacturing order of the job with its operations' start dates.
    void addMachining(const std::string& reference, const std::string& order,
                      const std::vector<std::string>& dates, const std::string& facility = "SE",
                      const std::string& group = "39210")
    {
        run(*m_m3, "INSERT INTO mwohed VALUES (1, '" + facility + "', 'P', '" + order + "', 3, '" +
                       reference + "')");
        for (const std::string& date : dates)
            run(*m_m3, "INSERT INTO mwoope VALUES (1, '" + facility + "', '" + group + "', 'P', '" + order +
                           "', '" + date + "')");
    }

    KTV::test::DialectDriver m_driver;
    std::unique_ptr<odbc::Connection> m_erp;
    std::unique_ptr<odbc::Connection> m_m3;
};
} // namespace

TEST_F(CaseScheduleDAOTest, FactoryGivesTheClassOfEachPool)
{
    EXPECT_NE(dynamic_cast<KTV::MsSqlCaseScheduleDAO*>(scheduleDao("erp").get()), nullptr);
    EXPECT_NE(dynamic_cast<KTV::Db2CaseScheduleDAO*>(scheduleDao("m3").get()), nullptr);
    auto plain = scheduleDao("plain");
    EXPECT_NE(dynamic_cast<KTV::XmlCaseScheduleDAO*>(plain.get()), nullptr);
    EXPECT_EQ(dynamic_cast<KTV::QmfCaseScheduleDAO*>(plain.get()), nullptr);
    EXPECT_NE(dynamic_cast<KTV::QmfCaseScheduleDAO*>(scheduleDao("ciphered").get()), nullptr);
}

TEST_F(CaseScheduleDAOTest, ServerReadsTheRoutingRowOfTheMatchingOperation)
{
    run(*m_erp, "INSERT INTO jobroute VALUES ('0000012345', 0, 10, 'MOD-01')");
    run(*m_erp, "INSERT INTO jobroute VALUES ('0000012345', 1, 30, 'MAC-02')");
    run(*m_erp, "INSERT INTO CCGRouting VALUES ('0000012345', 0, 10, '2026-12-01 00:00:00', 1, 0, 'a')");
    run(*m_erp, "INSERT INTO CCGRouting VALUES ('0000012345', 1, 30, '2026-12-09 12:00:00', 0, 1, 'b')");

    struct Row
    {
        const char* pattern;
        int job;
        const char* workCentre;
        const char* endDate;
        bool complete;
        bool onHold;
        const char* createdBy;
    };
    const Row rows[] = {{"MAC-%", 12345, "MAC-02", "2026-12-09 12:00:00", false, true, "b"},
                        {"MOD-%", 12345, "MOD-01", "2026-12-01 00:00:00", true, false, "a"},
                        {"XYZ-%", -1, "", "", false, false, ""}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.pattern);
        const CaseSchedule s = scheduleDao("erp")->read(row.pattern, "0000012345");
        EXPECT_EQ(s.job, row.job);
        EXPECT_EQ(s.workCentre, row.workCentre);
        EXPECT_EQ(s.endDate, row.endDate);
        EXPECT_EQ(s.operationComplete, row.complete);
        EXPECT_EQ(s.onHold, row.onHold);
        EXPECT_EQ(s.createdBy, row.createdBy);
        EXPECT_EQ(s.deliveryDate, "");
    }
}

TEST_F(CaseScheduleDAOTest, ServerHoldIsWrittenWithTheConfiguredAccountAndReadBack)
{
    run(*m_erp, "INSERT INTO jobroute VALUES ('77', 2, 40, 'MAC-01')");
    run(*m_erp, "INSERT INTO CCGRouting VALUES ('77', 2, 40, 'd', 0, 0, 'nobody')");
    auto schedule = scheduleDao("erp");
    CaseSchedule held = schedule->update("MAC-%", "77", true);
    EXPECT_TRUE(held.onHold);
    EXPECT_EQ(held.createdBy, "hold-user");
    EXPECT_EQ(held.job, 77);
    CaseSchedule released = schedule->update("MAC-%", "77", false);
    EXPECT_FALSE(released.onHold);
    EXPECT_EQ(released.createdBy, "release-user");
}

TEST_F(CaseScheduleDAOTest, ServerHoldWithoutConfiguredAccountChangesNothing)
{
    KTV::test::TempFolder::write(file("public/defaults.txt"), "");
    KTV::Session::reset();
    run(*m_erp, "INSERT INTO jobroute VALUES ('77', 2, 40, 'MAC-01')");
    run(*m_erp, "INSERT INTO CCGRouting VALUES ('77', 2, 40, 'd', 0, 0, 'nobody')");
    EXPECT_THROW(scheduleDao("erp")->update("MAC-%", "77", true), KTV::CaseScheduleDAOSysException);
    EXPECT_FALSE(scheduleDao("erp")->read("MAC-%", "77").onHold);
}

TEST_F(CaseScheduleDAOTest, ServerErrorsCarryTheReason)
{
    run(*m_erp, "DROP TABLE CCGRouting");
    try
    {
        scheduleDao("erp")->read("MAC-%", "77");
        FAIL() << "no error";
    }
    catch (const KTV::CaseScheduleDAOSysException& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("SQLException: ", 0), 0u) << e.what();
    }
}

TEST_F(CaseScheduleDAOTest, Db2GivesTheEarliestMachiningDateOfTheJobAtTheSite)
{
    struct Row
    {
        std::vector<std::string> dates;
        const char* endDate;
    };
    const Row rows[] = {{{"20261203", "20261201", "20261215"}, "2026-12-01 00:00:00"},
                        {{"2026-12-02"}, "2026-12-02"},
                        {{"202612"}, "202612"}};
    int job = 12345;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(job);
        addMachining(KTV::toOrderReference(job), "MO" + std::to_string(job), row.dates);
        // Another site's and another planning group's operations do not count.
        addMachining(KTV::toOrderReference(job), "MX" + std::to_string(job), {"20000101"}, "US");
        addMachining(KTV::toOrderReference(job), "MY" + std::to_string(job), {"20000101"}, "SE", "11111");
        for (const char* pattern : {"MAC-%", "MOD-%"})
        {
            const CaseSchedule s = scheduleDao("m3")->read(pattern, "   " + std::to_string(job));
            EXPECT_EQ(s.job, job);
            EXPECT_EQ(s.endDate, row.endDate);
            EXPECT_EQ(s.workCentre, "");
            EXPECT_FALSE(s.onHold);
        }
        ++job;
    }
    EXPECT_EQ(scheduleDao("m3")->update("MAC-%", "12345", true).job, -1);
}

TEST_F(CaseScheduleDAOTest, FilePoolsAnswerTheDefaultSchedule)
{
    for (const char* pool : {"plain", "ciphered"})
    {
        auto schedule = scheduleDao(pool);
        EXPECT_EQ(schedule->read("MAC-%", "12345").job, -1) << pool;
        EXPECT_EQ(schedule->update("MAC-%", "12345", true).job, -1) << pool;
        EXPECT_EQ(dynamic_cast<KTV::XmlCaseMixin*>(schedule.get())->getDirectory(), folder());
    }
}

TEST(CaseScheduleDAO, MachineDatesOfEightCharactersBecomeDayTimes)
{
    EXPECT_EQ(KTV::detail::machineDateText("20260131"), "2026-01-31 00:00:00");
    EXPECT_EQ(KTV::detail::machineDateText("2026013"), "2026013");
    EXPECT_EQ(KTV::detail::machineDateText(""), "");
}
