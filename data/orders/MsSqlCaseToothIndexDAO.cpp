/*
 * Keeps the numbers that identify a tooth of an order in SQL Server, one id for each pair of order
 * number and tooth. create and find both fetch ids through idsOf and treat more than one row for a
 * pair as an error. For these two, -1 stands for no id, whether the row or the connection is
 * missing. SQL errors leave as CaseToothIndexDAOSysException, but duplicates raise a plain
 * std::runtime_error, so a caller that handles both must catch both.
 */
#include "data/orders/CaseToothIndexDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/sql/SqlCatalogue.h"
#include "odbc/SQLException.h"
#include "services/Logger.h"

#include <stdexcept>

namespace KTV
{

namespace
{
// Adds the class prefix to the short name, so "find" looks up the catalogue entry
// "MsSqlCaseToothIndexDAO.find". The connection must have been tested before, since it is
// dereferenced here.
std::unique_ptr<odbc::PreparedStatement> prepare(PooledConnection& connection, const char* name)
{
    return connection->prepareStatement(
        SqlCatalogue::get(std::string("MsSqlCaseToothIndexDAO.") + name).text);
}

// Reads the row the result set stands on and does not move it; the caller has to call next first.
CaseToothIndex entryOf(const odbc::ResultSet& row)
{
    CaseToothIndex entry;
    entry.setCaseToothId(row.getInt("case_tooth_id"));
    entry.setCoNum(row.getInt("co_num"));
    entry.setToothNum(static_cast<int>(row.getLong("tooth_num")));
    return entry;
}

// Being marked noreturn lets the int and object functions below end in a catch block without a
// return statement.
[[noreturn]] void rethrow(const odbc::SQLException& e)
{
    throw CaseToothIndexDAOSysException(std::string("SQLException: ") + e.what());
}

// The ids stored for the pair, in row order.
std::vector<int> idsOf(PooledConnection& connection, const std::string& orderNumber, int tooth)
{
    auto statement = prepare(connection, "find");
    statement->setString(1, orderNumber);
    statement->setInt(2, tooth);
    auto rows = statement->executeQuery();
    std::vector<int> ids;
    while (rows->next())
        ids.push_back(rows->getInt("case_tooth_id"));
    return ids;
}
} // namespace

MsSqlCaseToothIndexDAO::MsSqlCaseToothIndexDAO(const std::string& poolName)
    : CaseToothIndexDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.mssqlcasetoothindexdao"))
{
}

MsSqlCaseToothIndexDAO::~MsSqlCaseToothIndexDAO() = default;

// Works as find-or-create: an existing entry is left alone and its id returned, so calling it
// twice for one pair inserts one row.
int MsSqlCaseToothIndexDAO::create(const std::string& orderNumber, int tooth)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return -1;
    try
    {
        std::size_t stored = idsOf(connection, orderNumber, tooth).size();
        // Duplicates are refused before the insert, so a pair that is already ambiguous does not
        // gain another row.
        if (stored > 1)
            throw std::runtime_error(
                "MsSqlCaseToothIndexDAO::create() multiple records for case tooth index.");
        if (stored == 0)
        {
            auto insert = prepare(connection, "create");
            insert->setString(1, orderNumber);
            insert->setInt(2, tooth);
            insert->executeUpdate();
        }
        // The insert does not hand back the new id, so the pair is queried again; the same query
        // also serves the case where the row was there already.
        std::vector<int> ids = idsOf(connection, orderNumber, tooth);
        return ids.empty() ? -1 : ids.front();
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
}

// Looks up without inserting. A result of -1 does not tell a missing entry from a missing
// connection.
int MsSqlCaseToothIndexDAO::find(const std::string& orderNumber, int tooth)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return -1;
    std::vector<int> ids;
    try
    {
        ids = idsOf(connection, orderNumber, tooth);
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
    if (ids.size() > 1)
        throw std::runtime_error("MsSqlCaseToothIndexDAO::find() multiple records for case tooth index.");
    // At most one id is left at this point, so back is simply that id.
    return ids.empty() ? -1 : ids.back();
}

// Gives the entries of one order in row order; the list is empty when nothing is stored or no
// connection could be had.
std::vector<CaseToothIndex> MsSqlCaseToothIndexDAO::read(const std::string& orderNumber)
{
    std::vector<CaseToothIndex> entries;
    // This connection is made without the logger, so the failure is logged by hand below.
    PooledConnection connection(m_pool);
    if (!connection)
    {
        m_logger->info("Could not get connection.");
        return entries;
    }
    try
    {
        auto statement = prepare(connection, "readOrder");
        statement->setString(1, orderNumber);
        auto rows = statement->executeQuery();
        while (rows->next())
            entries.push_back(entryOf(*rows));
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
    return entries;
}

CaseToothIndex MsSqlCaseToothIndexDAO::readById(int caseToothId)
{
    PooledConnection connection(m_pool);
    if (!connection)
    {
        m_logger->info("Could not get connection.");
        return CaseToothIndex();
    }
    try
    {
        auto statement = prepare(connection, "read");
        statement->setInt(1, caseToothId);
        auto rows = statement->executeQuery();
        rows->next();
        return entryOf(*rows);
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
}

} // namespace KTV
