// The statements that plain SQL can run, run on PostgreSQL through the database layer: the DB2
// order statements with their library rendered, and the SQL Server statements written without
// server-specific syntax.
#include "data/production/TavishDAO.h"
#include "data/sql/SqlCatalogue.h"

#include "data/tests/support/Postgres.h"

#include "odbc/DriverManager.h"
#include "odbc/SQLException.h"

#include "services/Environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <unistd.h>

using KTV::SqlCatalogue;
using KTV::SqlStatement;

namespace
{
// Runs catalogue statements against small tables that each test builds for itself, and checks the
// rows, counts and column names that come back. SetUp opens one connection and makes three schemas
// named after the process; TearDown drops them. A test creates its tables with run, fetches a
// statement from SqlCatalogue or TavishDAO, and passes it to query or update, which bind text
// values by the statement's own type list. The DB2 tests put the schema name before each table,
// while the others set search_path first, because their statements name tables without a schema.
// One result must be read to its end before the next query call, which replaces the shared current
// statement.
class PostgresStatementsTest : public ::testing::Test
{
protected:
    // Ordering matters here: the connection comes before the schemas, and the library variables
    // are set before a test body asks the catalogue for a DB2 statement.
    void SetUp() override
    {
        // Stands ahead of getConnection, so if it ends SetUp early the connection is still null,
        // which is the case TearDown tests for.
        KTV_REQUIRE_POSTGRES();
        connection = odbc::DriverManager::getConnection(KTV::test::postgresConnectionString());
        // Schema names of this process only: database tests run in parallel on one server.
        const std::string id = std::to_string(::getpid() % 100000000);
        // The modulo keeps at most eight digits, so with its two-letter prefix a name has ten
        // characters at most: process 123456789 gives KD23456789. The names are used unquoted, so
        // PostgreSQL folds them to lower case both when the schema is created and when a table is
        // addressed through it.
        dataLibrary = "KD" + id;
        customerLibrary = "KC" + id;
        orderSchema = "ko" + id;
        // A run that died before TearDown may have left schemas under the same process number.
        // Dropping them first keeps CREATE SCHEMA from failing, and CASCADE takes the tables
        // inside with them.
        for (const std::string& schema : {dataLibrary, customerLibrary, orderSchema})
            run("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        for (const std::string& schema : {dataLibrary, customerLibrary, orderSchema})
            run("CREATE SCHEMA " + schema);
        // The rendered DB2 statements have to point at this process's schemas, so a test must call
        // getDb2 after this point and not from a static initialiser.
        KTV::setEnv("M3_LIBRARY", dataLibrary);
        KTV::setEnv("M3_CUSCDTA_LIBRARY", customerLibrary);
    }

    // GoogleTest calls this even when SetUp stopped early, hence the null check before SQL is run.
    // The variables belong to the whole process, so they are emptied to keep later tests from
    // addressing schemas that are gone.
    void TearDown() override
    {
        if (connection)
            for (const std::string& schema : {dataLibrary, customerLibrary, orderSchema})
                run("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        KTV::setEnv("M3_LIBRARY", "");
        KTV::setEnv("M3_CUSCDTA_LIBRARY", "");
    }

    // For set-up SQL with its values already in the text. The prepared statement is a temporary
    // that ends with this line, and an error leaves as an exception, which ends the calling test.
    void run(const std::string& sql) { connection->prepareStatement(sql)->executeUpdate(); }

    // Binds the values (as text) by the statement's types and runs it as a query.
    std::unique_ptr<odbc::ResultSet> query(const SqlStatement& statement,
                                           const std::vector<std::string>& values)
    {
        // Held in a member so that the statement outlives this call while the caller walks the
        // result. Assigning here destroys the statement of the previous query.
        current = connection->prepareStatement(statement.text);
        bind(*current, statement, values);
        return current->executeQuery();
    }

    // Returns the number of rows touched, which the tests compare with the rows they seeded.
    // Nothing is read afterwards, so a local statement is enough and current stays as it was.
    int update(const SqlStatement& statement, const std::vector<std::string>& values)
    {
        auto prepared = connection->prepareStatement(statement.text);
        bind(*prepared, statement, values);
        return prepared->executeUpdate();
    }

    // Turns each text value into the type the catalogue declares for that marker, so a wrong
    // declared type shows up as a database error or a wrong result. Text that is no number makes
    // stoi or stod throw. It returns void because ASSERT_EQ can only be used in such a function.
    static void bind(odbc::PreparedStatement& prepared, const SqlStatement& statement,
                     const std::vector<std::string>& values)
    {
        ASSERT_EQ(values.size(), statement.binds.size()) << statement.name;
        for (size_t i = 0; i < values.size(); ++i)
        {
            // Markers count from 1 and the vectors from 0, so values[0] goes to marker 1.
            const int index = int(i) + 1;
            switch (statement.binds[i])
            {
            case odbc::SqlType::Integer:
                prepared.setInt(index, std::stoi(values[i]));
                break;
            case odbc::SqlType::Double:
                prepared.setDouble(index, std::stod(values[i]));
                break;
            case odbc::SqlType::Boolean:
                // Only the exact text "true" binds as true; "1" or "TRUE" would bind as false.
                prepared.setBoolean(index, values[i] == "true");
                break;
            case odbc::SqlType::Binary:
                prepared.setBytes(index, odbc::Bytes(values[i].begin(), values[i].end()));
                break;
            default:
                // Strings land here, and so do timestamps, which therefore need text that
                // PostgreSQL can read as an instant.
                prepared.setString(index, values[i]);
                break;
            }
        }
    }

    // The statement without its SQL Server table hints, which PostgreSQL lacks; the rest of the
    // text (columns, joins, markers) runs as it stands.
    static SqlStatement withoutTableHints(SqlStatement statement)
    {
        // Both spellings start with a space, so "FROM t WITH (NOLOCK) WHERE" becomes "FROM t
        // WHERE". The search repeats until none is left, since a join can carry one hint per
        // table. The parameter is a copy, so the caller's statement keeps its text, and the bind
        // and column lists pass through unchanged.
        for (const std::string hint : {" WITH (NOLOCK)", " WITH(NOLOCK)"})
            for (size_t at = statement.text.find(hint); at != std::string::npos;
                 at = statement.text.find(hint))
                statement.text.erase(at, hint.size());
        return statement;
    }

    // A value of the bound type for every marker.
    static std::vector<std::string> sample(const SqlStatement& statement)
    {
        // The values are fixed by type, so a row written with samples is found again by another
        // statement whose keys are samples too. Seed rows in the tests use the same 'A' and 1 for
        // that reason. Timestamp markers also get "A", which is no valid instant, so a test that
        // runs such statements has to replace it.
        std::vector<std::string> values;
        for (odbc::SqlType type : statement.binds)
            values.push_back(type == odbc::SqlType::Integer   ? "1"
                             : type == odbc::SqlType::Double  ? "1.5"
                             : type == odbc::SqlType::Boolean ? "true"
                                                              : "A");
        return values;
    }

    std::unique_ptr<odbc::Connection> connection;
    // Members are destroyed in reverse order of declaration, so this statement goes before the
    // connection that prepared it.
    std::unique_ptr<odbc::PreparedStatement> current;
    std::string dataLibrary, customerLibrary, orderSchema;
};
} // namespace

// Seeds one order in three tables spread over both libraries, so a statement rendered with the
// wrong library would not find its table.
TEST_F(PostgresStatementsTest, Db2OrderHeaderReadsRunOnTheRenderedLibraries)
{
    const std::string d = dataLibrary + ".", c = customerLibrary + ".";
    run("CREATE TABLE " + d + "OOHEAD (oacono int, oaorno varchar(10), oaorsl int, oaofno varchar(10))");
    // The two rows share the order number and differ in company. Company 2 has its own values, 20
    // and 'X', so a read that lost its company condition would show a second row.
    run("INSERT INTO " + d + "OOHEAD VALUES (1, '1000123', 66, 'OF7'), (2, '1000123', 20, 'X')");
    std::string items;
    // The flag columns default to 0, so the insert below names just the two it sets. A flag column
    // that the statement reads must be in this list, or the query fails.
    for (const char* column :
         {"ZOARTZ", "ZOBITZ", "ZOLANZ", "ZOLCAZ", "ZOLMOZ", "ZOLWAZ", "ZOLFIZ", "ZOLFSZ", "ZOLIMZ",
          "ZOLCOZ", "ZOLISZ", "ZOLOCZ", "ZOLSOZ", "ZOLVAZ", "ZOMATZ", "ZOPHOZ", "ZOUANZ", "ZOUCAZ",
          "ZOUMOZ", "ZOUWAZ", "ZOUFIZ", "ZOUIMZ", "ZOUCOZ", "ZOUISZ", "ZOUOCZ", "ZOUSOZ", "ZOUVAZ"})
        items += std::string(", ") + column + " int DEFAULT 0";
    run("CREATE TABLE " + c + "ZORECV (zocono int, zoorno varchar(10)" + items + ")");
    run("INSERT INTO " + c + "ZORECV (zocono, zoorno, ZOLCAZ, ZOMATZ) VALUES (1, '1000123', 2, 1)");
    run("CREATE TABLE " + c + "ozhead (ozcono int, ozorno varchar(10), ozemal varchar(60))");
    run("INSERT INTO " + c + "ozhead VALUES (1, '1000123', 'lab@example.com')");

    auto header = query(SqlCatalogue::getDb2("Db2CoDAO.readHeader"), {"1000123"});
    ASSERT_TRUE(header->next());
    EXPECT_EQ(header->getString("oaorno"), "1000123");
    EXPECT_EQ(header->getInt("oaorsl"), 66);
    EXPECT_FALSE(header->next()) << "company 1 only";

    // The statement is kept in a variable because its column list is needed after the query, to
    // look up each declared name in the result.
    SqlStatement flags = SqlCatalogue::getDb2("Db2CoDAO.readItemFlags");
    auto rows = query(flags, {"1000123"});
    ASSERT_TRUE(rows->next());
    for (const std::string& column : flags.columns)
        EXPECT_NO_THROW(rows->getInt(column)) << column;
    // The two flags have different values, 2 and 1, and the rest are 0, so reading the wrong
    // column would show.
    EXPECT_EQ(rows->getInt("ZOLCAZ"), 2);
    EXPECT_EQ(rows->getInt("ZOMATZ"), 1);

    auto email = query(SqlCatalogue::getDb2("Db2CoDAO.readEmail"), {"1000123"});
    ASSERT_TRUE(email->next());
    EXPECT_EQ(email->getString("ozemal"), "lab@example.com");
    auto ofno = query(SqlCatalogue::getDb2("Db2CoDAO.readOfno"), {"1000123"});
    ASSERT_TRUE(ofno->next());
    EXPECT_EQ(ofno->getString("oaofno"), "OF7");
}

// Follows one implant line through order lines, items, attributes and attribute definitions. The
// other rows are decoys that the conditions of the statements must leave out.
TEST_F(PostgresStatementsTest, Db2AttributeAndLineReadsFollowTheImplantLines)
{
    const std::string d = dataLibrary + ".";
    run("CREATE TABLE " + d +
        "OOLINE (obcono int, oborno varchar(10), obitno varchar(15), oborst int, obatnr int, "
        "obcodt int)");
    run("CREATE TABLE " + d + "MITMAS (mmcono int, mmitno varchar(15), mmitgr varchar(10))");
    run("CREATE TABLE " + d +
        "MOATTR (ahcono int, ahridn varchar(10), ahridl int, ahorca varchar(3), ahatnr int, "
        "ahatid varchar(10), ahanuf int, ahaalf varchar(30), ahatan int)");
    run("CREATE TABLE " + d + "MATRMA (aacono int, aaatid varchar(10), aaatgr varchar(10), aaatvc int)");
    // Order 1000124 differs from 1000123 in its status, 70 in place of 20, and 1000125 differs in
    // its item. The open-order read below must drop both.
    run("INSERT INTO " + d +
        "OOLINE VALUES (1, '1000123', 'ABUT1', 20, 501, 20260105), "
        "(1, '1000124', 'ABUT1', 70, 601, 20260105), (1, '1000125', 'SCREW', 20, 701, 20260105)");
    run("INSERT INTO " + d + "MITMAS VALUES (1, 'ABUT1', 'DA10'), (1, 'SCREW', 'SC10')");
    // Implant line 501 at tooth location 8 with two option attributes and one preference.
    run("INSERT INTO " + d +
        "MOATTR VALUES (1, '1000123', 1, '311', 501, 'IMPLL', 8, '', 8), "
        "(1, '1000123', 1, '311', 501, 'MATERIAL', 3, '', 0), (1, '1000123', 1, '311', 501, 'SHADE', 0, "
        "'A2', 0), "
        "(1, '1000123', 1, '311', 501, 'TAPER', 6, '', 0), (1, '1000123', 0, '311', 502, 'IMPLL', 9, '', 9)");
    // The definitions decide who returns an attribute: group OPTN goes to the options read and
    // PREFS to the preference read. The last number is the value type, 1 for text and 2 for a
    // number. IMPLL has no row here, so it appears in neither result.
    run("INSERT INTO " + d +
        "MATRMA VALUES (1, 'MATERIAL', 'OPTN', 2), (1, 'SHADE', 'OPTN', 1), "
        "(1, 'TAPER', 'PREFS', 2)");

    auto open = query(SqlCatalogue::getDb2("Db2CoDAO.readOpenOrders"), {});
    std::vector<std::string> orders;
    while (open->next())
        orders.push_back(open->getString("oborno"));
    // Comparing the whole vector checks both that the decoys are missing and that the order is
    // listed once.
    EXPECT_EQ(orders, std::vector<std::string>{"1000123"});

    auto options = query(SqlCatalogue::getDb2("Db2BusinessOptionsCoOptionDAO.read"), {"1000123"});
    std::map<std::string, std::string> values;
    while (options->next())
    {
        EXPECT_EQ(options->getString("conum"), "1000123");
        EXPECT_EQ(options->getInt("location"), 8);
        const int type = options->getInt("type");
        // The type tells which column holds the value. SHADE has type 1, so "A2" comes from the
        // alphanumeric column; MATERIAL has type 2, so "3" comes from the numeric one.
        values[options->getString("attribute")] =
            type == 1 ? options->getString("alphanumeric") : options->getString("numeric");
    }
    // TAPER must not be in this map, since its group is PREFS. A map ignores row order, so the
    // test does not depend on the order of the result.
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"MATERIAL", "3"}, {"SHADE", "A2"}}));

    auto preferences = query(SqlCatalogue::getDb2("Db2PreferenceDAO.read"), {"1000123", "8"});
    ASSERT_TRUE(preferences->next());
    EXPECT_EQ(preferences->getString("attribute"), "TAPER");
    EXPECT_EQ(preferences->getString("numeric"), "6");
    EXPECT_FALSE(preferences->next());

    auto teeth = query(SqlCatalogue::getDb2("Db2BusinessOptionsCaseItemDAO.readTeeth"), {"1000123"});
    ASSERT_TRUE(teeth->next());
    EXPECT_EQ(teeth->getInt("tooth_number"), 8);
    EXPECT_FALSE(teeth->next()) << "lines with ahridl 0 are not implant lines of the order";

    // Finds an order line by order and tooth: tooth 8 leads to attribute number 501, and that
    // number leads to the OOLINE row with its item and date.
    auto line = query(SqlCatalogue::getDb2("Db2BusinessOptionsCoItemDAO.read"), {"1000123", "8"});
    ASSERT_TRUE(line->next());
    EXPECT_EQ(line->getString("co_num"), "1000123");
    EXPECT_EQ(line->getString("item"), "ABUT1");
    EXPECT_EQ(line->getInt("case_tooth_id"), 501);
    EXPECT_EQ(line->getInt("due_date"), 20260105);
}

// Each operation row tests one condition, and the decoys have earlier dates than the right answer,
// so losing a condition would lower the minimum and fail the test.
TEST_F(PostgresStatementsTest, Db2MachineDateIsTheEarliestOperationStart)
{
    const std::string d = dataLibrary + ".";
    run("CREATE TABLE " + d +
        "mwohed (vhcono int, vhfaci varchar(3), vhprno varchar(15), vhmfno int, vhrorc int, "
        "vhrorn varchar(10))");
    run("CREATE TABLE " + d +
        "mwoope (vocono int, vofaci varchar(3), voprno varchar(15), vomfno int, "
        "voplgr varchar(10), vostdt int)");
    // Both heads name the same order, but the second has vhrorc 1 in place of 3, so its operations
    // must not count.
    run("INSERT INTO " + d +
        "mwohed VALUES (1, 'SE', 'P1', 11, 3, '1000123'), (1, 'SE', 'P2', 12, 1, '1000123')");
    // Of the four dates, 20251231 belongs to the second head and 20260101 to another work centre,
    // 10000. That leaves 20260110 and 20260108, and the smaller one is expected.
    run("INSERT INTO " + d +
        "mwoope VALUES (1, 'SE', 'P1', 11, '39210', 20260110), "
        "(1, 'SE', 'P1', 11, '39210', 20260108), (1, 'SE', 'P1', 11, '10000', 20260101), "
        "(1, 'SE', 'P2', 12, '39210', 20251231)");
    auto date = query(SqlCatalogue::getDb2("Db2CaseScheduleDAO.readMachineDate"), {"SE", "39210", "1000123"});
    ASSERT_TRUE(date->next());
    EXPECT_EQ(date->getInt("machine_date"), 20260108);
}

// Takes two teeth of one order through create, read, update and delete, with the ids the database
// hands out carried from step to step.
TEST_F(PostgresStatementsTest, PlainOrderStatementsRunOnTheOrderTables)
{
    // These statements name tables without a schema, so the search path must be set before the
    // tables are made. It holds for this connection only, and each test opens its own.
    run("SET search_path TO " + orderSchema);
    run("CREATE TABLE ccg_co_tooth_index (case_tooth_id serial PRIMARY KEY, co_num varchar(10), tooth_num "
        "int)");
    run("CREATE TABLE ccg_co_options (case_tooth_id int, opt_code varchar(30), opt_value varchar(60))");

    // Three spaces and seven digits fill the ten characters of co_num. The padding is part of the
    // value, so the reads below must pass the same padded text to match.
    EXPECT_EQ(update(SqlCatalogue::get("MsSqlCaseToothIndexDAO.create"), {"   1000123", "8"}), 1);
    EXPECT_EQ(update(SqlCatalogue::get("MsSqlCaseToothIndexDAO.create"), {"   1000123", "9"}), 1);
    auto teeth =
        query(withoutTableHints(SqlCatalogue::get("MsSqlCaseToothIndexDAO.readOrder")), {"   1000123"});
    std::map<int, int> idOfTooth;
    while (teeth->next())
        idOfTooth[teeth->getInt("tooth_num")] = teeth->getInt("case_tooth_id");
    // Checked before the lookups, because operator[] on a map adds a missing tooth with id 0, and
    // the later steps would then work on an id that does not exist.
    ASSERT_EQ(idOfTooth.size(), 2u);
    const std::string tooth8 = std::to_string(idOfTooth[8]), tooth9 = std::to_string(idOfTooth[9]);

    const SqlStatement create = SqlCatalogue::get("MsSqlDesignOptionsCoOptionDAO.create");
    // Three options are written, two for tooth 8 and one for tooth 9. IMPLANT exists for both
    // teeth, so a statement that ignored the tooth would touch or return too many rows.
    update(create, {tooth8, "IMPLANT", "1"});
    update(create, {tooth8, "MATERIAL", "2"});
    update(create, {tooth9, "IMPLANT", "4"});
    // The values follow the markers in the text: new value first, then tooth id and option code.
    // One row is expected, the MATERIAL of tooth 8, which goes from 2 to 3.
    EXPECT_EQ(update(SqlCatalogue::get("MsSqlDesignOptionsCoOptionDAO.update"), {"3", tooth8, "MATERIAL"}),
              1);
    SqlStatement one = withoutTableHints(SqlCatalogue::get("MsSqlDesignOptionsCoOptionDAO.readOption"));
    // The table and order columns are read without the query's aliases.
    auto option = query(one, {"   1000123", "8", "MATERIAL"});
    ASSERT_TRUE(option->next());
    for (const std::string& column : one.columns)
        EXPECT_NO_THROW(option->getString(column)) << column;
    EXPECT_EQ(option->getString("opt_value"), "3");
    EXPECT_EQ(option->getInt("tooth_num"), 8);

    // The way back from order and tooth number to the generated id; it must agree with what
    // readOrder returned for tooth 9.
    auto found =
        query(withoutTableHints(SqlCatalogue::get("MsSqlCaseToothIndexDAO.find")), {"   1000123", "9"});
    ASSERT_TRUE(found->next());
    EXPECT_EQ(found->getInt("case_tooth_id"), idOfTooth[9]);
    SqlStatement all = withoutTableHints(SqlCatalogue::get("MsSqlDesignOptionsCoOptionDAO.readOrder"));
    auto options = query(all, {"   1000123"});
    int count = 0;
    while (options->next())
    {
        for (const std::string& column : all.columns)
            EXPECT_NO_THROW(options->getString(column)) << column;
        ++count;
    }
    // Two options of tooth 8 and one of tooth 9. The update above changed a row and added none.
    EXPECT_EQ(count, 3);
    // The order of the deletes sets the counts. Once IMPLANT is gone, tooth 8 has just MATERIAL
    // left, so deleting the whole tooth removes one row; without this step it would be two.
    EXPECT_EQ(update(SqlCatalogue::get("MsSqlDesignOptionsCoOptionDAO.destroyOption"), {tooth8, "IMPLANT"}),
              1);
    EXPECT_EQ(update(SqlCatalogue::get("MsSqlDesignOptionsCoOptionDAO.destroyCaseTooth"), {tooth9}), 1);
    EXPECT_EQ(update(SqlCatalogue::get("MsSqlDesignOptionsCoOptionDAO.destroyCaseTooth"), {tooth8}), 1);
}

// Runs writes with sample values against tables whose seed rows carry the same samples as keys, so
// each statement must hit exactly one row.
TEST_F(PostgresStatementsTest, PlainWritesMatchTheirTables)
{
    run("SET search_path TO " + orderSchema);
    // The column list is built by hand, so a column added to the co update must be added here too,
    // or PostgreSQL rejects the statement. Columns with dates in their names are text as well, so
    // they can hold the sample "A".
    std::string co = "CREATE TABLE co (co_num varchar(10)";
    for (const char* text : {"type",
                             "cust_num",
                             "Uf_OrderByNum",
                             "contact",
                             "phone",
                             "stat",
                             "Uf_GPCoNum",
                             "Uf_IncomingNotes",
                             "Uf_Email",
                             "Uf_CreditCard1",
                             "Uf_CreditCompany1",
                             "Uf_CreditName1",
                             "Uf_ExpirationDate1",
                             "terms_code",
                             "ship_code",
                             "charfld1",
                             "charfld2",
                             "datefld",
                             "slsman",
                             "pricecode",
                             "Uf_ConfigDate",
                             "Uf_ship_notice",
                             "cust_po",
                             "Uf_helddate"})
        co += std::string(", ") + text + " varchar(40)";
    for (const char* number : {"cust_seq", "Uf_Articulator", "Uf_BiteReg", "Uf_Matrix", "Uf_Photos",
                               "Uf_hold_not_visible_to_customer", "Uf_ZimmerProduct"})
        co += std::string(", ") + number + " int";
    // Two sides times twelve items give 24 integer columns, from Uf_LowerAnalog to
    // Uf_UpperVacuumStent.
    for (const char* side : {"Lower", "Upper"})
        for (const char* item :
             {"Analog", "Cast", "DiagModel", "DiagWaxUp", "FixtureLevelIndex", "FLIScrew", "ImpressionTray",
              "ITCoping", "ITScrew", "OcclusalBiteRim", "SoftTissue", "VacuumStent"})
            co += std::string(", Uf_") + side + item + " int";
    run(co + ")");
    // The key is 'A' because that is what sample gives a text marker; with another order number
    // the update would find no row.
    run("INSERT INTO co (co_num) VALUES ('A')");
    run("CREATE TABLE ozt_settings (Uf_setting_id serial, Uf_type varchar(40), Uf_name varchar(40), "
        "Uf_value varchar(200))");
    run("CREATE TABLE ozt_conusabutment_parameters (Uf_seq int, Uf_case_tooth_id int, Uf_version "
        "varchar(20), "
        "Uf_operation varchar(40), Uf_top_diameter float, Uf_core_height float, Uf_poi_taper_angle float, "
        "Uf_site varchar(4), Uf_operator_type varchar(10))");
    run("CREATE TABLE ozt_interface_material_xref (Uf_interface_id int, Uf_material_item varchar(20))");
    run("CREATE TABLE ozt_occ_evals (Uf_occ_id serial, Uf_decision int, Uf_comments varchar(200))");
    // The serial column gives this first row the id 1, the same value sample binds for an integer
    // marker.
    run("INSERT INTO ozt_occ_evals (Uf_decision) VALUES (0)");
    run("CREATE TABLE CCGRouting (job varchar(20), suffix int, opernum int, Uf_EndDate varchar(20), "
        "Uf_OpComplete int, Uf_HoldOp int, CreatedBy varchar(40))");
    run("INSERT INTO CCGRouting VALUES ('A', 1, 1, '', 0, 0, '')");
    run("CREATE TABLE ozt_automation_cpp_items (uf_id int, uf_name varchar(40), uf_type varchar(10), "
        "uf_autoinit int)");
    run("INSERT INTO ozt_automation_cpp_items VALUES (1, 'crown', 'int', 1), (2, 'other', 'int', 0)");

    // Pairs a catalogue name with the number of rows it must touch.
    struct Write
    {
        const char* name;
        int rows;
    };
    // The sequence counts: a create comes before the update and delete of the same table, because
    // they work on the row it wrote. The remaining updates rely on the rows seeded above.
    const Write writes[] = {
        {"MsSqlCoDAO.update", 1},
        {"MsSqlSettingDAO.create", 1},
        {"MsSqlSettingDAO.update", 1},
        {"MsSqlConusAbutmentParametersDAO.create", 1},
        {"MsSqlConusAbutmentParametersDAO.update", 1},
        {"MsSqlConusAbutmentParametersDAO.delete", 1},
        {"MsSqlInterfaceMaterialXrefDAO.create", 1},
        {"MsSqlOccEvalDAO.update", 1},
        {"MsSqlCaseScheduleDAO.hold", 1},
    };
    for (const Write& write : writes)
    {
        const SqlStatement statement = SqlCatalogue::get(write.name);
        // Catching per statement reports the failure under its name and lets the loop go on;
        // otherwise the first error would hide the results of the rest.
        try
        {
            EXPECT_EQ(update(statement, sample(statement)), write.rows) << write.name;
        }
        catch (const odbc::SQLException& error)
        {
            ADD_FAILURE() << write.name << ": " << error.what();
        }
    }
    // Of the two seeded items just crown has uf_autoinit 1, so a second row would mean the
    // condition was lost.
    const SqlStatement items = SqlCatalogue::get("MsSqlAutomationCPPDAO.readItems");
    auto rows = query(items, {});
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->getString("uf_name"), "crown");
    EXPECT_FALSE(rows->next());
}

namespace
{
// Gives the column type that accepts what bind sends for the same SqlType. The two switches must
// stay in step: a type added to one needs a matching case in the other, or it falls back to text.
std::string pgType(odbc::SqlType type)
{
    switch (type)
    {
    case odbc::SqlType::Integer:
        return "int";
    case odbc::SqlType::Double:
        return "double precision";
    case odbc::SqlType::Boolean:
        return "boolean";
    case odbc::SqlType::Timestamp:
        return "timestamp";
    case odbc::SqlType::Binary:
        return "bytea";
    default:
        return "varchar(200)";
    }
}

// The table and columns of an "INSERT INTO table (a, b) VALUES ..." text.
std::pair<std::string, std::vector<std::string>> insertTarget(const std::string& text)
{
    // Twelve is the length of "INSERT INTO ". For "INSERT INTO t (a, b) VALUES" open is 13, so the
    // table is "t", and the list between the brackets is "a, b". The text must have this exact
    // form, with one space before the bracket.
    const size_t open = text.find(" (");
    const std::string table = text.substr(12, open - 12);
    const size_t close = text.find(')', open);
    std::vector<std::string> columns;
    std::string list = text.substr(open + 2, close - open - 2);
    // Cuts at ", " and stops after the name that has no separator behind it. With "a, b" the first
    // pass takes "a" and moves start to 3, and the second takes "b" and leaves the loop.
    for (size_t start = 0; start <= list.size();)
    {
        size_t comma = list.find(", ", start);
        columns.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 2;
    }
    return {table, columns};
}
} // namespace

// Each per-tooth design table is made from the columns its create writes; every other statement
// of the table that PostgreSQL can run (all but the "TOP(1)" reads and the map statements) then
// runs on it: the statements agree with each other on names and bound types.
TEST_F(PostgresStatementsTest, DesignTableStatementsAgreeWithTheColumnsTheirCreateWrites)
{
    run("SET search_path TO " + orderSchema);
    run("CREATE FUNCTION " + orderSchema +
        ".getdate() RETURNS timestamp LANGUAGE SQL AS 'SELECT now()::timestamp'");
    run("CREATE TABLE ozt_texture_maps (Uf_texture_map_id int, Uf_case_tooth_id int, Uf_texture_map_data "
        "bytea)");
    run("CREATE TABLE ozt_bump_maps (Bump_map_id int, Uf_case_tooth_id int, Bump_map_data bytea)");
    run("CREATE TABLE ccg_co_tooth_index (case_tooth_id int, co_num varchar(10), tooth_num int)");
    // The tooth id is 1 because sample binds 1 for an integer marker, so a lookup by that id finds
    // order 1001.
    run("INSERT INTO ccg_co_tooth_index VALUES (1, '1001', 8)");

    const char* owners[] = {"MsSqlTransformerDAO",           "MsSqlArchParametersDAO",
                            "MsSqlTransformParametersDAO",   "MsSqlRestorationDAO",
                            "MsSqlCrownParametersDAO",       "MsSqlMarginParametersDAO",
                            "MsSqlCrownOffsetParametersDAO", "MsSqlCrownBottomParametersDAO",
                            "MsSqlAbutmentParametersDAO",    "MsSqlConusAbutmentParametersDAO",
                            "MsSqlModelValuesDAO",           "MsSqlExportValueDAO"};
    const std::vector<std::string> names = SqlCatalogue::names();
    for (const std::string owner : owners)
    {
        // Adds the class name to failure messages from this pass, which the bare row-count checks
        // would not show.
        SCOPED_TRACE(owner);
        const SqlStatement create = SqlCatalogue::get(owner + ".create");
        auto [table, columns] = insertTarget(create.text);
        // RecordDate is added by hand, as are the extra columns further down. None of them may
        // also be in the column list of the create, since PostgreSQL refuses a table with the same
        // column twice.
        std::string ddl = "CREATE TABLE " + table + " (RecordDate timestamp";
        std::set<std::string> known;
        // Two counters are needed because a value from getdate() takes a column but no marker. For
        // columns d, x, y with VALUES (getdate(), ?, ?), d becomes a timestamp, x takes binds[0]
        // and y takes binds[1].
        for (size_t i = 0, bound = 0; i < columns.size(); ++i)
        {
            const bool serverValue = create.text.find("VALUES (getdate()") != std::string::npos && i == 0;
            ddl += ", " + columns[i] + " " + (serverValue ? "timestamp" : pgType(create.binds[bound++]));
            known.insert(columns[i]);
        }
        if (owner == "MsSqlExportValueDAO")
            ddl += ", Uf_export_values_id serial";
        if (owner == "MsSqlAbutmentParametersDAO")
            for (const std::string& column : SqlCatalogue::get(owner + ".readAll").columns)
                if (!known.count(column))
                    ddl += ", " + column + " double precision"; // the older columns no statement writes
        if (owner == "MsSqlCrownBottomParametersDAO")
            ddl += ", Uf_version varchar(20), Uf_operation varchar(40)";
        run(ddl + ")");

        // Writes the single row that the statements below read and update. They bind the same
        // samples, so their keys match it.
        EXPECT_EQ(update(create, sample(create)), 1);
        for (const std::string& name : names)
        {
            // rfind with position 0 tests for a prefix. The dot after the owner keeps out a class
            // whose name merely begins with this one, and the create is skipped because it has
            // already run.
            if (name.rfind(owner + ".", 0) != 0 || name == owner + ".create")
                continue;
            SqlStatement statement = withoutTableHints(SqlCatalogue::get(name));
            const std::string& text = statement.text;
            // Besides the text PostgreSQL cannot run, this leaves out deletes, destroys and
            // resets, so the one row survives for the other statements whatever order the
            // catalogue lists them in.
            if (text.find("TOP(1)") != std::string::npos || text.find("varbinary") != std::string::npos ||
                text.find("NOT IN") != std::string::npos || name.find(".delete") != std::string::npos ||
                name.find(".destroy") != std::string::npos || name.find(".reset") != std::string::npos)
                continue;
            try
            {
                // A statement that declares no columns is taken as a write and must change the one
                // row. Otherwise it is a read, which must return that row with each declared
                // column.
                if (statement.columns.empty())
                    EXPECT_EQ(update(statement, sample(statement)), 1) << name;
                else
                {
                    std::vector<std::string> values = sample(statement);
                    // The span from 2000 to 2100 takes in the current time, which is what the
                    // getdate() made above returns.
                    if (name == "MsSqlExportValueDAO.readBetween") // instants bound as text
                        values = {"2000-01-01 00:00:00", "2100-01-01 00:00:00"};
                    auto rows = query(statement, values);
                    ASSERT_TRUE(rows->next()) << name;
                    for (const std::string& column : statement.columns)
                        EXPECT_NO_THROW(rows->getString(column)) << name << " " << column;
                }
            }
            catch (const odbc::SQLException& error)
            {
                ADD_FAILURE() << name << ": " << error.what();
            }
        }
        // Deletes last: the row goes, and the existence check then finds nothing.
        for (const char* use : {".delete", ".destroy"})
        {
            // A class need not have both names, so the list is searched before the statement is
            // fetched.
            if (!std::count(names.begin(), names.end(), owner + use))
                continue;
            const SqlStatement remove = SqlCatalogue::get(owner + use);
            EXPECT_EQ(update(remove, sample(remove)), 1) << use;
            if (std::count(names.begin(), names.end(), owner + ".exists"))
            {
                const SqlStatement exists = withoutTableHints(SqlCatalogue::get(owner + ".exists"));
                // Runs with the same samples as the delete, so an empty result shows that both
                // statements mean the same row.
                EXPECT_FALSE(query(exists, sample(exists))->next());
            }
        }
    }
}

// Checks the meaning of reads and not just their names: the seed rows are chosen so that a lost
// join, filter or sort order changes the result.
TEST_F(PostgresStatementsTest, CatalogueReadsKeepTheirJoinsAndConditions)
{
    run("SET search_path TO " + orderSchema);
    std::string interfaces = "CREATE TABLE ozt_interface_parameters (Uf_implant_id int, Uf_interface_id int, "
                             "Uf_material_id int";
    // The measures default to 0, so the insert can leave out those the test does not look at. A
    // name missing here fails the read that selects it.
    for (const char* column :
         {"Uf_interface_dia",   "Uf_hex_depth",         "Uf_hex_size",      "Uf_cbore_dia",
          "Uf_cbore_height",    "Uf_thru_bore_dia",     "Uf_ko_dia",        "Uf_ko_height",
          "Uf_ko_dia_2nd",      "Uf_ko_height_2nd",     "Uf_leadin_dia",    "Uf_leadin_height",
          "Uf_leadin_dia_2nd",  "Uf_leadin_height_2nd", "Uf_cap_angle",     "Uf_cap_dia",
          "Uf_interface_angle", "Uf_eps_start_height",  "Uf_trans_dia_1st", "Uf_trans_dia",
          "Uf_trans_height",    "Uf_curve_rad",         "Uf_max_asa_angle"})
        interfaces += std::string(", ") + column + " double precision DEFAULT 0";
    run(interfaces + ")");
    run("CREATE TABLE ozt_materials (Uf_material_id int, Uf_name varchar(20))");
    run("INSERT INTO ozt_materials VALUES (1, 'TITANIUM'), (2, 'ZIRCONIA')");
    // Implant 5 has two titanium interfaces; interface 40 names a material that does not exist.
    run("INSERT INTO ozt_interface_parameters (Uf_implant_id, Uf_interface_id, Uf_material_id, Uf_hex_size) "
        "VALUES "
        "(5, 31, 1, 2.5), (5, 12, 1, 2.4), (5, 20, 2, 2.0), (6, 40, 9, 1.0)");
    const SqlStatement byImplant =
        withoutTableHints(SqlCatalogue::get("MsSqlInterfaceParametersDAO.readByImplant"));
    // Implant 5 has interfaces 31, 12 and 20. The material name drops 20, which is zirconia, and
    // 12 was inserted after 31, so insertion order alone would not put it first.
    auto first = query(byImplant, {"5", "TITANIUM"});
    ASSERT_TRUE(first->next());
    EXPECT_EQ(first->getInt("Uf_interface_id"), 12) << "lowest interface id first";
    for (const std::string& column : byImplant.columns)
        EXPECT_NO_THROW(first->getString(column)) << column;
    EXPECT_EQ(first->getString("Uf_name"), "TITANIUM");
    const SqlStatement byId = withoutTableHints(SqlCatalogue::get("MsSqlInterfaceParametersDAO.read"));
    EXPECT_TRUE(query(byId, {"20"})->next());
    // Interface 40 points to material 9, while the material table holds just 1 and 2, so a join
    // that kept unmatched rows would return it.
    EXPECT_FALSE(query(byId, {"40"})->next()) << "an interface without material row is not returned";

    run("CREATE TABLE ozt_interface_screw_xref (Uf_interface_id int, Uf_screw_id int, Uf_default int)");
    run("INSERT INTO ozt_interface_screw_xref VALUES (12, 3, 0), (12, 4, 1), (20, 5, 0)");
    const SqlStatement screw = withoutTableHints(SqlCatalogue::get("MsSqlInterfaceScrewXrefDAO.read"));
    // The second value is the default flag. Interface 12 has screw 3 with flag 0 and screw 4 with
    // flag 1, so 4 is expected; interface 20 has just a screw with flag 0 and returns nothing.
    auto defaultScrew = query(screw, {"12", "1"});
    ASSERT_TRUE(defaultScrew->next());
    EXPECT_EQ(defaultScrew->getInt("Uf_screw_id"), 4);
    EXPECT_FALSE(query(screw, {"20", "1"})->next()) << "no default screw";

    run("CREATE TABLE ozt_margin_templates (Uf_type varchar(20), Uf_MarginWidthOption varchar(20), "
        "Uf_contour_face_bias float, Uf_contour_face_left_weight float, Uf_contour_face_right_weight float, "
        "Uf_contour_ling_left_weight float, Uf_contour_ling_right_weight float)");
    run("INSERT INTO ozt_margin_templates VALUES ('init_8', 'wide', 1, 2, 3, 4, 5), ('init_8', 'narrow', 6, "
        "7, 8, 9, "
        "10)");
    auto templates = query(withoutTableHints(SqlCatalogue::get("MsSqlMarginTemplatesDAO.readForWidthOption")),
                           {"init_8", "narrow"});
    ASSERT_TRUE(templates->next());
    // Both templates share the type init_8, and their last columns are 5 and 10, so 10 proves that
    // the narrow row was picked by its width option.
    EXPECT_EQ(templates->getDouble("Uf_contour_ling_right_weight"), 10.0);
    EXPECT_FALSE(templates->next());
    auto byKey = query(withoutTableHints(SqlCatalogue::get("MsSqlMarginTemplatesDAO.read")), {"init_8"});
    int rows = 0;
    while (byKey->next())
        ++rows;
    EXPECT_EQ(rows, 2) << "the key alone";
}

// The two statements come from the same function but read uf_case_number differently: one table
// holds export ids in it, the other order numbers.
TEST_F(PostgresStatementsTest, HandOverChecksLookForTheOrderOrItsExports)
{
    run("SET search_path TO " + orderSchema);
    run("CREATE TABLE ccg_co_tooth_index (case_tooth_id int, co_num varchar(10), tooth_num int)");
    run("CREATE TABLE ozt_export_values (Uf_export_values_id int, Uf_case_tooth_id int)");
    run("CREATE TABLE ozt_tavish_export (uf_case_number int, uf_end_time timestamp)");
    run("CREATE TABLE ozt_tavish_grellan (uf_case_number int, uf_end_time timestamp)");
    // The link runs from order through tooth to export: 1001 has tooth id 101 and export 7001, and
    // 1002 has 102 and 7002. The three number ranges do not overlap, so a match on the wrong kind
    // of number cannot pass unseen.
    run("INSERT INTO ccg_co_tooth_index VALUES (101, '1001', 8), (102, '1002', 9)");
    run("INSERT INTO ozt_export_values VALUES (7001, 101), (7002, 102)");
    // Order 1001 has an export still in process; 1002's exports are all finished.
    run("INSERT INTO ozt_tavish_export VALUES (7001, NULL), (7002, now())");
    run("INSERT INTO ozt_tavish_grellan VALUES (1002, NULL), (7001, NULL)");

    const SqlStatement exports = withoutTableHints(KTV::TavishDAO::tableQuery("ozt_tavish_export"));
    // Order 1001 leads to export 7001, whose end time is null, so a row is returned. Order 1002
    // leads to 7002, which has an end time, so there is none.
    EXPECT_TRUE(query(exports, {"1001"})->next());
    EXPECT_FALSE(query(exports, {"1002"})->next());
    const SqlStatement grellan = withoutTableHints(KTV::TavishDAO::tableQuery("ozt_tavish_grellan"));
    auto order = query(grellan, {"1002"});
    ASSERT_TRUE(order->next());
    EXPECT_EQ(order->getInt("uf_case_number"), 1002);
    // The unfinished row 7001 is an export id of order 1001, placed there as a decoy: it would be
    // found if this statement also went through the exports.
    EXPECT_FALSE(query(grellan, {"1001"})->next()) << "the order number itself is looked for";
}

// The catalogue, inspection, evaluation, timing, settings and routing tables as their layouts
// describe them; every statement of their classes that PostgreSQL can run (all but those using
// server functions) runs on them and finds every column it reads.
TEST_F(PostgresStatementsTest, OtherTableStatementsMatchTheTableLayouts)
{
    run("SET search_path TO " + orderSchema);
    // Each entry is the part after CREATE TABLE. Names and types have to follow the real layouts,
    // since the test is only as good as this list.
    const char* tables[] = {
        "ozt_implants (Uf_implant_id int, Uf_description varchar(60))",
        "ozt_interface_material_xref (Uf_interface_id int, Uf_material_item varchar(20))",
        "ozt_screws (Uf_screw_id int, Uf_head_height float, Uf_head_dia float, Uf_chamfer_height float, "
        "Uf_chamfer_angle float)",
        "ozt_blanks (Uf_blank_id int, Uf_dia float, Uf_height float, Uf_number varchar(20), Uf_item "
        "varchar(20))",
        "ozt_tooth_data (Uf_tooth_data_id int, Uf_occ_clearance float, Uf_min_occ_clearance float, "
        "Uf_max_occ_clearance float)",
        "ozt_automation_cpp_items (uf_id int, uf_name varchar(40), uf_type varchar(10), uf_autoinit int)",
        "ozt_automation_cpp (uf_ezqr_item_id int, uf_value varchar(40), uf_teeth_numbers varchar(100), "
        "uf_customer_id int)",
        "ozt_inspection_criteria (Uf_insp_item varchar(40), Uf_lower_bound_f1 float, Uf_upper_bound_f1 "
        "float, "
        "Uf_lower_bound_i1 int, Uf_upper_bound_i1 int, Uf_lower_tol float, Uf_upper_tol float, "
        "Uf_ideal_value float, "
        "Uf_tooth_type varchar(20), Uf_apply_cond varchar(40))",
        "ozt_inspection_model_parameters (Uf_insp_id serial, Uf_version varchar(20), Uf_operation "
        "varchar(40), "
        "Uf_abutment_id int, Uf_abutment_seq int, Uf_crown_id int, Uf_crown_seq int, Uf_margin_id int, "
        "Uf_margin_seq int, Uf_abutment_transform_seq int, Uf_crown_transform_seq int, "
        "Uf_margin_use_abutment_transform int, Uf_status varchar(20), Uf_export_id int)",
        "ozt_inspection_results (Uf_insp_id int, Uf_insp_item varchar(40), Uf_measurement float, "
        "Uf_min_value float, "
        "Uf_ideal_value float, Uf_max_value float, Uf_status varchar(20), Uf_accept_reason varchar(40), "
        "Uf_accept_details varchar(200))",
        "ozt_occ_evals (Uf_occ_id serial, Uf_co_num varchar(10), Uf_scan_date timestamp, Uf_occ_min_dist "
        "float, "
        "Uf_num_contact_points int, Uf_num_contact_area int, Uf_contact_regions varchar(200), Uf_roll float, "
        "Uf_pitch float, Uf_move_FB float, Uf_move_UD float, Uf_result varchar(20), Uf_status varchar(20), "
        "Uf_error_msg varchar(200), Uf_scan_site varchar(4), Uf_login varchar(40), Uf_decision int, "
        "Uf_comments varchar(200), Uf_override_reason varchar(40), Uf_scanner_comments varchar(200), "
        "Uf_move_amount float, Uf_dist_bt_after_move float, RecordDate timestamp DEFAULT now())",
        "ozt_occ_override_reasons (Uf_override_reason varchar(40), Uf_override_description varchar(200))",
        "ozt_process_timing (Uf_transaction serial, Uf_version varchar(20), Uf_employee varchar(40), "
        "Uf_postdate timestamp, Uf_job varchar(20), Uf_operation varchar(40), Uf_login varchar(40), "
        "Uf_site varchar(4), Uf_start int, Uf_end int, Uf_close int)",
        "ozt_settings (Uf_setting_id serial, Uf_type varchar(40), Uf_name varchar(40), Uf_value "
        "varchar(200))",
        "ccg_co_tooth_index (case_tooth_id serial, co_num varchar(10), tooth_num int)",
        "jobroute (job varchar(20), suffix int, oper_num int, wc varchar(20))",
        "CCGRouting (job varchar(20), suffix int, opernum int, Uf_EndDate varchar(20), Uf_OpComplete int, "
        "Uf_HoldOp int, CreatedBy varchar(40))",
    };
    for (const char* table : tables)
        run(std::string("CREATE TABLE ") + table);

    // The names end in a dot so that the prefix test takes whole class names. A class must be
    // listed here for its statements to run, and its tables must be in the list above.
    const char* owners[] = {"MsSqlImplantDataDAO.",
                            "MsSqlInterfaceMaterialXrefDAO.",
                            "MsSqlScrewDataDAO.",
                            "MsSqlBlankDAO.",
                            "MsSqlToothDataDAO.",
                            "MsSqlAutomationCPPDAO.",
                            "MsSqlInspectionCriteriaDAO.",
                            "MsSqlInspectionReportDAO.",
                            "MsSqlOccEvalDAO.",
                            "MsSqlProcessTimingDAO.",
                            "MsSqlSettingDAO.",
                            "MsSqlCaseToothIndexDAO.",
                            "MsSqlCaseScheduleDAO."};
    int ran = 0;
    for (const std::string& name : SqlCatalogue::names())
    {
        bool owned = false;
        for (const char* owner : owners)
            owned = owned || name.rfind(owner, 0) == 0;
        const SqlStatement statement = withoutTableHints(SqlCatalogue::get(name));
        // Unlike the design table test, this one makes no getdate() function, so statements that
        // call it are passed over, as are those with CONVERT.
        if (!owned || statement.text.find("getdate") != std::string::npos ||
            statement.text.find("CONVERT") != std::string::npos)
            continue;
        std::vector<std::string> values = sample(statement);
        // The sample "A" cannot be read as a timestamp, so those markers get a fixed instant. In
        // readByLoginDay each marker gets it, whatever its declared type.
        for (size_t i = 0; i < values.size(); ++i)
            if (statement.binds[i] == odbc::SqlType::Timestamp ||
                name == "MsSqlProcessTimingDAO.readByLoginDay")
                values[i] = "2026-01-08 10:00:00";
        try
        {
            // Row counts are not compared here, because these tables start empty and an update may
            // rightly touch nothing. The point is that PostgreSQL accepts the text and the bound
            // types.
            if (statement.columns.empty())
                update(statement, values);
            else
            {
                auto rows = query(statement, values);
                // findColumn looks the name up in the result's description, so this works without
                // a row, where a getter would need next() to have found one.
                for (const std::string& column : statement.columns)
                    EXPECT_NO_THROW(rows->findColumn(column)) << name << " " << column;
            }
            // Reached when the statement ran without an exception, so it counts accepted
            // statements and not the skipped ones.
            ++ran;
        }
        catch (const odbc::SQLException& error)
        {
            ADD_FAILURE() << name << ": " << error.what();
        }
    }
    // Guards against a pass that tested nothing: if class names changed or the filter grew too
    // wide, the loop would skip statements without a failure, and this lower limit would catch it.
    EXPECT_GE(ran, 45);
}
