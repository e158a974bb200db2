#pragma once
// One case store per back end for the design-record tests (test helper): the SQL Server back
// ends on a fresh SQLite database, the XML and the enciphered case files in a fresh folder.

#include "MsSqlOnSqlite.h"
#include "OrderFixtures.h"

#include "data/files/XmlCaseDAO.h"
#include "data/sql/SqlCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <string>

namespace KTV::test
{

// Pools "sql" (SQL Server back ends on SQLite), "plain" (XML files) and "ciphered" (qmf files).
class DesignStoreTest : public OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        registerMsSqlOnSqlite();
        const std::string url = createDesignDatabase(file("design.db"), KTV_TEST_DATA_DIR "/schema.sql");
        DesignConnectionManager::getInstance()->addPools("sql.url=" + url + "\n");
        DesignConnectionManager::releaseInstance();
        SqliteAsMsSql::prepared().clear();
    }
    // Every text the SQL back ends prepared is a catalogue text, byte for byte, or one of the
    // transaction statements.
    static void expectCatalogueTexts()
    {
        std::set<std::string> known{"BEGIN TRANSACTION", "COMMIT TRANSACTION", "ROLLBACK TRANSACTION"};
        for (const std::string& name : SqlCatalogue::names())
        {
            known.insert(SqlCatalogue::get(name).text);
            known.insert(SqlCatalogue::getVersioned(name).text);
        }
        for (const std::string& text : SqliteAsMsSql::prepared())
            EXPECT_TRUE(known.count(text)) << text;
    }
    // Forgets the cached case documents, as a new process would.
    static void reopen() { XmlCaseDAO::clearCache(); }
};

// Doubles come back exactly from the case files; SQLite's ODBC driver hands REAL values over as
// 15-digit texts, so the SQL back ends are compared to that precision.
inline void expectStored(double expected, double actual, bool sql)
{
    if (sql)
        EXPECT_NEAR(actual, expected, 1e-14 * std::max(1.0, std::fabs(expected)));
    else
        EXPECT_EQ(actual, expected);
}

// The back-end class of a family with the pool it runs on.
template <class DAOClass, const char* Pool> struct BackEnd
{
    using Type = DAOClass;
    static std::string pool() { return Pool; }
    static bool isSql() { return std::string(Pool) == "sql"; }
};

inline constexpr char sqlPool[] = "sql";
inline constexpr char plainPool[] = "plain";
inline constexpr char cipheredPool[] = "ciphered";

// Names the back end in the test names.
struct BackEndNames
{
    template <class T> static std::string GetName(int) { return T::pool(); }
};

} // namespace KTV::test
