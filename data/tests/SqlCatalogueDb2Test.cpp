// DB2 statements rendered with their M3 library.
#include "data/sql/SqlCatalogue.h"

#include "data/orders/Db2OrderValues.h"

#include "services/Environment.h"

#include <gtest/gtest.h>

using KTV::SqlCatalogue;

// Checks the DB2 side of the statement catalogue: getDb2 puts a library name from the environment
// where the stored text has its placeholder, and refuses a name it does not accept. The library is
// read at each call, so a test changes a variable and asks again without resetting the catalogue.
// The environment is the state the tests share, so the fixture sets the same three variables
// before and after each one. The two Db2OrderValues tests stand apart and check plain conversions
// of a status number and a date text.
class SqlCatalogueDb2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV::setEnv("M3_LIBRARY", "");
        KTV::setEnv("M3_CUSCDTA_LIBRARY", "");
        KTV::setEnv("QUORVANE_ENV", "test");
    }
    // Runs the same assignments again, so a library name set inside a test does not reach the next
    // one.
    void TearDown() override { SetUp(); }
};

TEST_F(SqlCatalogueDb2Test, EveryPlaceholderIsRenderedWithItsLibrary)
{
    // With both library variables blanked by SetUp and the environment "test", the header table is
    // expected in MVXCDTA901.
    EXPECT_EQ(SqlCatalogue::getDb2("Db2CoDAO.readHeader").text,
              "SELECT t1.oaorno, t1.oaorsl FROM MVXCDTA901.OOHEAD t1 WHERE t1.oacono = 1 AND t1.oaorno = ?");
    KTV::setEnv("M3_LIBRARY", "MLIB");
    KTV::setEnv("M3_CUSCDTA_LIBRARY", "CLIB");
    EXPECT_EQ(SqlCatalogue::getDb2("Db2BusinessOptionsCoItemDAO.read").text,
              "select oborno as co_num, obitno as item, ahatnr as case_tooth_id, obcodt as due_date from "
              "MLIB.ooline, "
              "MLIB.MOATTR where obcono = 1 and oborno = ? and obatnr = ahatnr and obcono= ahcono and "
              "ahatid='IMPLL' and ahanuf=?");
    // The stored text of this statement has the same __LIBRARY__ placeholder as the order line
    // read above, yet it must get CLIB and not MLIB. The choice of library therefore belongs to
    // the statement or its table, not to the placeholder.
    EXPECT_EQ(SqlCatalogue::getDb2("Db2CoDAO.readEmail").text,
              "SELECT ozemal FROM CLIB.ozhead WHERE ozcono=1 AND ozorno=?");
    EXPECT_NE(SqlCatalogue::getDb2("Db2CoDAO.readItemFlags").text.find("FROM CLIB.ZORECV"),
              std::string::npos);
    for (const std::string& name : SqlCatalogue::names())
    {
        if (name.rfind("Db2", 0) == 0)
        {
            // Two underscores in a row would be the rest of an unrendered placeholder, so a new
            // Db2 statement is covered here as soon as the catalogue holds it.
            EXPECT_EQ(SqlCatalogue::getDb2(name).text.find("__"), std::string::npos) << name;
        }
    }
}

TEST_F(SqlCatalogueDb2Test, LibraryThatIsNoPlainShortNameIsRefused)
{
    // Each value breaks the plain name in its own way: a dot, a blank, a semicolon, eleven
    // characters, hyphens, a quote, a leading digit, a dollar sign and a letter outside ASCII. The
    // name goes into the SQL text itself, where a bound parameter cannot stand.
    const char* unsafe[] = {"MVX.OOHEAD", "A B",  "LIB;DROP", "ABCDEFGHIJK", "LIB--",
                            "L'X",        "1LIB", "LIB$1",    "LIBÄ"};
    for (const char* value : unsafe)
    {
        KTV::setEnv("M3_LIBRARY", value);
        EXPECT_THROW(SqlCatalogue::getDb2("Db2CoDAO.readHeader"), std::invalid_argument) << value;
    }
    // Ten characters are the longest name shown to pass; "ABCDEFGHIJK" above, one longer, is
    // refused.
    KTV::setEnv("M3_LIBRARY", "ABCDEFGHIJ");
    EXPECT_NE(SqlCatalogue::getDb2("Db2CoDAO.readHeader").text.find("ABCDEFGHIJ.OOHEAD"), std::string::npos);
    // The bad second library stops readEmail, which uses it, but not readOfno, which is rendered
    // with the still valid M3_LIBRARY. A library is checked when a statement needs it.
    KTV::setEnv("M3_CUSCDTA_LIBRARY", "X Y");
    EXPECT_THROW(SqlCatalogue::getDb2("Db2CoDAO.readEmail"), std::invalid_argument);
    EXPECT_NO_THROW(SqlCatalogue::getDb2("Db2CoDAO.readOfno"));
}

TEST(Db2OrderValues, HeaderStatusTurnsClosedAt66)
{
    // 65 and 66 are the two sides of the limit. Zero and a negative number count as open.
    const std::pair<int, const char*> cases[] = {{0, "O"}, {65, "O"}, {66, "C"}, {90, "C"}, {-1, "O"}};
    for (const auto& [oaorsl, status] : cases)
        EXPECT_EQ(KTV::db2OrderStatus(oaorsl), status) << oaorsl;
}

TEST(Db2OrderValues, EightDigitMachineDateGainsSeparatorsAndMidnight)
{
    // Eight digits are split 4-2-2, so "20260108" becomes "2026-01-08 00:00:00". Seven or nine
    // digits, an empty text and a date that already has its separators come back unchanged,
    // without an error.
    const std::pair<const char*, const char*> cases[] = {
        {"20260108", "2026-01-08 00:00:00"}, {"2026018", "2026018"}, {"202601080", "202601080"}, {"", ""},
        {"2026-01-08", "2026-01-08"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(KTV::db2MachineDate(text), expected) << text;
}
