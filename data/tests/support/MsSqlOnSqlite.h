#pragma once
// The SQL Server back ends run for real on SQLite's ODBC driver (test helper): an in-process
// driver "MsSqlOnSqlite" opens a SQLite3 database through unixODBC, reports the product name
// "Microsoft SQL Server" and rewrites the few SQL Server forms SQLite lacks before preparing.

#include "odbc/DriverManager.h"
#include "odbc/SQLException.h"

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{

// SQL Server text to SQLite text: hints dropped, TOP(1) as LIMIT 1, getdate(), varbinary casts;
// OUTPUT INSERTED is dropped (the statement reads the new id afterwards: SQLite's ODBC driver
// cannot fetch RETURNING rows).
inline std::string sqliteText(std::string sql)
{
    sql = std::regex_replace(sql, std::regex(" WITH ?\\(NOLOCK\\)"), "");
    sql = std::regex_replace(sql, std::regex("getdate\\(\\)"), "CURRENT_TIMESTAMP");
    sql = std::regex_replace(sql, std::regex("CAST\\(\\? AS varbinary\\(MAX\\)\\)"), "?");
    sql = std::regex_replace(sql, std::regex(" OUTPUT INSERTED\\.\\w+"), "");
    if (sql.rfind("SELECT TOP(1) ", 0) == 0)
        sql = "SELECT " + sql.substr(14) + " LIMIT 1";
    return sql;
}

class SqliteStatement : public odbc::PreparedStatement
{
public:
    SqliteStatement(const std::string& sql, std::unique_ptr<odbc::PreparedStatement> inner,
                    odbc::Connection& connection)
        : PreparedStatement(sql), m_inner(std::move(inner)), m_connection(connection)
    {
        std::smatch output;
        if (std::regex_search(sql, output, std::regex(" OUTPUT INSERTED\\.(\\w+)")))
            m_insertedColumn = output[1];
    }
    std::unique_ptr<odbc::ResultSet> executeQuery() override
    {
        copyParameters();
        if (m_insertedColumn.empty())
            return m_inner->executeQuery();
        m_inner->executeUpdate();
        return m_connection.prepareStatement("SELECT last_insert_rowid() AS " + m_insertedColumn)
            ->executeQuery();
    }
    int executeUpdate() override
    {
        copyParameters();
        return m_inner->executeUpdate();
    }

private:
    void copyParameters()
    {
        m_inner->clearParameters();
        const auto& parameters = getParameters();
        for (size_t i = 0; i < parameters.size(); ++i)
        {
            const odbc::Parameter& p = parameters[i];
            const int index = int(i) + 1;
            if (p.isNull)
                m_inner->setNull(index, p.type);
            else if (auto v = std::get_if<int>(&p.value))
                m_inner->setInt(index, *v);
            else if (auto d = std::get_if<double>(&p.value))
                m_inner->setDouble(index, *d);
            else if (auto s = std::get_if<std::string>(&p.value))
                m_inner->setString(index, *s);
            else if (auto b = std::get_if<bool>(&p.value))
                m_inner->setBoolean(index, *b);
            else if (auto t = std::get_if<odbc::Timestamp>(&p.value))
                m_inner->setTimestamp(index, *t);
            else if (auto bytes = std::get_if<odbc::Bytes>(&p.value))
                m_inner->setBytes(index, *bytes);
        }
    }
    std::unique_ptr<odbc::PreparedStatement> m_inner;
    odbc::Connection& m_connection;
    std::string m_insertedColumn;
};

class SqliteAsMsSql : public odbc::Connection, private odbc::DatabaseMetaData
{
public:
    explicit SqliteAsMsSql(std::unique_ptr<odbc::Connection> inner) : m_inner(std::move(inner)) {}
    odbc::DatabaseMetaData* getMetaData() override { return this; }
    std::unique_ptr<odbc::PreparedStatement> prepareStatement(const std::string& sql) override
    {
        m_prepared.push_back(sql);
        return std::make_unique<SqliteStatement>(sql, m_inner->prepareStatement(sqliteText(sql)), *m_inner);
    }
    bool isBroken() const override { return m_inner->isBroken(); }
    // Every text prepared on this connection, as the back end gave it.
    static std::vector<std::string>& prepared()
    {
        static std::vector<std::string> texts;
        return texts;
    }

private:
    std::string getDatabaseProductName() override { return "Microsoft SQL Server"; }
    std::unique_ptr<odbc::Connection> m_inner;
    std::vector<std::string>& m_prepared = prepared();
};

// Registers the driver; its connection string names the SQLite file: "Database=<path>".
inline void registerMsSqlOnSqlite()
{
    odbc::DriverManager::registerDriver(
        "MsSqlOnSqlite",
        [](const std::string& text)
        {
            const std::string key = "Database=";
            const std::string path = text.substr(text.find(key) + key.size());
            return std::unique_ptr<odbc::Connection>(std::make_unique<SqliteAsMsSql>(
                odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + path + ";Timeout=2000")));
        });
}

// Makes the database file with the synthetic design schema; returns the pool's url.
inline std::string createDesignDatabase(const std::string& path, const std::string& schemaFile)
{
    std::ifstream in(schemaFile);
    std::stringstream all;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("--", 0) != 0)
            all << line << "\n";
    auto connection = odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + path);
    std::string statement;
    std::istringstream statements(all.str());
    while (std::getline(statements, statement, ';'))
        if (statement.find_first_not_of(" \n") != std::string::npos)
            connection->prepareStatement(statement)->executeUpdate();
    return "DRIVER={MsSqlOnSqlite};Database=" + path;
}

} // namespace KTV::test
