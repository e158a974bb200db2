/*
 * Tells for an order number which of several tables hold a row for it, and so count as processing.
 * read builds its entries from checkAll, which runs isProcessing once for each configured table
 * name.
 */
#include "data/production/TavishDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/orders/OrderNumberText.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include "odbc/SQLException.h"

namespace KTV
{

MsSqlTavishDAO::MsSqlTavishDAO(const std::string& poolName)
    : TavishDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.mssqltavishdao"))
{
}

MsSqlTavishDAO::~MsSqlTavishDAO() = default;

// One returned row is enough for true. False also covers a missing connection, so it does not
// prove that the order is absent from the table.
bool MsSqlTavishDAO::isProcessing(int caseNumber, const std::string& table)
{
    const SqlStatement statement = tableQuery(table);
    PooledConnection connection(getPool(), *m_logger);
    if (!connection)
        return false;
    try
    {
        auto prepared = connection->prepareStatement(statement.text);
        // This table is queried by the order number as text in the form toCoNum gives; the other
        // tables take the plain integer.
        if (table == "ozt_tavish_export")
            prepared->setString(1, toCoNum(caseNumber));
        else
            prepared->setInt(1, caseNumber);
        auto rows = prepared->executeQuery();
        return rows->next();
    }
    catch (const odbc::SQLException& e)
    {
        throw TavishDAOSysException(std::string("SQLException: ") + e.what());
    }
}

std::map<std::string, bool> MsSqlTavishDAO::checkAll(int caseNumber)
{
    std::map<std::string, bool> result;
    // Blank parts of the setting are skipped and a repeated name is queried only once.
    for (const std::string& table : split(Config::getString("TavishDAO", "DefaultTablesToCheck"), "|"))
        if (!table.empty() && result.find(table) == result.end())
            result.emplace(table, isProcessing(caseNumber, table));
    return result;
}

std::map<std::string, TavishEntry> MsSqlTavishDAO::read(int caseNumber)
{
    std::map<std::string, TavishEntry> entries;
    for (const auto& [table, processing] : checkAll(caseNumber))
        entries[table].inProcess = processing;
    return entries;
}

} // namespace KTV
