#pragma once
// Runs SQL Server and DB2 statements on a SQLite file or on the test command's PostgreSQL server
// through ODBC (test helper). Its connection strings read
// "DRIVER={Dialect};PRODUCT=<product name>;FILE=<SQLite file>" or
// "DRIVER={Dialect};PRODUCT=<product name>;SCHEMA=<PostgreSQL schema>"; the connection reports
// that product and hands every statement, after the rewrite below, to a real connection of the
// "SQLite3" driver, or of KTV_TEST_PG_ODBC with the schema as search path. The statement texts
// themselves stay as the data access objects have them.

#include "odbc/DriverManager.h"
#include "odbc/SQLException.h"

#include "Postgres.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{

// The SQLite form of a statement: no table hints, no library prefix on table names, SQLite's own
// random text for a new row identifier, no session options around a statement.
inline std::string sqliteDialect(std::string sql)
{
    if (sql == "SELECT LEFT(CAST(newid() as char(64)), 36)")
        return "SELECT lower(hex(randomblob(18)))";
    const std::vector<std::string> removed = {" WITH (NOLOCK)",      " WITH(NOLOCK)",       "MVXCDTA901.",
                                              "MVXCDTA001.",         "CUSCDTA901.",         "CUSCDTA001.",
                                              "SET ARITHABORT ON\n", "\nSET ARITHABORT OFF"};
    for (const std::string& text : removed)
        for (std::size_t at = sql.find(text); at != std::string::npos; at = sql.find(text, at))
            sql.erase(at, text.size());
    return sql;
}

// The PostgreSQL form: no table hints, no session options; library schemas stay.
inline std::string postgresDialect(std::string sql)
{
    if (sql == "SELECT LEFT(CAST(newid() as char(64)), 36)")
        return "SELECT md5(random()::text)";
    const std::vector<std::string> removed = {" WITH (NOLOCK)", " WITH(NOLOCK)", "SET ARITHABORT ON\n",
                                              "\nSET ARITHABORT OFF"};
    for (const std::string& text : removed)
        for (std::size_t at = sql.find(text); at != std::string::npos; at = sql.find(text, at))
            sql.erase(at, text.size());
    return sql;
}

class DialectConnection : public odbc::Connection, public odbc::DatabaseMetaData
{
public:
    DialectConnection(std::string product, const std::string& file)
        : m_product(std::move(product)),
          m_inner(odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + file + ";"))
    {
    }
    // On the PostgreSQL server, tables found in the schema first.
    DialectConnection(std::string product, const std::string& postgres, const std::string& schema)
        : m_product(std::move(product)), m_inner(odbc::DriverManager::getConnection(postgres)),
          m_postgres(true)
    {
        m_inner->prepareStatement("SET search_path TO " + schema + ", public")->executeUpdate();
    }

    odbc::DatabaseMetaData* getMetaData() override { return this; }
    std::string getDatabaseProductName() override { return m_product; }
    std::unique_ptr<odbc::PreparedStatement> prepareStatement(const std::string& sql) override
    {
        statements().push_back(sql);
        return m_inner->prepareStatement(m_postgres ? postgresDialect(sql) : sqliteDialect(sql));
    }
    bool isBroken() const override { return m_inner->isBroken(); }

    // Every statement text prepared in the process, as the data access objects gave it.
    static std::vector<std::string>& statements()
    {
        static std::vector<std::string> all;
        return all;
    }

private:
    std::string m_product;
    std::unique_ptr<odbc::Connection> m_inner;
    bool m_postgres = false;
};

// Registers the driver "Dialect" for the lifetime of the object.
class DialectDriver
{
public:
    DialectDriver()
    {
        odbc::DriverManager::registerDriver(
            "Dialect",
            [](const std::string& url)
            {
                if (url.find("SCHEMA=") != std::string::npos)
                    return std::make_unique<DialectConnection>(
                        value(url, "PRODUCT="), postgresConnectionString(), value(url, "SCHEMA="));
                return std::make_unique<DialectConnection>(value(url, "PRODUCT="), value(url, "FILE="));
            });
    }
    ~DialectDriver() { odbc::DriverManager::unregisterDriver("Dialect"); }

    // Runs statements straight on the SQLite file (schema and rows of a test).
    static void run(const std::string& file, const std::vector<std::string>& statements)
    {
        runOn("DRIVER={SQLite3};Database=" + file + ";", statements);
    }
    // The same on the PostgreSQL server.
    static void runOnPostgres(const std::vector<std::string>& statements)
    {
        runOn(postgresConnectionString(), statements);
    }

private:
    static void runOn(const std::string& connectionString, const std::vector<std::string>& statements)
    {
        auto connection = odbc::DriverManager::getConnection(connectionString);
        for (const std::string& sql : statements)
            connection->prepareStatement(sql)->executeUpdate();
    }
    static std::string value(const std::string& url, const std::string& key)
    {
        std::size_t start = url.find(key);
        if (start == std::string::npos)
            throw odbc::SQLException("[08001] missing " + key, "08001");
        start += key.size();
        std::size_t end = url.find(';', start);
        return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
};

} // namespace KTV::test
