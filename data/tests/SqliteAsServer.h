#pragma once
// SQL Server and DB2 back ends run on SQLite (test helper): a driver that opens a SQLite file,
// reports the product name of the connection string and rewrites the few server-only pieces of
// the statement texts. Its connection strings read
// "DRIVER={SqliteAs};PRODUCT=<product name>;DATABASE=<file>[;ATTACH=<schema>]".

#include "odbc/DriverManager.h"
#include "odbc/SQLException.h"

#include <map>
#include <string>

namespace KTV::test
{

// The statement as SQLite runs it: table hints (" WITH (NOLOCK)") removed. Every other text
// reaches SQLite unchanged.
inline std::string sqliteStatement(std::string sql)
{
    const std::string hint = " WITH (NOLOCK)";
    for (size_t at = sql.find(hint); at != std::string::npos; at = sql.find(hint, at))
        sql.erase(at, hint.size());
    return sql;
}

class SqliteAsConnection : public odbc::Connection, public odbc::DatabaseMetaData
{
public:
    SqliteAsConnection(std::unique_ptr<odbc::Connection> inner, std::string product)
        : m_inner(std::move(inner)), m_product(std::move(product))
    {
    }

    odbc::DatabaseMetaData* getMetaData() override { return this; }
    std::string getDatabaseProductName() override { return m_product; }
    std::unique_ptr<odbc::PreparedStatement> prepareStatement(const std::string& sql) override
    {
        return m_inner->prepareStatement(sqliteStatement(sql));
    }
    bool isBroken() const override { return m_inner->isBroken(); }

private:
    std::unique_ptr<odbc::Connection> m_inner;
    std::string m_product;
};

// Registers the driver "SqliteAs" for the lifetime of the object. An ATTACH schema is a second
// SQLite file beside the database ("<file>.<schema>"), so DB2 texts that name their library
// ("LIB.MOATTR") find their tables.
class SqliteAsDriver
{
public:
    SqliteAsDriver()
    {
        odbc::DriverManager::registerDriver(
            "SqliteAs",
            [](const std::string& url)
            {
                const std::map<std::string, std::string> fields = parse(url);
                auto field = [&](const char* key)
                {
                    auto it = fields.find(key);
                    return it == fields.end() ? std::string() : it->second;
                };
                const std::string database = field("DATABASE");
                auto inner = odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + database);
                const std::string schema = field("ATTACH");
                if (!schema.empty())
                    inner->prepareStatement("ATTACH DATABASE '" + database + "." + schema + "' AS " + schema)
                        ->executeUpdate();
                return std::make_unique<SqliteAsConnection>(std::move(inner), field("PRODUCT"));
            });
    }
    ~SqliteAsDriver() { odbc::DriverManager::unregisterDriver("SqliteAs"); }

    static std::string url(const std::string& product, const std::string& database,
                           const std::string& schema = "")
    {
        return "DRIVER={SqliteAs};PRODUCT=" + product + ";DATABASE=" + database +
               (schema.empty() ? std::string() : ";ATTACH=" + schema);
    }

private:
    static std::map<std::string, std::string> parse(const std::string& url)
    {
        std::map<std::string, std::string> fields;
        size_t start = 0;
        while (start < url.size())
        {
            size_t end = url.find(';', start);
            if (end == std::string::npos)
                end = url.size();
            const std::string piece = url.substr(start, end - start);
            const size_t equals = piece.find('=');
            if (equals != std::string::npos)
                fields[piece.substr(0, equals)] = piece.substr(equals + 1);
            start = end + 1;
        }
        return fields;
    }
};

} // namespace KTV::test
