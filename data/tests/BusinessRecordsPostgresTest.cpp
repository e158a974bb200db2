// The SQL Server and DB2 statements of the settings, preference, schedule and hand-over objects on
// the PostgreSQL server of the test command.
#include "data/access/DAOSysException.h"
#include "data/orders/CaseScheduleDAOFactory.h"
#include "data/orders/IsoToothNumbers.h"
#include "data/orders/OrderNumberText.h"
#include "data/production/TavishDAOs.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/settings/SettingDAOFactory.h"
#include "services/Environment.h"
#include "services/Session.h"

#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/OrderFixtures.h"
#include "data/tests/support/Postgres.h"

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

using KTV::test::DialectDriver;

namespace
{
// The M3 tables in a library of this process (M3_LIBRARY), the SQL Server tables in a schema of
// its own; pools "pgerp" (SQL Server), "pgm3" (DB2) in both managers.
class BusinessRecordsPostgresTest : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        KTV_REQUIRE_POSTGRES();
        OrderFolderTest::SetUp();
        const std::string pid = std::to_string(::getpid());
        m_library = "KP" + pid.substr(pid.size() > 8 ? pid.size() - 8 : 0);
        m_server = "ktvprefs" + pid;
        DialectDriver::runOnPostgres({"DROP SCHEMA IF EXISTS " + m_library + " CASCADE",
                                      "DROP SCHEMA IF EXISTS " + m_server + " CASCADE",
                                      "CREATE SCHEMA " + m_library, "CREATE SCHEMA " + m_server});
        m_created = true;
        const std::string l = m_library + ".";
        DialectDriver::runOnPostgres(
            {"CREATE TABLE " + l +
                 "MOATTR (ahridn VARCHAR(10), ahanuf NUMERIC(15,6), ahatnr INTEGER, ahatid CHAR(15), ahorca "
                 "CHAR(3), "
                 "ahcono INTEGER, ahaalf CHAR(15))",
             "CREATE TABLE " + l + "MATRMA (aaatid CHAR(15), aaatvc INTEGER, aaatgr CHAR(5), aacono INTEGER)",
             "CREATE TABLE " + l +
                 "mwoope (vocono INTEGER, vofaci CHAR(3), voplgr CHAR(10), voprno CHAR(15), vomfno CHAR(10), "
                 "vostdt "
                 "NUMERIC(8,0))",
             "CREATE TABLE " + l +
                 "mwohed (vhcono INTEGER, vhfaci CHAR(3), vhprno CHAR(15), vhmfno CHAR(10), vhrorc INTEGER, "
                 "vhrorn "
                 "VARCHAR(10))"});
        DialectDriver::runOnPostgres(
            {"SET search_path TO " + m_server,
             "CREATE TABLE ozt_settings (Uf_setting_id SERIAL PRIMARY KEY, Uf_type VARCHAR(64), Uf_name "
             "VARCHAR(128), "
             "Uf_value VARCHAR(1024))",
             "CREATE TABLE jobroute (job VARCHAR(20), suffix INTEGER, oper_num INTEGER, wc VARCHAR(6))",
             "CREATE TABLE CCGRouting (job VARCHAR(20), suffix INTEGER, opernum INTEGER, Uf_EndDate "
             "TIMESTAMP, "
             "Uf_OpComplete INTEGER, Uf_HoldOp INTEGER, CreatedBy VARCHAR(128))",
             "CREATE TABLE ozt_tavish_export (uf_case_number INTEGER, uf_end_time TIMESTAMP)",
             "CREATE TABLE ozt_tavish_grellan (uf_case_number INTEGER, uf_end_time TIMESTAMP)",
             "CREATE TABLE ozt_export_values (uf_export_values_id INTEGER, uf_case_tooth_id INTEGER)",
             "CREATE TABLE ccg_co_tooth_index (case_tooth_id INTEGER, co_num CHAR(10))"});
        KTV::setEnv("M3_LIBRARY", m_library);
        const std::string pools =
            "pgerp.url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;SCHEMA=" + m_server +
            "\npgm3.url=DRIVER={Dialect};PRODUCT=DB2/NT;SCHEMA=" + m_library + "\n";
        KTV::BusinessConnectionManager::getInstance()->addPools(pools);
        KTV::DesignConnectionManager::getInstance()->addPools(pools);
        KTV::BusinessConnectionManager::releaseInstance();
        KTV::DesignConnectionManager::releaseInstance();
    }
    void TearDown() override
    {
        if (m_created)
            DialectDriver::runOnPostgres(
                {"DROP SCHEMA " + m_library + " CASCADE", "DROP SCHEMA " + m_server + " CASCADE"});
        KTV::setEnv("M3_LIBRARY", "");
        OrderFolderTest::TearDown();
    }

    void runOnServer(const std::vector<std::string>& statements)
    {
        std::vector<std::string> all = {"SET search_path TO " + m_server};
        all.insert(all.end(), statements.begin(), statements.end());
        DialectDriver::runOnPostgres(all);
    }

    DialectDriver m_driver;
    std::string m_library, m_server;
    bool m_created = false;
};
} // namespace

TEST_F(BusinessRecordsPostgresTest, SettingsRoundTripOnTheServer)
{
    std::unique_ptr<KTV::SettingDAO> settings(KTV::SettingDAOFactory::getDAO("pgerp"));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->create("Constants", "Zirconia.MinimumWallThickness", "0.5"));
    EXPECT_FALSE(settings->create("Constants", "Zirconia.MinimumWallThickness", "0.6"));
    EXPECT_TRUE(settings->update("Constants", "Zirconia.MinimumWallThickness", "0.7"));
    EXPECT_EQ(settings->read("Constants", "Zirconia.MinimumWallThickness"), "0.7");
    std::vector<KTV::Setting> all;
    settings->read(all);
    EXPECT_EQ(all, (std::vector<KTV::Setting>{{"Constants", "Zirconia.MinimumWallThickness", "0.7"}}));
}

TEST_F(BusinessRecordsPostgresTest, PreferenceAttributesAreReadFromTheLibrary)
{
    const std::string l = m_library + ".";
    const int iso = KTV::toothToIso(11);
    DialectDriver::runOnPostgres({"INSERT INTO " + l + "MOATTR VALUES ('0000004711', " + std::to_string(iso) +
                                      ", 7, 'IMPLL', '311', 1, '')",
                                  "INSERT INTO " + l + "MOATTR VALUES ('x', 0.25, 7, 'SGDIS', '311', 1, '')",
                                  "INSERT INTO " + l + "MOATTR VALUES ('x', 3, 7, 'MRGHO', '311', 1, '')",
                                  "INSERT INTO " + l + "MOATTR VALUES ('x', 0, 7, 'CHMFR', '311', 1, '1')",
                                  "INSERT INTO " + l + "MATRMA VALUES ('SGDIS', 2, 'PREFS', 1)",
                                  "INSERT INTO " + l + "MATRMA VALUES ('MRGHO', 2, 'PREFS', 1)",
                                  "INSERT INTO " + l + "MATRMA VALUES ('CHMFR', 1, 'PREFS', 1)"});
    std::unique_ptr<KTV::PreferenceDAO> preferences(KTV::PreferenceDAOFactory::getDAO("pgm3"));
    ASSERT_NE(preferences, nullptr);
    const KTV::Preference p = preferences->read(4711, 11);
    EXPECT_EQ(p.getPrefKey(), "0000004711");
    EXPECT_DOUBLE_EQ(p.getDistalDepth(), 0.25);
    EXPECT_EQ(p.getMarginHeightOption(), 3);
    EXPECT_TRUE(p.getBlendedCore()) << "CHAR(15) keeps the blanks after the 1";
}

TEST_F(BusinessRecordsPostgresTest, SchedulesOfBothServers)
{
    runOnServer({"INSERT INTO jobroute VALUES ('0000012345', 1, 30, 'MAC-02')",
                 "INSERT INTO CCGRouting VALUES ('0000012345', 1, 30, '2026-12-09 12:00:00', 0, 0, 'b')"});
    KTV::test::TempFolder::write(file("defaults.txt"), "*CaseScheduleDAO*HoldAccount: hold-user\n");
    KTV::setEnv("QUORVANE_PUBLIC", folder());
    KTV::Session::reset();
    std::unique_ptr<KTV::CaseScheduleDAO> erp(KTV::CaseScheduleDAOFactory::getDAO("pgerp"));
    ASSERT_NE(erp, nullptr);
    const KTV::CaseSchedule held = erp->update("MAC-%", "0000012345", true);
    KTV::setEnv("QUORVANE_PUBLIC", "");
    EXPECT_EQ(held.job, 12345);
    EXPECT_TRUE(held.onHold);
    EXPECT_EQ(held.createdBy, "hold-user");
    EXPECT_EQ(held.endDate.rfind("2026-12-09 12:00:00", 0), 0u) << held.endDate;

    const std::string l = m_library + ".";
    DialectDriver::runOnPostgres(
        {"INSERT INTO " + l + "mwohed VALUES (1, 'SE', 'P', 'MO1', 3, '0000012345')",
         "INSERT INTO " + l + "mwoope VALUES (1, 'SE', '39210', 'P', 'MO1', 20261203)",
         "INSERT INTO " + l + "mwoope VALUES (1, 'SE', '39210', 'P', 'MO1', 20261201)"});
    std::unique_ptr<KTV::CaseScheduleDAO> m3(KTV::CaseScheduleDAOFactory::getDAO("pgm3"));
    ASSERT_NE(m3, nullptr);
    const KTV::CaseSchedule machining = m3->read("MAC-%", "12345");
    EXPECT_EQ(machining.job, 12345);
    EXPECT_EQ(machining.endDate, "2026-12-01 00:00:00");
}

TEST_F(BusinessRecordsPostgresTest, HandOverTablesOnTheServer)
{
    runOnServer({"INSERT INTO ccg_co_tooth_index VALUES (5001, '" + KTV::toCoNum(4711) + "')",
                 "INSERT INTO ozt_export_values VALUES (900, 5001)",
                 "INSERT INTO ozt_tavish_export VALUES (900, NULL)",
                 "INSERT INTO ozt_tavish_grellan VALUES (4711, '2026-12-01 10:00:00')"});
    std::unique_ptr<KTV::TavishDAO> checks(KTV::TavishDAOFactory::getDAO("pgerp"));
    ASSERT_NE(checks, nullptr);
    const auto entries = checks->read(4711);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries.at("ozt_tavish_export").inProcess);
    EXPECT_FALSE(entries.at("ozt_tavish_grellan").inProcess);
}
