/*
 * Supplies the steps that the SQL and case-file stores share. A pooled connection is held for a
 * scope, and a transaction on it rolls back unless commit ran. The file helpers pick out records
 * and log failed loads and saves.
 */
#include "data/DesignRecordStore_p.h"

namespace KTV::detail
{

BorrowedConnection::BorrowedConnection(ConnectionPool* pool, const Logger& logger) : m_pool(pool)
{
    if (m_pool)
        m_connection = m_pool->getConnection();
    if (!m_connection)
        logger.error("Could not get connection.");
}

BorrowedConnection::~BorrowedConnection()
{
    if (m_connection)
        m_pool->releaseConnection(m_connection);
}

std::unique_ptr<odbc::PreparedStatement> prepare(odbc::Connection& connection, const std::string& name)
{
    return connection.prepareStatement(SqlCatalogue::get(name).text);
}

std::unique_ptr<odbc::PreparedStatement> prepareVersioned(odbc::Connection& connection,
                                                          const std::string& name)
{
    return connection.prepareStatement(SqlCatalogue::getVersioned(name).text);
}

SqlTransaction::SqlTransaction(odbc::Connection& connection) : m_connection(connection)
{
    m_connection.prepareStatement("BEGIN TRANSACTION")->executeUpdate();
}

SqlTransaction::~SqlTransaction()
{
    if (!m_open)
        return;
    // A destructor must not throw, so a failed rollback is swallowed.
    try
    {
        m_connection.prepareStatement("ROLLBACK TRANSACTION")->executeUpdate();
    }
    catch (...)
    {
    }
}

void SqlTransaction::commit()
{
    m_connection.prepareStatement("COMMIT TRANSACTION")->executeUpdate();
    // Cleared after the statement succeeds; if COMMIT throws, the destructor still tries a
    // rollback.
    m_open = false;
}

std::vector<XmlRecord> recordsOfCaseTooth(const XmlFileProxy& file, int tooth, const std::string& table,
                                          int seq, int caseToothId)
{
    std::vector<XmlRecord> kept;
    // Ids are compared as text: 42 matches a stored "42" but not "042".
    const std::string id = intToString(caseToothId);
    for (XmlRecord& record : file.getRecordsBySeq(tooth, table, seq))
        if (parameter(record, "Uf_case_tooth_id") == id)
            kept.push_back(std::move(record));
    return kept;
}

bool saveLogged(XmlFileProxy& file, const Logger& logger)
{
    if (file.SaveFile())
        return true;
    logger.error("Could not save file: " + file.getPath());
    return false;
}

bool loadOrStart(XmlFileProxy& file, const Logger& logger)
{
    // A failed load still passes when the proxy holds a document; the error is logged when neither
    // holds.
    if (file.LoadFile() || file.hasDocument())
        return true;
    logger.error("Could not load file: " + file.getPath());
    return false;
}

} // namespace KTV::detail
