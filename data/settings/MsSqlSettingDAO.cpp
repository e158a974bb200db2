/*
 * Stores and fetches settings, keyed by type and name, in an MS SQL table. Each operation that
 * reaches the database takes its own pooled connection, runs one catalogue statement and turns an
 * SQL exception into the family's exception. Looking up a single value and creating one both build
 * on the read of a whole type. Without a connection the methods return false or add nothing
 * instead of throwing.
 */
#include "data/settings/SettingDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/sql/SqlCatalogue.h"
#include "services/Logger.h"

#include "odbc/SQLException.h"

namespace KTV
{

MsSqlSettingDAO::MsSqlSettingDAO(const std::string& poolName)
    : SettingDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.mssqlsettingdao"))
{
}

MsSqlSettingDAO::~MsSqlSettingDAO() = default;

bool MsSqlSettingDAO::create(const std::string& type, const std::string& name, const std::string& value)
{
    // The lookup comes before this method takes a connection, so the two PooledConnection objects
    // never exist at the same time.
    const std::string current = read(type, name);
    PooledConnection connection(getPool(), *m_logger);
    if (!connection)
        return false;
    // An existing value is never overwritten here; changing it is the job of update.
    if (!current.empty())
        return false;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlSettingDAO.create").text);
        statement->setString(1, type);
        statement->setString(2, name);
        statement->setString(3, value);
        return statement->executeUpdate() == 1;
    }
    catch (const odbc::SQLException& e)
    {
        throw SettingDAOSysException(std::string("SQLException: ") + e.what());
    }
}

bool MsSqlSettingDAO::create(const std::vector<Setting>& settings)
{
    bool all = true;
    // The call stands left of && so that it runs even after an earlier failure. If the second of
    // three settings already exists, the first and third are still stored and the result is false.
    // An exception does end the loop, and the settings created before it are not undone here.
    for (const Setting& setting : settings)
        all = create(setting.type, setting.name, setting.value) && all;
    return all;
}

std::string MsSqlSettingDAO::read(const std::string& type, const std::string& name)
{
    // Fetches every setting of the type to pick out one, so a caller needing several names does
    // better with a single read of the type.
    const std::map<std::string, std::string> values = read(type);
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}

std::map<std::string, std::string> MsSqlSettingDAO::read(const std::string& type)
{
    std::map<std::string, std::string> values;
    PooledConnection connection(getPool(), *m_logger);
    // An empty map can mean no connection as well as no rows.
    if (!connection)
        return values;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlSettingDAO.readType").text);
        statement->setString(1, type);
        auto rows = statement->executeQuery();
        // Should a name occur twice, the later row replaces the earlier one.
        while (rows->next())
            values[rows->getString("Uf_name")] = rows->getString("Uf_value");
    }
    catch (const odbc::SQLException& e)
    {
        throw SettingDAOSysException(std::string("SQLException: ") + e.what());
    }
    return values;
}

void MsSqlSettingDAO::read(std::vector<Setting>& settings)
{
    PooledConnection connection(getPool(), *m_logger);
    if (!connection)
        return;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlSettingDAO.readAll").text);
        auto rows = statement->executeQuery();
        // Rows are gathered in a local list first, so an error while reading leaves the caller's
        // vector as it was.
        std::vector<Setting> read;
        while (rows->next())
            read.push_back(
                Setting{rows->getString("Uf_type"), rows->getString("Uf_name"), rows->getString("Uf_value")});
        // Appends after whatever the caller's vector already holds; nothing is cleared or checked
        // for duplicates.
        settings.insert(settings.end(), read.begin(), read.end());
    }
    catch (const odbc::SQLException& e)
    {
        throw SettingDAOSysException(std::string("SQLException: ") + e.what());
    }
}

bool MsSqlSettingDAO::update(const std::string& type, const std::string& name, const std::string& value)
{
    PooledConnection connection(getPool(), *m_logger);
    if (!connection)
        return false;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlSettingDAO.update").text);
        // The value is bound first here, unlike in create, where it comes last. The order has to
        // match the placeholders of the catalogue statement.
        statement->setString(1, value);
        statement->setString(2, type);
        statement->setString(3, name);
        // True only when exactly one row changed; no matching row gives false, and nothing is
        // inserted in its place.
        return statement->executeUpdate() == 1;
    }
    catch (const odbc::SQLException& e)
    {
        throw SettingDAOSysException(std::string("SQLException: ") + e.what());
    }
}

} // namespace KTV
