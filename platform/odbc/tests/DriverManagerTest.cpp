/*
 * Checks how a connection string finds its driver and how statements behave, without a database
 * server: one test registers a scripted driver, the SQL tests use SQLite files in temporary
 * folders. The SQL tests connect, prepare, bind parameters counted from 1, execute, and then read
 * rows or expect an SQLException. Registered drivers are shared by the whole process, so the test
 * that adds one also removes it.
 */
#include "odbc/DriverManager.h"
#include "odbc/SQLException.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

using odbc::DriverManager;
using odbc::SQLException;

namespace
{
// A connection whose answers a test writes.
class ScriptedConnection : public odbc::Connection, odbc::DatabaseMetaData
{
public:
    explicit ScriptedConnection(std::string product) : m_product(std::move(product)) {}
    // The connection is its own metadata. The pointer is not for the caller to delete and is valid
    // only as long as the connection.
    odbc::DatabaseMetaData* getMetaData() override { return this; }
    std::string getDatabaseProductName() override { return m_product; }
    std::unique_ptr<odbc::PreparedStatement> prepareStatement(const std::string&) override
    {
        // Running SQL is outside the script, so a test that tries it fails with an exception
        // instead of getting an invented result.
        throw SQLException("[HY000] not scripted");
    }
    bool isBroken() const override { return false; }

private:
    std::string m_product;
};
} // namespace

TEST(DriverManager, DriverNameIsTakenFromTheConnectionString)
{
    // The keyword is found in any letter case and at any position; the name comes back in lower
    // case and without braces. The last case has "driver=" inside a value, which must not be taken
    // for the keyword, so the name is empty as when there is none.
    const std::pair<const char*, const char*> cases[] = {
        {"DRIVER={SQL Server};SERVER=a;DATABASE=b", "sql server"},
        {"Driver={PostgreSQL Unicode};Server=127.0.0.1", "postgresql unicode"},
        {"DSN=x;driver=SQLite3", "sqlite3"},
        {"SERVER=a;DATABASE=b", ""},
        {"DATABASE=mydriver=x", ""},
    };
    for (auto [text, name] : cases)
        EXPECT_EQ(DriverManager::driverName(text), name) << text;
}

TEST(DriverManager, RegisteredDriverOpensItsConnectionStrings)
{
    // Registered in mixed case and asked for in lower case below, so the lookup has to ignore
    // case. The factory sees the SERVER part too: "NT" in it selects the product "DB2/NT".
    DriverManager::registerDriver("Scripted Server",
                                  [](const std::string& url) {
                                      return std::make_unique<ScriptedConnection>(
                                          url.find("NT") != std::string::npos ? "DB2/NT" : "Other");
                                  });
    auto connection = DriverManager::getConnection("DRIVER={scripted server};SERVER=NT");
    EXPECT_EQ(connection->getMetaData()->getDatabaseProductName(), "DB2/NT");
    DriverManager::unregisterDriver("Scripted Server");
    // The string that just worked must fail once the driver is removed, which also leaves the
    // registry as other tests expect it.
    EXPECT_THROW(DriverManager::getConnection("DRIVER={scripted server};SERVER=NT"), SQLException);
}

TEST(DriverManager, UnknownDriverRaisesDriverManagerDiagnostics)
{
    try
    {
        DriverManager::getConnection("DRIVER={No Such Driver};SERVER=x");
        FAIL() << "connected";
    }
    catch (const SQLException& e)
    {
        // A failed connect can leave several diagnostic records, and class 01 marks warnings. The
        // state reported must come from a record of the error.
        EXPECT_NE(e.getSQLState().substr(0, 2), "01") << "a warning is not the failure's state";
        EXPECT_NE(std::string(e.what()).find("No Such Driver"), std::string::npos) << e.what();
    }
}

TEST(DriverManager, SqliteRoundTripThroughBoundParameters)
{
    // The folder outlives the connections to its file, declared after it.
    const KTV::test::TempFolder db("odbc-roundtrip");
    auto connection = DriverManager::getConnection("DRIVER={SQLite3};Database=" + db.file("test.db"));
    EXPECT_EQ(connection->getMetaData()->getDatabaseProductName(), "SQLite");
    connection->prepareStatement("CREATE TABLE t (id INTEGER, name TEXT, value REAL, data BLOB)")
        ->executeUpdate();

    auto insert = connection->prepareStatement("INSERT INTO t (id, name, value, data) VALUES (?, ?, ?, ?)");
    // Pasted into the SQL text this would close the literal and drop the table. Bound, it is plain
    // data and must read back unchanged.
    const std::string hostile = "x'); DROP TABLE t; --";
    insert->setInt(1, 1);
    insert->setString(2, hostile);
    insert->setDouble(3, 0.1);
    insert->setBytes(4, odbc::Bytes{0, 1, 255});
    EXPECT_EQ(insert->executeUpdate(), 1);
    // The second row reuses the prepared statement and binds all four parameters anew, two of them
    // as typed nulls.
    insert->setInt(1, 2);
    insert->setString(2, "Zahnärztin ✓");
    insert->setNull(3, odbc::SqlType::Double);
    insert->setNull(4, odbc::SqlType::Binary);
    EXPECT_EQ(insert->executeUpdate(), 1);

    auto select =
        connection->prepareStatement("SELECT id AS ID, name, value, data FROM t WHERE id >= ? ORDER BY id");
    select->setInt(1, 1);
    auto rows = select->executeQuery();
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->getInt("id"), 1);
    EXPECT_EQ(rows->getString("NAME"), hostile);
    EXPECT_DOUBLE_EQ(rows->getDouble("value"), 0.1);
    EXPECT_EQ(rows->getBytes("data"), (odbc::Bytes{0, 1, 255}));
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->getString(2), "Zahnärztin ✓");
    // Read only for its effect on wasNull, which tells a stored null from a real 0.
    rows->getDouble(3);
    EXPECT_TRUE(rows->wasNull());
    EXPECT_FALSE(rows->next());

    // Parameters count by their place in the text, so the new value is 1 and the id bound is 2.
    // Both ids are above 0, hence 2 rows, the one whose value was null among them.
    auto update = connection->prepareStatement("UPDATE t SET value = ? WHERE id > ?");
    update->setDouble(1, 2.5);
    update->setInt(2, 0);
    EXPECT_EQ(update->executeUpdate(), 2);
}

TEST(DriverManager, MissingParameterIsAnError)
{
    const KTV::test::TempFolder db("odbc-unbound");
    auto connection = DriverManager::getConnection("DRIVER={SQLite3};Database=" + db.file("test.db"));
    auto select = connection->prepareStatement("SELECT ? + ?");
    // The second marker stays unbound. SQLite itself would take it as NULL and answer, so the
    // error asked for here keeps a forgotten bind from passing as a null.
    select->setInt(1, 1);
    EXPECT_THROW(select->executeQuery(), SQLException);
}

TEST(DriverManager, SyntaxErrorCarriesDriverText)
{
    const KTV::test::TempFolder db("odbc-syntax");
    auto connection = DriverManager::getConnection("DRIVER={SQLite3};Database=" + db.file("test.db"));
    try
    {
        connection->prepareStatement("SELEC nothing")->executeQuery();
        FAIL() << "no error";
    }
    catch (const SQLException& e)
    {
        EXPECT_NE(std::string(e.what()).find("syntax"), std::string::npos) << e.what();
        EXPECT_FALSE(e.isConnectionFailure());
    }
    EXPECT_FALSE(connection->isBroken());
}
