// The SQL Server back ends of the catalogues and production records, run on SQLite through the
// dialect test driver (statement texts unchanged apart from the table hints).
#include "data/access/DAOSysException.h"
#include "data/catalogues/BlankDAOFactory.h"
#include "data/catalogues/BlankDAOs.h"
#include "data/catalogues/ImplantDataDAOFactory.h"
#include "data/catalogues/InterfaceMaterialXrefDAOFactory.h"
#include "data/catalogues/InterfaceScrewXrefDAOFactory.h"
#include "data/catalogues/ScrewDataDAOFactory.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionCriteriaDAOFactory.h"
#include "data/production/OccEvalDAOs.h"
#include "data/production/OccEvalHelper.h"
#include "data/production/ProcessTimingDAOs.h"

#include "data/tests/support/CatalogueFixtures.h"
#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace KTV;

namespace
{

// Gives each test a new SQLite file behind the pool server, holding the catalogue tables with a
// few rows and an evaluation table without rows. SetUp() creates no timing table: the timing tests
// that need one make their own, and TimingDayRangeRejectsImpossibleDates counts on its absence.
class CatalogueSqlServerTest : public test::CatalogueFolderTest
{
protected:
    void SetUp() override
    {
        test::CatalogueFolderTest::SetUp();
        const std::string database = file("design.sqlite");
        // The rows include edge cases the tests rely on: a description containing quotes, an
        // interface with two default screws and one with none, and an inspection item spelled in
        // two letter cases.
        test::DialectDriver::run(
            database,
            {"CREATE TABLE ozt_implants (Uf_implant_id INTEGER, Uf_description TEXT)",
             "INSERT INTO ozt_implants VALUES (4, '3i  4mm'), (17, 'Corvel ST 3.5/4.0mm'), (20, 'x'' OR "
             "''1''=''1')",
             "CREATE TABLE ozt_blanks (Uf_blank_id INTEGER, Uf_dia REAL, Uf_height REAL, Uf_number TEXT, "
             "Uf_item TEXT)",
             "INSERT INTO ozt_blanks VALUES (9, 15.0, 11.0, 'AB3-1', 'BLN-0009'), (12, 18.5, 14.25, 'AB4-2', "
             "'BLN-0012')",
             "CREATE TABLE ozt_screws (Uf_screw_id INTEGER, Uf_head_height REAL, Uf_head_dia REAL, "
             "Uf_chamfer_height REAL, Uf_chamfer_angle REAL)",
             "INSERT INTO ozt_screws VALUES (644, 1.701, 2.421, 0.05, 45.0)",
             "CREATE TABLE ozt_interface_screw_xref (Uf_interface_id INTEGER, Uf_screw_id INTEGER, "
             "Uf_default "
             "INTEGER)",
             "INSERT INTO ozt_interface_screw_xref VALUES (4, 644, 1), (5, 650, 1), (5, 651, 1), (6, 660, 0)",
             "CREATE TABLE ozt_interface_material_xref (Uf_interface_id INTEGER, Uf_material_item TEXT)",
             "CREATE TABLE ozt_inspection_criteria (Uf_insp_item TEXT, Uf_lower_bound_f1 REAL, "
             "Uf_upper_bound_f1 "
             "REAL, Uf_lower_bound_i1 INTEGER, Uf_upper_bound_i1 INTEGER, Uf_lower_tol REAL, Uf_upper_tol "
             "REAL, "
             "Uf_ideal_value REAL, Uf_tooth_type TEXT, Uf_apply_cond TEXT)",
             "INSERT INTO ozt_inspection_criteria VALUES ('AbutmentHeight', 4, 6, 0, 9, 0.5, 0.75, 5, "
             "'Default', "
             "'Default'), ('abutmentheight', 0, 4, 0, 9, 0.25, 0.5, 3, 'Default', 'Default'), ('Unknown', 0, "
             "0, "
             "0, 0, 0, 0, 1, '', '')",
             "CREATE TABLE ozt_occ_evals (Uf_occ_id INTEGER PRIMARY KEY AUTOINCREMENT, Uf_co_num TEXT, "
             "Uf_scan_date TIMESTAMP, Uf_occ_min_dist REAL, Uf_num_contact_points INTEGER, "
             "Uf_num_contact_area "
             "INTEGER, Uf_contact_regions TEXT, Uf_roll REAL, Uf_pitch REAL, Uf_move_FB REAL, Uf_move_UD "
             "REAL, "
             "Uf_result TEXT, Uf_status TEXT, Uf_error_msg TEXT, Uf_scan_site TEXT, Uf_login TEXT, "
             "Uf_decision "
             "INTEGER DEFAULT 0, Uf_comments TEXT, Uf_override_reason TEXT, Uf_scanner_comments TEXT, "
             "Uf_move_amount REAL, Uf_dist_bt_after_move REAL, RecordDate TIMESTAMP DEFAULT "
             "CURRENT_TIMESTAMP)",
             "CREATE TABLE ozt_occ_override_reasons (Uf_override_reason TEXT, Uf_override_description TEXT)",
             "INSERT INTO ozt_occ_override_reasons VALUES ('R1', 'Bite registration off')"});
        DesignConnectionManager::getInstance()->addPools(
            "server.url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + database + "\n");
        DesignConnectionManager::releaseInstance();
    }

    test::DialectDriver m_driver;
};

TEST_F(CatalogueSqlServerTest, CatalogueReadsBindTheirValues)
{
    std::unique_ptr<ImplantDataDAO> implants(ImplantDataDAOFactory::getDAO("server"));
    ASSERT_NE(implants, nullptr);
    const ImplantData corvel = implants->read(17);
    // The table stores an id and a description alone, so the other parts are cut from the text:
    // Corvel ST 3.5/4.0mm gives manufacturer Corvel, system ST and diameter 3.5/4.0 without the
    // unit.
    EXPECT_EQ(corvel.description, "Corvel ST 3.5/4.0mm");
    EXPECT_EQ(corvel.manufacturer, "Corvel");
    EXPECT_EQ(corvel.system, "ST");
    EXPECT_EQ(corvel.diameter, "3.5/4.0");
    const ImplantData missing = implants->find("Corvel Tech", "", "4.0");
    EXPECT_EQ(missing.id, -1);
    EXPECT_EQ(missing.manufacturer, "Corvel Tech") << "the parts are kept when nothing is found";
    // Pasted into the statement, this text would end the literal early and turn the condition into
    // one that fits every row; bound as a value it matches the one row with the same description.
    EXPECT_EQ(implants->readByDescription("x' OR '1'='1").id, 20) << "the description is a bound value";
    std::vector<ImplantData> all;
    implants->readAll(all);
    EXPECT_EQ(all.size(), 3u);

    std::unique_ptr<BlankDAO> blanks(BlankDAOFactory::getDAO("server"));
    EXPECT_EQ(blanks->findBlank(12).height, 14.25);
    EXPECT_EQ(blanks->readBlank("BLN-0009").blankId, 9);
    EXPECT_EQ(blanks->readBlank("BLN-0009' OR '1'='1").blankId, -1);

    std::unique_ptr<ScrewDataDAO> screws(ScrewDataDAOFactory::getDAO("server"));
    EXPECT_EQ(screws->read(644).headDia, 2.421);
    EXPECT_FALSE(screws->create({}));
    std::unique_ptr<InterfaceScrewXrefDAO> xref(InterfaceScrewXrefDAOFactory::getDAO("server"));
    EXPECT_EQ(xref->read(4), 644);
    // Interface 5 has default rows for screws 650 and 651, in that order; a reader that stopped at
    // the first would give 650.
    EXPECT_EQ(xref->read(5), 651) << "the last default row wins";
    EXPECT_EQ(xref->read(6), -1) << "no default row";
}

TEST_F(CatalogueSqlServerTest, CrossReferenceRowsWrittenAreSearched)
{
    std::unique_ptr<InterfaceMaterialXrefDAO> dao(InterfaceMaterialXrefDAOFactory::getDAO("server"));
    ASSERT_NE(dao, nullptr);
    dao->create({{4, "BLN-0009"}, {4, "BLN-0012"}, {4, "SCN-0309"}, {5, "XBLN-0001"}});
    // Two items of interface 4 fit the pattern and the later one is returned, as the whole item
    // text and not the captured digits 0012.
    EXPECT_EQ(dao->findMaterialItem(4, "^BLN-(\\d{4})"), "BLN-0012");
    test::LogCapture log;
    // The ^ anchors the pattern, so XBLN-0001 does not fit although it contains BLN-0001; the
    // result is then an empty string and two logged errors.
    EXPECT_EQ(dao->findMaterialItem(5, "^BLN-(\\d{4})"), "");
    EXPECT_TRUE(log.contains("No match found for pattern: ^BLN-(\\d{4}) in interface: 5", "ERROR"));
    EXPECT_TRUE(log.contains("Check for FLO not present in ozt_flos", "ERROR"));
}

TEST_F(CatalogueSqlServerTest, CriteriaRowsAreFiledByItem)
{
    std::unique_ptr<InspectionCriteriaDAO> dao(InspectionCriteriaDAOFactory::getDAO("server"));
    ASSERT_NE(dao, nullptr);
    InspectionCriteria table;
    EXPECT_TRUE(dao->read(table));
    // Both spellings, AbutmentHeight and abutmentheight, are filed under 23, so the letter case of
    // an item name does not count.
    const std::vector<InspectionCriterion> rows = table.getCriteria(23);
    ASSERT_EQ(rows.size(), 2u);
    // SQLite's default comparison puts capitals before small letters, so AbutmentHeight with lower
    // bound 4 comes ahead of abutmentheight with ideal value 3.
    EXPECT_EQ(rows[0].lowerBoundF1, 4.0) << "statement order: by item name text";
    EXPECT_EQ(rows[1].idealValue, 3.0);
    EXPECT_EQ(table.getCriteria(50).size(), 1u);
}

TEST_F(CatalogueSqlServerTest, EvaluationsAreStoredAndTheNewestIsRead)
{
    std::unique_ptr<OccEvalDAO> dao(OccEvalDAOFactory::getDAO("server"));
    ASSERT_NE(dao, nullptr);
    OccEvalRecord first;
    first.coNum = 812;
    first.scanDate = "2026-12-01";
    first.scanTime = "08:30:05";
    first.result = "Pass";
    first.status = "As Scanned";
    first.numContactPoints = 6;
    EXPECT_TRUE(dao->create(first));
    // The copy still has the result Pass, but with an error message set, the stored row must come
    // back without a result.
    OccEvalRecord failed = first;
    failed.scanDate = "not a date";
    failed.errorMsg = "No opposing cast";
    failed.status = "Auto-Corrected";
    EXPECT_TRUE(dao->create(failed));
    // Reaches the first record alone, since its unset error message is stored as NULL; reason R1
    // then brings in the description from the override table.
    test::DialectDriver::run(
        file("design.sqlite"),
        {"UPDATE ozt_occ_evals SET Uf_override_reason = 'R1' WHERE Uf_error_msg IS NULL"});

    std::vector<OccEvalRecord> all;
    dao->readAll(812, all);
    ASSERT_EQ(all.size(), 2u);
    // Newest means stored last, not scanned last: this row falls back to 1900-01-01 and still
    // precedes the one scanned on 2026-12-01.
    EXPECT_EQ(all[0].errorMsg, "No opposing cast") << "newest first";
    EXPECT_EQ(all[0].scanDate, "1900-01-01") << "an unreadable date is stored as the fallback";
    EXPECT_EQ(all[0].result, "") << "a failed evaluation stores no result";
    EXPECT_EQ(all[1].scanTime, "08:30:05");
    EXPECT_EQ(all[1].overrideDescription, "Bite registration off");

    // The update goes to the newest row of the order, which is why read(), also taking the newest,
    // sees it.
    dao->update(812, 3, "reviewed");
    OccEvalRecord newest;
    dao->read(812, newest);
    EXPECT_EQ(newest.coNum, 812);
    EXPECT_EQ(newest.decision, 3);
    EXPECT_EQ(newest.comments, "reviewed");

    test::LogCapture log;
    dao->update(999, 1, "none");
    EXPECT_TRUE(log.contains("Could not find a record.", "ERROR"));
    OccEvalRecord none;
    none.comments = "old";
    none.roll = 2.5;
    // A read that finds nothing empties the comments but leaves roll as it was, so callers reusing
    // a record may still see values from before.
    dao->read(999, none);
    EXPECT_EQ(none.comments, "");
    EXPECT_EQ(none.roll, 2.5);
}

TEST_F(CatalogueSqlServerTest, TimingDayRangeRejectsImpossibleDates)
{
    std::unique_ptr<ProcessTimingDAO> dao(ProcessTimingDAOFactory::getDAO("server"));
    ASSERT_NE(dao, nullptr);
    EXPECT_THROW(dao->readByLoginDay("ann", 2026, 13, 1, "DESIGN"), ProcessTimingDAOSysException);
    EXPECT_THROW(dao->readByLoginDay("ann", 2026, 1, 32, "DESIGN"), ProcessTimingDAOSysException);
    // No timing table: the database error arrives as the family's exception.
    try
    {
        dao->readByJob("12");
        FAIL() << "no table";
    }
    catch (const ProcessTimingDAOSysException& e)
    {
        // rfind() with position 0 looks at the start alone, so this asks whether the text begins
        // with the prefix.
        EXPECT_EQ(std::string(e.what()).rfind("SQLException: ", 0), 0u) << e.what();
    }
}

TEST_F(CatalogueSqlServerTest, ApprovalFollowsTheNewestTimingsOfBothJobForms)
{
    test::DialectDriver::run(
        file("design.sqlite"),
        {"CREATE TABLE ozt_process_timing (Uf_transaction INTEGER PRIMARY KEY, Uf_version TEXT, Uf_employee "
         "TEXT, Uf_postdate TEXT, Uf_job TEXT, Uf_operation TEXT, Uf_login TEXT, Uf_site TEXT, Uf_start "
         "INTEGER, "
         "Uf_end INTEGER, Uf_close INTEGER, RecordDate TEXT)"});
    DesignConnectionManager* manager = DesignConnectionManager::getInstance();
    // OccEvalHelper is given no pool name, so the default pool is pointed at the same SQLite file.
    manager->addPools(manager->getDefaultPoolName() +
                      ".url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + file("design.sqlite") +
                      "\n");
    DesignConnectionManager::releaseInstance();
    // Timings oldest first; the clock writes "       812", other steps may write "812".
    const struct
    {
        int order;
        // Operation first, then job text; the insert below names the job column first, so the two
        // are swapped there.
        std::vector<std::pair<const char*, const char*>> timings;
        // Approval in these cases needs an OCCEVAL or OCCEVALUI timing after the last SCANNING,
        // whichever form the job number has. Order 802 shows why both forms are read: its SCANNING
        // is stored as 802 and is newer than the padded OCCEVALUI, so the answer is false, while a
        // reader of padded jobs alone would find the approval and say true. In 803 the later
        // EXPORTING does not cancel the OCCEVAL.
        bool approved;
    } cases[] = {
        {801, {{"OCCEVAL", "801"}, {"SCANNING", "       801"}, {"OCCEVALUI", "       801"}}, true},
        {802, {{"OCCEVALUI", "       802"}, {"SCANNING", "802"}}, false},
        {803,
         {{"SCANNING", "       803"}, {"DESIGN", "803"}, {"OCCEVAL", "803"}, {"EXPORTING", "       803"}},
         true},
        {804, {}, false},
        {805, {{"DESIGN", "805"}}, false},
        {806, {{"SCANNING", "806"}, {"OCCEVALUI", "       806"}}, true}, // the clock's own step counts
    };
    // Counts on across the orders, since it fills the primary key; the rising number is also what
    // makes a timing newer, as the inserts set no date.
    int transaction = 0;
    for (const auto& c : cases)
    {
        std::vector<std::string> inserts;
        for (const auto& timing : c.timings)
            inserts.push_back(
                "INSERT INTO ozt_process_timing (Uf_transaction, Uf_job, Uf_operation, Uf_close) "
                "VALUES (" +
                std::to_string(++transaction) + ", '" + timing.second + "', '" + timing.first + "', 0)");
        test::DialectDriver::run(file("design.sqlite"), inserts);
        OccEvalHelper helper;
        helper.load(c.order);
        EXPECT_EQ(helper.hasApprovedAdjustment(), c.approved) << c.order;
    }
}

TEST_F(CatalogueSqlServerTest, TimingReadsAndReleasesOfUninspectedCases)
{
    // Job 12 has a closed SIMPLESIH timing and nothing else, job 13 has one followed by an
    // INSPECTION, and job 14 has one still open. These three states decide what a release does.
    test::DialectDriver::run(
        file("design.sqlite"),
        {"CREATE TABLE ozt_process_timing (Uf_transaction INTEGER PRIMARY KEY, Uf_version TEXT, Uf_employee "
         "TEXT, Uf_postdate TEXT, Uf_job TEXT, Uf_operation TEXT, Uf_login TEXT, Uf_site TEXT, Uf_start "
         "INTEGER, "
         "Uf_end INTEGER, Uf_close INTEGER, RecordDate TEXT)",
         "INSERT INTO ozt_process_timing VALUES (1, 'v', 'Ann', '2026-12-16T09:00:00', '12', 'SIMPLESIH', "
         "'ann', "
         "'pc', 100, 200, 1, NULL)",
         "INSERT INTO ozt_process_timing VALUES (2, 'v', 'Ann', '2026-12-17T08:00:00', '13', 'SIMPLESIH', "
         "'ann', "
         "'pc', 300, 400, 1, NULL)",
         "INSERT INTO ozt_process_timing VALUES (3, 'v', 'Bo', '2026-12-17T09:00:00', '13', 'INSPECTION', "
         "'bo', "
         "'pc', 500, 0, 0, NULL)",
         "INSERT INTO ozt_process_timing VALUES (4, 'v', 'Ann', '2026-12-17T23:30:00', '14', 'SIMPLESIH', "
         "'ann', "
         "'pc', 600, 0, 0, NULL)"});
    std::unique_ptr<ProcessTimingDAO> dao(ProcessTimingDAOFactory::getDAO("server"));
    auto& server = dynamic_cast<MsSqlProcessTimingDAO&>(*dao);
    // Transactions 2 and 4 fit: 1 lies a day earlier, and 3 has another login and operation. The
    // timing at 23:30 shows that the range reaches into the late evening.
    const std::vector<ProcessTiming> day = server.readByLoginDay("ann", 2026, 12, 17, "SIMPLESIH");
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(day[0].transaction, 2) << "oldest first";
    EXPECT_EQ(day[1].job, "14");
    EXPECT_FALSE(day[1].closed);
    EXPECT_EQ(day[0].employee, "Ann");
    EXPECT_EQ(day[0].start, 300);
    EXPECT_EQ(server.readByJob("13").front().operation, "INSPECTION") << "newest first";
    EXPECT_EQ(server.readPostDates("13").size(), 2u);

    test::LogCapture log;
    // Releasing opens closed SIMPLESIH timings again where the job has no INSPECTION, so 12 is
    // opened and 13 stays closed.
    server.releaseSimpleSihCases();
    EXPECT_TRUE(log.contains("Released SIMPLESIH case: 12", "INFO"));
    EXPECT_FALSE(log.contains("case: 13")) << "job 13 was inspected";
    EXPECT_FALSE(server.readByJob("12").front().closed);
    // The list runs newest first, so back() is the SIMPLESIH timing of job 13; front() would be
    // its open INSPECTION.
    EXPECT_TRUE(server.readByJob("13").back().closed);
    // Nothing is left to release now: 12 and 14 are open and 13 is inspected.
    server.releaseSimpleSihCases();
    EXPECT_TRUE(log.contains("There are no cases of type SIMPLESIH to release.", "INFO"));
}

} // namespace
