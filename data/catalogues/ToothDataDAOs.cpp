// Occlusal clearances per tooth in SQL Server and in "toothdata" files.
#include "data/catalogues/ToothDataDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/catalogues/ReferenceTableText_p.h"
#include "data/sql/SqlCatalogue.h"
#include "odbc/SQLException.h"
#include "services/Conversions.h"
#include "services/Logger.h"

namespace KTV
{

MsSqlToothDataDAO::MsSqlToothDataDAO(const std::string& poolName)
    : ToothDataDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.mssqltoothdatadao"))
{
}

MsSqlToothDataDAO::~MsSqlToothDataDAO() = default;

// Keeps id -1 and zero clearances both when no row matches and when no connection is available, so
// a caller must check the id before using the clearances.
ToothData MsSqlToothDataDAO::read(int toothDataId)
{
    ToothData result;
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return result;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlToothDataDAO.read").text);
        statement->setInt(1, toothDataId);
        auto rows = statement->executeQuery();
        if (rows->next())
        {
            result.id = rows->getInt("Uf_tooth_data_id");
            result.occClearance = rows->getDouble("Uf_occ_clearance");
            result.minOccClearance = rows->getDouble("Uf_min_occ_clearance");
            result.maxOccClearance = rows->getDouble("Uf_max_occ_clearance");
        }
    }
    catch (const odbc::SQLException& e)
    {
        // Callers see only the family's exception and need not know the database library.
        throw ToothDataDAOSysException(std::string("SQLException: ") + e.what());
    }
    return result;
}

XmlToothDataDAO::XmlToothDataDAO(const std::string& poolName)
    : ToothDataDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.xmltoothdatadao"))
{
    // The folder is derived from the pool name here, so read can build its path without being
    // given one.
    setDirectory(designPoolDirectory(poolName));
}

XmlToothDataDAO::~XmlToothDataDAO() = default;

// No record gives the default with id -1, one record is converted, and several throw. SQL Server
// differs on duplicates: it takes the first row.
ToothData XmlToothDataDAO::read(int toothDataId)
{
    ToothData result;
    try
    {
        // The file name follows the flag at the time of the call, which lets QmfToothDataDAO
        // switch to its own file after construction.
        XmlCaseDAO* document = detail::referenceDocument(
            isEnciphered(), filePath(isEnciphered() ? "toothdata.qmf" : "toothdata.xml"));
        document->LoadFile();
        // The tooth data id is passed where case files have a tooth number, because this file
        // keeps record N under TOOTH N: id 14 is looked up under tooth 14.
        const std::vector<XmlRecord> records = document->getRecords(toothDataId, "ozt_tooth_data");
        if (records.empty())
            return result;
        if (records.size() > 1)
            throw ToothDataDAOSysException("XmlCase exception: more than one record found");
        const XmlRecord& record = records.front();
        result.id = toInt(detail::parameter(record, "Uf_tooth_data_id"));
        result.occClearance = toDouble(detail::parameter(record, "Uf_occ_clearance"));
        result.minOccClearance = toDouble(detail::parameter(record, "Uf_min_occ_clearance"));
        result.maxOccClearance = toDouble(detail::parameter(record, "Uf_max_occ_clearance"));
    }
    catch (const ToothDataDAOSysException&)
    {
        // Lets the duplicate-record exception from above leave unchanged; the handlers below would
        // otherwise wrap it again or swallow it.
        throw;
    }
    catch (const std::exception& e)
    {
        throw ToothDataDAOSysException(std::string("XmlCase exception: ") + e.what());
    }
    catch (...)
    {
        // Something that is not a std::exception is only logged, and the record is returned as far
        // as it was filled.
        m_logger->error("Unexpected Exception XmlToothDataDAO::read");
    }
    return result;
}

QmfToothDataDAO::QmfToothDataDAO(const std::string& poolName) : XmlToothDataDAO(poolName)
{
    // Only the flag differs from the XML class; the inherited read then opens "toothdata.qmf".
    setEnciphered(true);
}

} // namespace KTV
