// The inspection report back ends: SQL Server on SQLite and on the PostgreSQL server through the
// dialect driver, the plain and enciphered case files, the mock, and the factory that chooses them.
#include "data/access/ConnectionManager.h"
#include "data/access/ConnectionPool.h"
#include "data/access/Connection_SafePtr.h"
#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/design/MarginParametersDAOFactory.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/inspection/InspectionReport.h"
#include "data/inspection/InspectionResult.h"
#include "data/options/CaseItem.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/TqdCoOption.h"
#include "data/production/InspectionReportDAOFactory.h"
#include "data/production/InspectionReportDAOs.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/ExportValue.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "odbc/DriverManager.h"

#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/LogCapture.h"
#include "data/tests/support/OrderFixtures.h"
#include "data/tests/support/ScriptedDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <unistd.h>

namespace
{
using namespace KTV;
using KTV::test::DialectDriver;

// Design records and the back ends take the case by this number, case items by the text below,
// which is the same number padded with spaces to ten characters.
constexpr int kCase = 12345;
const char* const kCaseText = "     12345";

// Keys of a tooth's stored design, as the back ends read them.
struct Keys
{
    // storeDesign fills these by position and they are all int, so reordering the fields would mix
    // ids and sequences without a compile error.
    int abutmentId, abutmentSeq, marginId, marginSeq, transformSeq;
};

// A case of teeth 8 to 11 with stored parameter records in the default design pool (the case files of the
// folder); pools "plain", "ciphered" (case files), "sqlite" (SQL Server on SQLite) and, when the server runs,
// "pg" (SQL Server on PostgreSQL); the business pools of the same names read the case items from the folder.
class InspectionStorageTest : public KTV::test::OrderFolderTest
{
protected:
    // The base class comes first because it provides the folder. Tables and pools have to be in
    // place before the options and designs at the end are stored through them.
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        const std::string xml = "DRIVER={XML File};PATH=" + folder();
        DesignConnectionManager* design = DesignConnectionManager::getInstance();
        // Points the default design pool at the case folder. storeDesign writes there, and the
        // same records supply the keys that the inspection back ends match against.
        design->addPools(design->getDefaultPoolName() + ".url=" + xml + "\n");
        DialectDriver::run(file("report.sqlite"), schema("INTEGER PRIMARY KEY AUTOINCREMENT", "REAL"));
        // "scripted" reports the SQL Server product but runs no statement, which serves the driver
        // error test. "other" reports a product without an inspection back end, for the factory
        // test.
        design->addPools(
            "sqlite.url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + file("report.sqlite") +
            "\nscripted.url=DRIVER={Scripted};PRODUCT=Microsoft SQL Server\n"
            "other.url=DRIVER={SQLite3};Database=" +
            file("other.sqlite") + ";\n");
        DesignConnectionManager::releaseInstance();
        // "pg" is registered here even when no server runs; its design pool is added separately by
        // usePostgres.
        BusinessConnectionManager::getInstance()->addPools("sqlite.url=" + xml + "\npg.url=" + xml +
                                                           "\nscripted.url=" + xml + "\n");
        BusinessConnectionManager::releaseInstance();

        // These case items are what makes the four teeth part of the case. A read therefore lists
        // teeth 10 and 11 although no test writes an inspection for them.
        for (int tooth : {8, 9, 10, 11})
            option(tooth, "IMPLANT", "57");
        for (int tooth : {8, 9, 10, 11})
            m_keys[tooth] = storeDesign(tooth);
    }

    // Google Test runs this after a skipped or failed SetUp too. The schema name is set before the
    // schema is created, so a half-finished set-up is dropped as well.
    void TearDown() override
    {
        if (m_pgSchema.size())
            DialectDriver::runOnPostgres({"DROP SCHEMA IF EXISTS " + m_pgSchema + " CASCADE"});
        OrderFolderTest::TearDown();
    }

    // Returns the two CREATE TABLE statements with the types that differ between the databases
    // filled in. The database generates Uf_insp_id for a model row, and the result rows refer to
    // their model through that number.
    static std::vector<std::string> schema(const std::string& key, const std::string& real)
    {
        return {
            "CREATE TABLE ozt_inspection_model_parameters (Uf_insp_id " + key +
                ", Uf_version VARCHAR(32), Uf_operation VARCHAR(64), Uf_abutment_id INTEGER, Uf_abutment_seq "
                "INTEGER, Uf_crown_id INTEGER, Uf_crown_seq INTEGER, Uf_margin_id INTEGER, Uf_margin_seq "
                "INTEGER, Uf_abutment_transform_seq INTEGER, Uf_crown_transform_seq INTEGER, "
                "Uf_margin_use_abutment_transform INTEGER, Uf_status VARCHAR(32), Uf_export_id INTEGER)",
            "CREATE TABLE ozt_inspection_results (Uf_insp_id INTEGER, Uf_insp_item VARCHAR(64), "
            "Uf_measurement " +
                real + ", Uf_min_value " + real + ", Uf_ideal_value " + real + ", Uf_max_value " + real +
                ", Uf_status VARCHAR(32), Uf_accept_reason VARCHAR(64), Uf_accept_details VARCHAR(255))"};
    }

    // The pool "pg" on a schema of this process; false (test skipped) without a server.
    bool usePostgres()
    {
        if (KTV::test::postgresConnectionString().empty())
            return false;
        // The process id keeps test processes that run at the same time on one server out of each
        // other's tables.
        m_pgSchema = "ktvinsp" + std::to_string(::getpid());
        // The order matters: a leftover schema of an earlier process with the same id is dropped
        // first, and the search path is set before the tables so that they are created inside the
        // new schema.
        std::vector<std::string> statements = {"DROP SCHEMA IF EXISTS " + m_pgSchema + " CASCADE",
                                               "CREATE SCHEMA " + m_pgSchema,
                                               "SET search_path TO " + m_pgSchema};
        for (const std::string& s : schema("SERIAL PRIMARY KEY", "DOUBLE PRECISION"))
            statements.push_back(s);
        DialectDriver::runOnPostgres(statements);
        // The pool names the schema because the search path set above belongs to the session that
        // created the tables.
        DesignConnectionManager::getInstance()->addPools(
            "pg.url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;SCHEMA=" + m_pgSchema + "\n");
        DesignConnectionManager::releaseInstance();
        return true;
    }

    // Stores the same case item in the plain and in the enciphered case file, so that both
    // parameters of the case-file tests find the same teeth. A failed assertion ends this function
    // but not the SetUp that called it.
    static void option(int tooth, const std::string& code, const std::string& value)
    {
        ASSERT_TRUE(XmlBusinessOptionsCoOptionDAO("plain").create(
            std::make_shared<TqdCoOption>(kCaseText, tooth, code, value)));
        ASSERT_TRUE(QmfBusinessOptionsCoOptionDAO("ciphered")
                        .create(std::make_shared<TqdCoOption>(kCaseText, tooth, code, value)));
    }

    // Stores abutment, margin and transform records for a tooth and returns the keys that identify
    // this design. The abutment is created twice and the second record is used, so the design
    // refers to the later of two. Margin records are kept under the tooth number plus 400, so
    // tooth 8 uses 408.
    static Keys storeDesign(int tooth)
    {
        std::unique_ptr<AbutmentParametersDAO> abutments(AbutmentParametersDAOFactory::getDAO(""));
        std::unique_ptr<MarginParametersDAO> margins(MarginParametersDAOFactory::getDAO(""));
        std::unique_ptr<TransformParametersDAO> transforms(TransformParametersDAOFactory::getDAO(""));
        abutments->create(kCase, tooth, AbutmentParameters());
        const AbutmentParameters abutment = abutments->create(kCase, tooth, AbutmentParameters());
        const MarginParameters margin = margins->create(kCase, tooth + 400, MarginParameters());
        const TransformParameters transform = transforms->create(kCase, tooth, TransformParameters());
        return {abutment.getCaseToothId(), abutment.getSeq(), margin.getCaseToothId(), margin.getSeq(),
                transform.getSeq()};
    }

    // A result of the tooth's stored design with items 3 (0.1), 14 (12000) and 20 (NaN) accepted
    // and item 5 failed.
    InspectionResult resultOf(int tooth) const
    {
        const Keys& k = m_keys.at(tooth);
        InspectionResult result;
        result.version = "12.7.3-1";
        result.operation = "ZPR6 Operation";
        result.abutmentId = k.abutmentId;
        result.abutmentSeq = k.abutmentSeq;
        result.marginId = k.marginId;
        result.marginSeq = k.marginSeq;
        result.abutmentTransformSeq = k.transformSeq;
        // Gives tooth 8 crown 78, a number the write test can recognise in the stored row. The
        // crown is not among the stored design keys.
        result.crownId = 70 + tooth;
        for (auto [id, value] : {std::pair<int, double>{3, 0.1}, {14, 12000.0}, {20, std::nan("")}})
        {
            // Written straight into the field because setValue would already replace NaN with
            // -9999; here the back end has to deal with NaN and 12000 itself.
            result.getItem(id).value = value;
            result.getItem(id).setLimits(0.5, 0.25, 0.75);
            result.setStatus(id, InspectionStatus::Accepted);
            result.getItem(id).acceptReason = AcceptReason::CommunicationWithCustomer;
            result.getItem(id).acceptDetails = "agreed";
        }
        // 9.0 exceeds the maximum of 2, which makes the overall status Failed. The item is not
        // accepted, so it must not turn up among the stored results.
        result.setLimits(5, 1, 0, 2);
        result.setValue(5, 9.0);
        return result;
    }

    // Names the tooth's design by the same keys that resultOf puts into the result, which is how
    // writeExportID finds the inspection. Tests change one sequence afterwards to get a design
    // that was never inspected.
    ExportValue exportOf(int tooth, int id) const
    {
        const Keys& k = m_keys.at(tooth);
        ExportValue value;
        value.setExportValuesId(id);
        value.setCaseToothId(k.abutmentId);
        value.setAbutmentParametersSeq(k.abutmentSeq);
        value.setMarginCti(k.marginId);
        value.setMarginParametersSeq(k.marginSeq);
        value.setTransformParametersSeq(k.transformSeq);
        return value;
    }

    // Rows of a table on the pool's database, each as its texts.
    std::vector<std::vector<std::string>> rows(const std::string& pool, const std::string& sql)
    {
        ConnectionPool* p = DesignConnectionManager::getInstance()->getPool(pool);
        // The pool is used after the manager has been released, here and in sql, so
        // releaseInstance must leave the pools alive.
        DesignConnectionManager::releaseInstance();
        Connection_SafePtr connection(p);
        auto result = connection.get()->prepareStatement(sql)->executeQuery();
        std::vector<std::vector<std::string>> all;
        while (result->next())
        {
            all.emplace_back();
            // Columns count from 1. An export id that was never written arrives as empty text,
            // which the export test relies on.
            for (int c = 1; c <= result->getColumnCount(); ++c)
                all.back().push_back(result->getString(c));
        }
        return all;
    }

    // Runs statements that return no rows, such as inserts and triggers, in their order on one
    // connection of the pool.
    void sql(const std::string& pool, const std::vector<std::string>& statements)
    {
        ConnectionPool* p = DesignConnectionManager::getInstance()->getPool(pool);
        DesignConnectionManager::releaseInstance();
        Connection_SafePtr connection(p);
        for (const std::string& s : statements)
            connection.get()->prepareStatement(s)->executeUpdate();
    }

    std::map<int, Keys> m_keys;
    // Stays empty unless usePostgres has set it, and TearDown drops a schema only when it is set.
    std::string m_pgSchema;
    DialectDriver m_dialect;
    KTV::test::ScriptedDriver m_scripted;
};

// The SQL Server back end on each database.
class MsSqlStorage : public InspectionStorageTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // The common set-up runs for "pg" as well because the case items and design records come from
    // the folder whichever database is tested.
    void SetUp() override
    {
        InspectionStorageTest::SetUp();
        if (std::string(GetParam()) == "pg" && !usePostgres())
        {
            // On continuous integration a missing server is a failure, so the PostgreSQL half
            // cannot drop out unnoticed; elsewhere the test is skipped.
            if (KTV::test::onContinuousIntegration())
                FAIL() << "KTV_TEST_PG_ODBC is not set";
            GTEST_SKIP() << "KTV_TEST_PG_ODBC is not set";
        }
    }
    // Makes a new back end on each call, so a later step sees what the database holds and not what
    // an earlier object remembers.
    std::unique_ptr<InspectionReportDAO> dao()
    {
        return std::unique_ptr<InspectionReportDAO>(InspectionReportDAOFactory::getDAO(GetParam()));
    }
    std::string pool() const { return GetParam(); }
};

// Writes the same report three times: first both designs are new, then tooth 8 changes its texts
// and items, and last its abutment sequence. The design keys decide between updating a model row
// and inserting one, and the item rows of a design are replaced as a whole.
TEST_P(MsSqlStorage, WriteInsertsThenUpdatesOneDesignAndStoresOnlyAcceptedItems)
{
    ASSERT_TRUE(dynamic_cast<MsSqlInspectionReportDAO*>(dao().get()));
    InspectionResult eight = resultOf(8);
    InspectionResult nine = resultOf(9);
    // Ignored, because an accepted item keeps its acceptance. Item 3 is therefore the single row
    // stored for tooth 9, its items 14 and 20 being reset below.
    nine.setStatus(3, InspectionStatus::Failed); // still accepted
    nine.getItem(14).reset();
    nine.getItem(20).reset();
    InspectionReport report;
    report.setResult(8, &eight);
    report.setResult(9, &nine);
    ASSERT_TRUE(dao()->write(report));
    auto models = rows(pool(), "SELECT Uf_abutment_id, Uf_version, Uf_status, Uf_crown_id FROM "
                               "ozt_inspection_model_parameters ORDER BY Uf_insp_id");
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0][0], std::to_string(m_keys[8].abutmentId));
    EXPECT_EQ(models[0][1], "12.7.3-1");
    EXPECT_EQ(models[0][2], "Failed");
    EXPECT_EQ(models[0][3], "78");
    // Sorted by inspection and then by item name, so the first three rows belong to tooth 8: item
    // 20, then item 3, then item 14.
    auto items = rows(pool(), "SELECT r.Uf_insp_item, r.Uf_measurement, r.Uf_status, r.Uf_accept_reason, "
                              "r.Uf_accept_details, m.Uf_abutment_id FROM ozt_inspection_results r JOIN "
                              "ozt_inspection_model_parameters m ON m.Uf_insp_id = r.Uf_insp_id ORDER BY "
                              "m.Uf_insp_id, r.Uf_insp_item");
    ASSERT_EQ(items.size(), 4u) << "three accepted items of tooth 8, one of tooth 9";
    EXPECT_EQ(items[0][0], "LateralClearanceMesial");
    // Neither NaN nor 12000 reaches the table: both become the unmeasured marker, while the row
    // itself and its acceptance are kept.
    EXPECT_EQ(std::stod(items[0][1]), -9999.0) << "NaN";
    EXPECT_EQ(items[1][0], "MarginDepthDistal");
    EXPECT_NEAR(std::stod(items[1][1]), 0.1, 1e-12);
    EXPECT_EQ(items[1][2], "Accepted");
    EXPECT_EQ(items[1][3], "Communication with customer");
    EXPECT_EQ(items[1][4], "agreed");
    EXPECT_EQ(items[2][0], "OcclusalClearance");
    EXPECT_EQ(std::stod(items[2][1]), -9999.0) << "12000 is out of range";

    // The same design again: its row is updated and its items written anew.
    eight.version = "12.7.4";
    eight.setStatus(20, InspectionStatus::Accepted);
    // Leaves tooth 8 with items 3 and 20 and tooth 9 with item 3, three rows in all. If the
    // earlier four were not removed first, there would be seven.
    eight.getItem(14).reset();
    ASSERT_TRUE(dao()->write(report));
    models = rows(pool(), "SELECT Uf_version FROM ozt_inspection_model_parameters ORDER BY Uf_insp_id");
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0][0], "12.7.4");
    EXPECT_EQ(rows(pool(), "SELECT Uf_insp_item FROM ozt_inspection_results").size(), 3u);

    // Another design of the abutment: a new model row.
    eight.abutmentSeq += 1;
    ASSERT_TRUE(dao()->write(report));
    // The changed sequence matches no stored row, so the two existing models stay and a third is
    // added.
    EXPECT_EQ(rows(pool(), "SELECT Uf_insp_id FROM ozt_inspection_model_parameters").size(), 3u);
}

TEST_P(MsSqlStorage, ReadGivesEveryToothOfTheCaseFromTheNewestInspectionOfItsDesign)
{
    InspectionResult eight = resultOf(8);
    InspectionReport written;
    written.setResult(8, &eight);
    ASSERT_TRUE(dao()->write(written));
    // One inspection has been written so far, so the highest id is that of tooth 8. The rows below
    // are attached to it by hand.
    const std::string id = rows(pool(), "SELECT MAX(Uf_insp_id) FROM ozt_inspection_model_parameters")[0][0];
    // Three rows that write would not produce: an item name in lower case, a name missing from the
    // catalogue, and a status and reason that are no known texts. The numbers follow the column
    // order measurement, minimum, ideal, maximum.
    sql(pool(), {"INSERT INTO ozt_inspection_results VALUES (" + id +
                     ", 'margindepthfacial', 0.3, 0.1, 0.2, 0.4, 'Unachievable', 'Unmeasurable', 'x')",
                 "INSERT INTO ozt_inspection_results VALUES (" + id +
                     ", 'Bogus', 1, 1, 1, 1, 'Accepted', 'Other', '')",
                 "INSERT INTO ozt_inspection_results VALUES (" + id +
                     ", 'MarginHeightFacial', 1, 1, 1, 1, 'whatever', 'whatever', '')"});
    KTV::test::LogCapture log;
    InspectionReport report;
    ASSERT_TRUE(dao()->read(kCase, report));
    std::vector<int> teeth;
    for (auto it = report.begin(); it != report.end(); ++it)
        teeth.push_back(it->first);
    // All teeth of the case appear, whether inspected or not; 9, 10 and 11 get a fresh result.
    EXPECT_EQ(teeth, (std::vector<int>{8, 9, 10, 11}));
    InspectionResult& read = *report.getResult(8);
    // The value passes through a float on its way back, so 0.1 returns as about 0.1000000015. The
    // limits 0.5 and 0.25 are exact in binary and come back unchanged.
    EXPECT_EQ(read.getValue(3), double(0.1f)) << "single precision";
    EXPECT_EQ(read.getStatus(3), InspectionStatus::Accepted);
    EXPECT_EQ(read.getItem(3).acceptReason, AcceptReason::CommunicationWithCustomer);
    EXPECT_EQ(read.getItem(3).acceptDetails, "agreed");
    double ideal = 0, min = 0, max = 0;
    read.getLimits(3, ideal, min, max);
    EXPECT_EQ(ideal, 0.5);
    EXPECT_EQ(min, 0.25);
    EXPECT_EQ(read.getValue(14), -9999.0);
    EXPECT_EQ(read.getValue(0), double(0.3f)) << "names in any letter case";
    EXPECT_EQ(read.getItem(0).status, InspectionStatus::Unachievable);
    EXPECT_EQ(read.getItem(0).acceptReason, AcceptReason::Unmeasurable);
    // Unknown texts do not stop the read; the status becomes Invalid and the reason Other.
    EXPECT_EQ(read.getItem(4).status, InspectionStatus::Invalid);
    EXPECT_EQ(read.getItem(4).acceptReason, AcceptReason::Other);
    // The row with the unknown name is logged and skipped, and the other rows are still read.
    EXPECT_NE(log.text().find("Invalid inspection item name retrieved: Bogus"), std::string::npos);
    EXPECT_EQ(report.getResult(9)->getOverallStatus(), InspectionStatus::Unmeasurable)
        << "no inspection stored";
    EXPECT_EQ(report.getResult(9)->abutmentId, -1);

    // A newer inspection of the same design hides the older one.
    sql(pool(),
        {"INSERT INTO ozt_inspection_model_parameters (Uf_abutment_id, Uf_abutment_seq, Uf_margin_id, "
         "Uf_margin_seq, Uf_abutment_transform_seq) SELECT Uf_abutment_id, Uf_abutment_seq, "
         "Uf_margin_id, Uf_margin_seq, Uf_abutment_transform_seq FROM ozt_inspection_model_parameters"});
    // The read allocated these results and the report does not delete them when they are replaced,
    // so they are released before the report is filled again. The reference taken above is no
    // longer valid after this.
    report.deleteResults();
    ASSERT_TRUE(dao()->read(kCase, report));
    EXPECT_EQ(report.getResult(8)->getValue(3), -9999.0);
    report.deleteResults();
}

TEST_P(MsSqlStorage, ExportIdGoesToTheNewestInspectionOfTheExportedDesign)
{
    InspectionResult eight = resultOf(8), nine = resultOf(9);
    InspectionReport written;
    written.setResult(8, &eight);
    written.setResult(9, &nine);
    ASSERT_TRUE(dao()->write(written));
    ASSERT_TRUE(dao()->writeExportID(exportOf(8, 4711), kCase));
    // Margin sequence 77 matches no stored inspection. That is not an error: the call returns
    // true, and the 4711 checked below shows that 99 was not written to a neighbouring row.
    ExportValue unknown = exportOf(8, 99);
    unknown.setMarginParametersSeq(77);
    ASSERT_TRUE(dao()->writeExportID(unknown, kCase)) << "no stored inspection: nothing written";
    const auto models =
        rows(pool(),
             "SELECT Uf_abutment_id, Uf_export_id FROM ozt_inspection_model_parameters ORDER BY Uf_insp_id");
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0][1], "4711");
    // Tooth 9 was written in the same report but not exported, so its export id is still unset.
    EXPECT_EQ(models[1][1], "");
}

// The values serve as pool names and as test name suffixes, so they may hold only characters that
// Google Test allows in names.
INSTANTIATE_TEST_SUITE_P(Databases, MsSqlStorage, ::testing::Values("sqlite", "pg"),
                         [](const auto& info) { return std::string(info.param); });

// The trigger refuses an OcclusalClearance row once another result row exists, so at least a model
// row and one item are already inserted when the write fails. Empty tables afterwards prove that
// the whole report is written in one transaction. The trigger syntax is SQLite's, hence the single
// database.
TEST_F(InspectionStorageTest, AFailureMidwayThroughWriteLeavesNothingWritten)
{
    sql("sqlite", {"CREATE TRIGGER refuse BEFORE INSERT ON ozt_inspection_results WHEN NEW.Uf_insp_item = "
                   "'OcclusalClearance' AND (SELECT COUNT(*) FROM ozt_inspection_results) > 0 "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"});
    InspectionResult eight = resultOf(8), nine = resultOf(9);
    InspectionReport report;
    report.setResult(8, &eight);
    report.setResult(9, &nine);
    KTV::test::LogCapture log;
    std::unique_ptr<InspectionReportDAO> dao(InspectionReportDAOFactory::getDAO("sqlite"));
    try
    {
        dao->write(report);
        // Returns from the test at once, so the checks below run only after the expected
        // exception.
        FAIL() << "the refused row ends the write";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("SQL Exception: ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("refused"), std::string::npos);
    }
    // The log names the item whose row was refused, which the exception text does not have to do.
    EXPECT_NE(log.text().find("item: OcclusalClearance"), std::string::npos);
    EXPECT_TRUE(rows("sqlite", "SELECT * FROM ozt_inspection_model_parameters").empty());
    EXPECT_TRUE(rows("sqlite", "SELECT * FROM ozt_inspection_results").empty());
}

// The two kinds of trouble are reported differently: an error from the driver leaves the back end
// as an exception, while a pool that does not exist is logged and gives false.
TEST_F(InspectionStorageTest, DriverErrorsAndMissingConnections)
{
    InspectionResult eight = resultOf(8);
    InspectionReport report;
    report.setResult(8, &eight);
    MsSqlInspectionReportDAO scripted("scripted");
    for (auto operation :
         std::vector<std::function<void()>>{[&] { scripted.write(report); },
                                            [&] { scripted.read(kCase, report); },
                                            [&] { scripted.writeExportID(exportOf(8, 1), kCase); }})
    {
        try
        {
            operation();
            // Records the failure without ending the test, so the remaining operations are still
            // tried.
            ADD_FAILURE() << "the scripted driver runs no statement";
        }
        catch (const std::runtime_error& e)
        {
            const std::string text = e.what();
            // Both forms count: the message with the prefix that the back end puts before it, and
            // the driver exception as it comes.
            EXPECT_TRUE(text.rfind("SQL Exception: [HY000]", 0) == 0 ||
                        text.rfind("SQLException [HY000]", 0) == 0)
                << text;
        }
    }
    MsSqlInspectionReportDAO none("no such pool");
    KTV::test::LogCapture log;
    InspectionReport empty;
    EXPECT_FALSE(none.read(kCase, empty));
    EXPECT_FALSE(none.write(report));
    EXPECT_FALSE(none.writeExportID(exportOf(8, 1), kCase));
    EXPECT_NE(log.text().find("Could not get connection."), std::string::npos);
    EXPECT_NE(log.text().find("Could not get a connection while writing inspection report"),
              std::string::npos);
    // A read that got no connection leaves the report as it was.
    EXPECT_EQ(empty.begin(), empty.end());
}

// The case-file back ends.
class CaseFileStorage : public InspectionStorageTest, public ::testing::WithParamInterface<const char*>
{
protected:
    bool enciphered() const { return std::string(GetParam()) == "ciphered"; }
    // Returns the case file that the tested back end uses, 12345.xml or 12345.qmf in the test
    // folder. Instances are cached by the class, so repeated calls work on the same loaded records
    // until clearCache; loading, inserting and saving through separate calls depends on this.
    XmlCaseDAO* caseFile() const
    {
        return XmlCaseDAO::getInstance(
            enciphered(),
            (folder() + "/" + std::to_string(kCase) + (enciphered() ? ".qmf" : ".xml")).c_str());
    }
    // Adds a model record for a design, filed under the case and not under a tooth. The inspection
    // id and Uf_seq are given separately so that a test can make them disagree. The export id
    // starts at -1, which shows later whether a record was touched.
    void addModel(int inspectionId, const Keys& k, const std::string& seq)
    {
        caseFile()->insertRecord(XmlFileProxy::noTooth, "ozt_inspection_model_parameters",
                                 {{"Uf_insp_id", std::to_string(inspectionId)},
                                  {"Uf_seq", seq},
                                  {"Uf_abutment_id", std::to_string(k.abutmentId)},
                                  {"Uf_abutment_seq", std::to_string(k.abutmentSeq)},
                                  {"Uf_margin_id", std::to_string(k.marginId)},
                                  {"Uf_margin_seq", std::to_string(k.marginSeq)},
                                  {"Uf_abutment_transform_seq", std::to_string(k.transformSeq)},
                                  {"Uf_export_id", "-1"}});
    }
    // Adds an accepted item with limits 0.25 to 0.75. The value may lie outside them, since the
    // acceptance decides the status.
    void addItem(int inspectionId, const std::string& name, const std::string& value)
    {
        caseFile()->insertRecord(XmlFileProxy::noTooth, "ozt_inspection_results",
                                 {{"Uf_insp_id", std::to_string(inspectionId)},
                                  {"Uf_insp_item", name},
                                  {"Uf_measurement", value},
                                  {"Uf_min_value", "0.25"},
                                  {"Uf_ideal_value", "0.5"},
                                  {"Uf_max_value", "0.75"},
                                  {"Uf_status", "Accepted"},
                                  {"Uf_accept_reason", "Incorrect measurement"},
                                  {"Uf_accept_details", "d"}});
    }
    std::unique_ptr<InspectionReportDAO> dao() const
    {
        return std::unique_ptr<InspectionReportDAO>(InspectionReportDAOFactory::getDAO(GetParam()));
    }
};

// Two inspections of tooth 8's design compete: id 7 with Uf_seq 0 and id 3 with Uf_seq 1. The one
// with the higher inspection id wins, so item 3 reads 0.1 and not 0.5. Because 7 is stored first,
// taking the last record of the file would give the wrong answer too.
TEST_P(CaseFileStorage, ReadTakesTheHighestInspectionOfEachDesignExactly)
{
    ASSERT_EQ(dynamic_cast<QmfInspectionReportDAO*>(dao().get()) != nullptr, enciphered());
    ASSERT_TRUE(caseFile()->LoadFile());
    addModel(7, m_keys[8], "0");
    addModel(3, m_keys[8], "1");
    addModel(5, m_keys[9], "0");
    addItem(3, "MarginDepthDistal", "0.5");
    addItem(7, "MarginDepthDistal", "0.1");
    addItem(7, "MARGINDEPTHFACIAL", "12.25");
    addItem(7, "Bogus", "1");
    addItem(5, "OcclusalClearance", "2");
    ASSERT_TRUE(caseFile()->SaveFile());
    // Drops the cached records so that the read below has to work from the saved file.
    XmlCaseDAO::clearCache();

    KTV::test::LogCapture log;
    InspectionReport report;
    ASSERT_TRUE(dao()->read(kCase, report));
    ASSERT_NE(report.getResult(8), nullptr);
    ASSERT_NE(report.getResult(9), nullptr);
    EXPECT_NE(report.getResult(11), nullptr);
    // Case files keep the value as text and it is read at double precision, so 0.1 compares equal;
    // the SQL Server back end gives the nearest float instead.
    EXPECT_EQ(report.getResult(8)->getValue(3), 0.1) << "exact, from inspection 7";
    EXPECT_EQ(report.getResult(8)->getValue(0), 12.25);
    EXPECT_EQ(report.getResult(8)->getItem(0).acceptReason, AcceptReason::IncorrectMeasurement);
    EXPECT_EQ(report.getResult(8)->getValue(14), -9999.0);
    EXPECT_EQ(report.getResult(9)->getValue(14), 2.0);
    EXPECT_NE(log.text().find("Invalid inspection item name retrieved: Bogus"), std::string::npos);
    report.deleteResults();
}

// The design keys alone select the records. Unlike the SQL Server back end, which picks the newest
// inspection, the case file gets the id in both records of tooth 8's design, 1 and 3.
TEST_P(CaseFileStorage, ExportIdChangesOnlyTheMatchedRecords)
{
    // The inner catch checks the message and throws again, so that the outer macro can still check
    // the type.
    EXPECT_THROW(
        {
            try
            {
                dao()->writeExportID(exportOf(8, 1), -1);
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ(e.what(), "XmlInspectionReportDAO::writeExportID Invalid Case Number.");
                throw;
            }
        },
        std::runtime_error);
    ASSERT_TRUE(caseFile()->LoadFile());
    addModel(1, m_keys[8], "0");
    addModel(2, m_keys[9], "0"); // same Uf_seq, another design
    addModel(3, m_keys[8], "1");
    ASSERT_TRUE(caseFile()->SaveFile());
    XmlCaseDAO::clearCache();
    ASSERT_TRUE(dao()->writeExportID(exportOf(8, 4711), kCase));
    // Cleared again after the write, so the map below shows what was saved and not what is held in
    // memory.
    XmlCaseDAO::clearCache();
    ASSERT_TRUE(caseFile()->LoadFile());
    std::map<std::string, std::string> exportIds;
    for (const XmlRecord& r :
         caseFile()->getRecords(XmlFileProxy::noTooth, "ozt_inspection_model_parameters"))
        exportIds[detail::parameter(r, "Uf_insp_id")] = detail::parameter(r, "Uf_export_id");
    EXPECT_EQ(exportIds, (std::map<std::string, std::string>{{"1", "4711"}, {"2", "-1"}, {"3", "4711"}}));

    // No stored design has abutment sequence 40, so the call succeeds and no record may receive
    // the 5.
    ExportValue unknown = exportOf(9, 5);
    unknown.setAbutmentParametersSeq(40);
    EXPECT_TRUE(dao()->writeExportID(unknown, kCase));
    XmlCaseDAO::clearCache();
    ASSERT_TRUE(caseFile()->LoadFile());
    for (const XmlRecord& r :
         caseFile()->getRecords(XmlFileProxy::noTooth, "ozt_inspection_model_parameters"))
        EXPECT_NE(detail::parameter(r, "Uf_export_id"), "5");
}

// For case files write is accepted but does nothing: it returns true and the file keeps the same
// bytes. Saving is therefore tested through writeExportID.
TEST_P(CaseFileStorage, WriteStoresNothingAndAFailedSaveIsReported)
{
    InspectionResult eight = resultOf(8);
    InspectionReport report;
    report.setResult(8, &eight);
    const std::string before = KTV::test::TempFolder::read(caseFile()->getPath());
    EXPECT_TRUE(dao()->write(report));
    EXPECT_EQ(KTV::test::TempFolder::read(caseFile()->getPath()), before);
    std::unique_ptr<InspectionReportDAO> other(InspectionReportDAOFactory::getDAO(GetParam()));
    // A folder in place of the case file: nothing can be saved.
    const std::string blocked = folder() + "/54321" + (enciphered() ? ".qmf" : ".xml");
    // The folder has something inside, so it cannot simply be removed or replaced by a file when
    // the back end saves.
    std::filesystem::create_directories(blocked + "/inside");
    KTV::test::LogCapture log;
    // A failed save is reported by false and a log entry naming the path, whereas an invalid case
    // number throws.
    EXPECT_FALSE(other->writeExportID(exportOf(8, 1), 54321));
    EXPECT_NE(log.text().find("Could not save file: " + blocked), std::string::npos) << log.text();
}

INSTANTIATE_TEST_SUITE_P(Forms, CaseFileStorage, ::testing::Values("plain", "ciphered"),
                         [](const auto& info) { return std::string(info.param); });

// The items are teeth 20, 19, 18 and 17. Either flag alone is enough to leave a tooth out, here 19
// and 18, and the remaining teeth keep the order of the items instead of being sorted.
TEST(InspectionStorage, TeethWithANeighbourFlagAreNotInspected)
{
    std::vector<CaseItem> items(4);
    for (int k = 0; k < 4; ++k)
        items[k].setToothNumber(20 - k);
    items[1].setNeighborKind2(true);
    items[2].setNeighborKind3(true);
    EXPECT_EQ(detail::inspectedTeeth(items), (std::vector<int>{20, 17}));
}

// The choice follows the pool: its name for the mock, the kind of case file, or the product that
// the driver reports. The caller owns the object it gets.
TEST_F(InspectionStorageTest, FactoryChoosesTheBackEndOfThePool)
{
    std::unique_ptr<InspectionReportDAO> mock(InspectionReportDAOFactory::getDAO("mock"));
    ASSERT_TRUE(dynamic_cast<MockInspectionReportDAO*>(mock.get()));
    InspectionReport report;
    // The mock succeeds without adding anything, so a caller sees an empty report and not an
    // error.
    EXPECT_TRUE(mock->read(kCase, report));
    EXPECT_EQ(report.begin(), report.end());
    EXPECT_TRUE(mock->write(report));
    EXPECT_TRUE(mock->writeExportID(ExportValue(), kCase));
    std::unique_ptr<InspectionReportDAO> plain(InspectionReportDAOFactory::getDAO("plain"));
    EXPECT_TRUE(dynamic_cast<XmlInspectionReportDAO*>(plain.get()));
    // Rules out the enciphered back end, which would look for a file with another extension.
    EXPECT_FALSE(dynamic_cast<QmfInspectionReportDAO*>(plain.get()));
    std::unique_ptr<InspectionReportDAO> sqlite(InspectionReportDAOFactory::getDAO("sqlite"));
    EXPECT_TRUE(dynamic_cast<MsSqlInspectionReportDAO*>(sqlite.get()));
    // An unsupported product and an unknown pool both give a null pointer and no exception, so
    // callers have to check for it.
    EXPECT_EQ(InspectionReportDAOFactory::getDAO("other"), nullptr) << "product SQLite";
    EXPECT_EQ(InspectionReportDAOFactory::getDAO("no such pool"), nullptr);
}

TEST_F(InspectionStorageTest, SafePointerTakesOneConnectionAndGivesItBack)
{
    ConnectionPool* pool = DesignConnectionManager::getInstance()->getPool("sqlite");
    DesignConnectionManager::releaseInstance();
    ASSERT_NE(pool, nullptr);
    {
        // Building the holder takes nothing from the pool. The first get takes a connection,
        // further calls return the same one, and leaving the scope gives it back.
        Connection_SafePtr holder(pool);
        EXPECT_EQ(pool->getConnectionsInUse(), 0) << "nothing taken before get";
        odbc::Connection* first = holder.get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(holder.get(), first);
        EXPECT_EQ(pool->getConnectionsInUse(), 1);
    }
    EXPECT_EQ(pool->getConnectionsInUse(), 0);
    // A holder without a pool can be built and destroyed; its get returns null, which the caller
    // must check.
    Connection_SafePtr none(nullptr);
    EXPECT_EQ(none.get(), nullptr);
}

} // namespace
