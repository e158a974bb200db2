#include "data/design/DesignRecordStore_p.h"

namespace KTV::detail
{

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
    m_open = false;
}

int newestSeq(odbc::Connection& connection, const std::string& latestStatement, int caseToothId)
{
    auto query = prepareVersioned(connection, latestStatement);
    query->setInt(1, caseToothId);
    auto rows = query->executeQuery();
    int seq = -1;
    while (rows->next())
        seq = rows->getInt("Uf_seq");
    return seq;
}

std::vector<XmlRecord> recordsOfCaseTooth(const XmlFileProxy& file, int tooth, const std::string& table,
                                          int seq, int caseToothId)
{
    std::vector<XmlRecord> kept;
    const std::string id = intToString(caseToothId);
    for (XmlRecord& record : file.getRecordsBySeq(tooth, table, seq))
        if (parameter(record, "Uf_case_tooth_id") == id)
            kept.push_back(std::move(record));
    return kept;
}

bool insertAndSave(XmlFileProxy& file, const Logger& logger, int caseNumber, int tooth,
                   const std::string& table, const XmlValueMap& values)
{
    bool failed = false;
    if (file.insertRecord(tooth, table, values) != int(values.size()))
    {
        logger.error("Not all parameters created for: " + table + " " + intToString(caseNumber) + " " +
                     intToString(tooth));
        failed = true;
    }
    return saveLogged(file, logger) && !failed;
}

bool saveUpdate(XmlFileProxy& file, const Logger& logger, const std::string& table, int caseToothId,
                int updated, bool complain)
{
    if (complain)
        logger.error("Not all parameters updated for: " + table + " " + intToString(caseToothId));
    const bool saved = saveLogged(file, logger);
    return updated == 1 && saved;
}

void deleteLogged(XmlFileProxy& file, const Logger& logger, int tooth, const std::string& table, int seq,
                  int caseToothId)
{
    if (file.deleteRecords(tooth, table, seq) == 0)
        logger.error("Not all parameters deleted for: " + table + " " + intToString(caseToothId));
}

} // namespace KTV::detail
