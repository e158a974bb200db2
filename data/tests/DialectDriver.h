#pragma once
// Runs SQL Server and DB2 statements on a SQLite file through ODBC (test helper). Its connection
// strings read "DRIVER={Dialect};PRODUCT=<product name>;FILE=<SQLite file>"; the connection
// reports that product and hands every statement, after the rewrite below, to a real SQLite
// connection of the "SQLite3" ODBC driver. The statement texts themselves stay as the data access
// objects have them.

#include "odbc/DriverManager.h"
#include "odbc/SQLException.h"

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
    const std::vector<std::string> removed = {" WITH (NOLOCK)",      "MVXCDTA901.", "MVXCDTA001.",
                                              "CUSCDTA901.",         "CUSCDTA001.", "SET ARITHABORT ON\n",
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

    odbc::DatabaseMetaData* getMetaData() override { return this; }
    std::string getDatabaseProductName() override { return m_product; }
    std::unique_ptr<odbc::PreparedStatement> prepareStatement(const std::string& sql) override
    {
        statements().push_back(sql);
        return m_inner->prepareStatement(sqliteDialect(sql));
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
};

// Registers the driver "Dialect" for the lifetime of the object.
class DialectDriver
{
public:
    DialectDriver()
    {
        odbc::DriverManager::registerDriver(
            "Dialect", [](const std::string& url)
            { return std::make_unique<DialectConnection>(value(url, "PRODUCT="), value(url, "FILE=")); });
    }
    ~DialectDriver() { odbc::DriverManager::unregisterDriver("Dialect"); }

    // Runs statements straight on the SQLite file (schema and rows of a test).
    static void run(const std::string& file, const std::vector<std::string>& statements)
    {
        auto connection = odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + file + ";");
        for (const std::string& sql : statements)
            connection->prepareStatement(sql)->executeUpdate();
    }

private:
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
