// "IsTavishProcessingCase" of an opened case: production's hand-over tables on the SQL Server back
// end (on SQLite); any station still processing the case answers true.
#include "data/access/ConnectionManager.h"
#include "data/orders/OrderNumberText.h"
#include "data/tests/support/DialectDriver.h"
#include "editor/caseeditor/tests/OpenedProductCase.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Fixture that puts production rows and the editor's read on one SQLite file. SetUp creates the
// four tables empty through m_tables, the test inserts rows with run(), and processing() points
// the design default pool at the same file under a "Microsoft SQL Server" product name before it
// asks the open case for the property. The two sides share nothing but production.db.
class TavishProcessing : public KTV::test::OpenedProductCaseTest
{
protected:
    void SetUp() override
    {
        OpenedProductCaseTest::SetUp();
        m_tables = odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + file("production.db"));
        run("CREATE TABLE ozt_tavish_export (uf_case_number INTEGER, uf_end_time TEXT)");
        run("CREATE TABLE ozt_tavish_grellan (uf_case_number INTEGER, uf_end_time TEXT)");
        run("CREATE TABLE ozt_export_values (uf_export_values_id INTEGER, uf_case_tooth_id INTEGER)");
        run("CREATE TABLE ccg_co_tooth_index (case_tooth_id INTEGER, co_num TEXT, tooth_num INTEGER)");
    }

    void run(const std::string& sql) { m_tables->prepareStatement(sql)->executeUpdate(); }

    // The case is open from its files; production's tables answer from the design default pool.
    bool processing()
    {
        // The URL is added under the manager's own default pool name, since that is the pool the
        // property is answered from. Every getInstance here has its releaseInstance before the
        // property is read.
        KTV::DesignConnectionManager* manager = KTV::DesignConnectionManager::getInstance();
        manager->addPools(manager->getDefaultPoolName() +
                          ".url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + file("production.db") +
                          "\n");
        KTV::DesignConnectionManager::releaseInstance();
        // The property arrives as boost::any. The cast throws when it holds something other than a
        // bool, so a missing or mistyped answer fails the test instead of passing as false.
        return boost::any_cast<bool>(read("IsTavishProcessingCase"));
    }

    KTV::test::DialectDriver m_driver;
    std::unique_ptr<odbc::Connection> m_tables;
};

} // namespace

TEST_F(TavishProcessing, AnyStationStillProcessingTheCaseAnswersTrue)
{
    // The tables key the case differently: ccg_co_tooth_index holds this text form in co_num,
    // while ozt_tavish_grellan holds the plain number.
    const std::string coNum = KTV::toCoNum(kCase);
    const std::string other = std::to_string(kCase + 1);
    struct Case
    {
        const char* what;
        std::vector<std::string> rows;
        bool processing;
    };
    // A NULL uf_end_time means the station is still at work, a date means it has finished. In the
    // last case uf_case_number of ozt_tavish_export holds 77, an export values id and not the
    // case: 77 leads to tooth id 9001, and 9001 to co_num.
    const std::vector<Case> cases = {
        {"no rows", {}, false},
        {"Grellan finished",
         {"INSERT INTO ozt_tavish_grellan VALUES (" + std::to_string(kCase) + ", '2026-12-01')"},
         false},
        {"another case open", {"INSERT INTO ozt_tavish_grellan VALUES (" + other + ", NULL)"}, false},
        {"Grellan open",
         {"INSERT INTO ozt_tavish_grellan VALUES (" + std::to_string(kCase) + ", NULL)"},
         true},
        {"export open, Grellan finished",
         {"INSERT INTO ccg_co_tooth_index VALUES (9001, '" + coNum + "', 8)",
          "INSERT INTO ozt_export_values VALUES (77, 9001)",
          "INSERT INTO ozt_tavish_export VALUES (77, NULL)",
          "INSERT INTO ozt_tavish_grellan VALUES (" + std::to_string(kCase) + ", '2026-12-01')"},
         true},
    };
    // The case is opened once, ahead of the loop, so each answer has to follow rows that change
    // while the case stays open.
    open();
    for (const Case& c : cases)
    {
        // All four tables are emptied for each case. A NULL row left from "Grellan open" would
        // otherwise make the export case true without its own joins being needed.
        for (const char* table :
             {"ozt_tavish_export", "ozt_tavish_grellan", "ozt_export_values", "ccg_co_tooth_index"})
            run(std::string("DELETE FROM ") + table);
        for (const std::string& row : c.rows)
            run(row);
        EXPECT_EQ(processing(), c.processing) << c.what;
    }
}
