// Restoration records in SQL Server and in the case files; the path-of-insertion record.
#include "data/design/RestorationDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordStore_p.h"
#include "data/design/RestorationDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/sql/SqlStatement.h"

#include <cmath>

namespace KTV
{

void Restoration::setPathOfInsertion(double x, double y, double z)
{
    if (std::fabs(x - m_poiX) > 1e-6 || std::fabs(y - m_poiY) > 1e-6 || std::fabs(z - m_poiZ) > 1e-6)
    {
        m_poiX = x;
        m_poiY = y;
        m_poiZ = z;
        setModified(true);
    }
}

namespace
{
const char* const kTable = "ozt_restoration";

std::string statement(const char* use)
{
    return std::string("MsSqlRestorationDAO.") + use;
}

void readRow(const odbc::ResultSet& row, Restoration& record)
{
    record.setSeq(row.getInt("Uf_seq"));
    record.setCaseToothId(row.getInt("Uf_case_tooth_id"));
    record.setVersion(row.getString("Uf_version"));
    record.setOperation(row.getString("Uf_operation"));
    record.setSite(row.getString("Uf_site"));
    record.setPathOfInsertion(row.getDouble("Uf_poi_x"), row.getDouble("Uf_poi_y"),
                              row.getDouble("Uf_poi_z"));
}

// The highest seq of the case tooth over every version, so that a new row never takes the number
// of a row written under another version; -1 when there is none. The newest-row statement of the
// catalogue without its version condition.
int highestSeq(odbc::Connection& connection, int caseToothId)
{
    static const std::string text = []
    {
        std::string form = detail::latestRowForm(
            kTable,
            detail::columns("Uf_case_tooth_id:I, Uf_seq:I, Uf_version:T, Uf_operation:T, Uf_poi_x:D, "
                            "Uf_poi_y:D, Uf_poi_z:D, Uf_site:T"),
            true);
        detail::applyVersionCondition(form, std::string());
        return form;
    }();
    auto query = connection.prepareStatement(text);
    query->setInt(1, caseToothId);
    auto rows = query->executeQuery();
    return rows->next() ? rows->getInt("Uf_seq") : -1;
}

// The values bound by create and update after the key, in statement order.
void bindValues(odbc::PreparedStatement& statement, int first, const Restoration& record)
{
    statement.setString(first, record.getVersion());
    statement.setString(first + 1, record.getOperation());
    statement.setDouble(first + 2, record.getPoiX());
    statement.setDouble(first + 3, record.getPoiY());
    statement.setDouble(first + 4, record.getPoiZ());
    statement.setString(first + 5, record.getSite());
}

XmlValueMap recordValues(const Restoration& record, int seq, int caseToothId)
{
    return XmlValueMap{{"Uf_seq", intToString(seq)},
                       {"Uf_case_tooth_id", intToString(caseToothId)},
                       {"Uf_version", record.getVersion()},
                       {"Uf_operation", record.getOperation()},
                       {"Uf_site", record.getSite()},
                       {"Uf_poi_x", toString(record.getPoiX())},
                       {"Uf_poi_y", toString(record.getPoiY())},
                       {"Uf_poi_z", toString(record.getPoiZ())}};
}

Restoration stored(const Restoration& record, int caseToothId, int seq)
{
    Restoration result(record);
    result.setCaseToothId(caseToothId);
    result.setSeq(seq);
    return result;
}
} // namespace

MsSqlRestorationDAO::MsSqlRestorationDAO(const std::string& poolName)
    : RestorationDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.mssqlrestorationdao"))
{
    for (const char* use : {"latest", "oneSequence"})
        SqlCatalogue::getVersioned(statement(use));
}

MsSqlRestorationDAO::~MsSqlRestorationDAO() = default;

Restoration MsSqlRestorationDAO::create(int caseNumber, int toothNumber, const Restoration& record)
{
    const int caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                                .getCaseToothId(caseNumber, toothNumber, true);
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return Restoration();
    if (caseToothId == -1)
    {
        m_logger->error("failed to create restoration parameters for case tooth id: -1");
        return Restoration();
    }
    return detail::convertSqlErrors<RestorationDAOSysException>(
        [&]
        {
            odbc::Connection& c = *connection.get();
            detail::SqlTransaction transaction(c);
            const int seq = highestSeq(c, caseToothId) + 1;
            auto insert = detail::prepare(c, statement("create"));
            insert->setInt(1, caseToothId);
            insert->setInt(2, seq);
            bindValues(*insert, 3, record);
            if (insert->executeUpdate() != 1)
            {
                m_logger->error("failed to create restoration parameters for case tooth id: " +
                                intToString(caseToothId));
                return Restoration();
            }
            transaction.commit();
            return stored(record, caseToothId, seq);
        });
}

Restoration MsSqlRestorationDAO::read(int caseNumber, int toothNumber, const int* seq)
{
    Restoration result;
    const int caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                                .getCaseToothId(caseNumber, toothNumber, false);
    if (caseToothId == -1)
        return result;
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return result;
    return detail::convertSqlErrors<RestorationDAOSysException>(
        [&]
        {
            auto query =
                detail::prepareVersioned(*connection.get(), statement(seq ? "oneSequence" : "latest"));
            query->setInt(1, caseToothId);
            if (seq)
                query->setInt(2, *seq);
            auto rows = query->executeQuery();
            if (rows->next())
                readRow(*rows, result);
            return Restoration(result);
        });
}

bool MsSqlRestorationDAO::update(const Restoration& record)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return false;
    return detail::convertSqlErrors<RestorationDAOSysException>(
        [&]
        {
            auto update = detail::prepare(*connection.get(), statement("update"));
            bindValues(*update, 1, record);
            update->setInt(7, record.getCaseToothId());
            update->setInt(8, record.getSeq());
            if (update->executeUpdate() == 1)
                return true;
            m_logger->error("failed to update restoration parameters for case tooth id: " +
                            intToString(record.getCaseToothId()));
            return false;
        });
}

XmlRestorationDAO::XmlRestorationDAO(const std::string& poolName)
    : RestorationDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.xmlrestorationdao"))
{
    setDirectory(designPoolDirectory(poolName));
}

XmlRestorationDAO::~XmlRestorationDAO() = default;

Restoration XmlRestorationDAO::create(int caseNumber, int toothNumber, const Restoration& record)
{
    return detail::convertFileErrors<RestorationDAOSysException>(
        *m_logger, "XmlRestorationDAO::create", Restoration(),
        [&]
        {
            const int caseToothId = getCaseToothId(m_poolName, caseNumber, toothNumber, false);
            if (caseToothId == -1)
            {
                m_logger->error("failed to create restoration parameters for case tooth id: -1");
                return Restoration();
            }
            XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), caseFilePath(caseNumber).c_str());
            if (!detail::loadOrStart(*file, *m_logger))
                return Restoration();
            const int seq = file->getMaxSeq(toothNumber, kTable) + 1;
            const XmlValueMap values = recordValues(record, seq, caseToothId);
            bool complete = true;
            if (file->insertRecord(toothNumber, kTable, values) != int(values.size()))
            {
                m_logger->error(std::string("Not all parameters created for: ") + kTable + " " +
                                intToString(caseNumber) + " " + intToString(toothNumber));
                complete = false;
            }
            if (!detail::saveLogged(*file, *m_logger) || !complete)
                return Restoration();
            return stored(record, caseToothId, seq);
        });
}

Restoration XmlRestorationDAO::read(int caseNumber, int toothNumber, const int* seq)
{
    Restoration result;
    return detail::convertFileErrors<RestorationDAOSysException>(
        *m_logger, "XmlRestorationDAO::read", result,
        [&]
        {
            const int caseToothId = getCaseToothId(m_poolName, caseNumber, toothNumber, true);
            if (caseToothId == -1)
                return result;
            XmlCaseDAO* file = loadCaseFile(caseNumber, *m_logger);
            if (!file)
                return result;
            const std::vector<XmlRecord> records =
                file->getRecordsBySeq(toothNumber, kTable, seq ? *seq : -1);
            if (records.size() != 1)
                return result;
            const XmlRecord& found = records.front();
            result.setSeq(toInt(detail::parameter(found, "Uf_seq")));
            result.setVersion(detail::parameter(found, "Uf_version"));
            result.setOperation(detail::parameter(found, "Uf_operation"));
            result.setSite(detail::parameter(found, "Uf_site"));
            result.setCaseToothId(toInt(detail::parameter(found, "Uf_case_tooth_id")));
            result.setPathOfInsertion(toDouble(detail::parameter(found, "Uf_poi_x")),
                                      toDouble(detail::parameter(found, "Uf_poi_y")),
                                      toDouble(detail::parameter(found, "Uf_poi_z")));
            return Restoration(result);
        });
}

bool XmlRestorationDAO::update(const Restoration& record)
{
    return detail::convertFileErrors<RestorationDAOSysException>(
        *m_logger, "XmlRestorationDAO::update", false,
        [&]
        {
            const CaseToothIndex entry = getCaseToothIndex(m_poolName, record.getCaseToothId());
            if (entry.getCaseToothId() == -1)
                return false;
            XmlCaseDAO* file = loadCaseFile(entry.getCoNum(), *m_logger);
            if (!file)
                return false;
            const int updated = file->updateRecords(
                entry.getToothNum(), kTable, recordValues(record, record.getSeq(), record.getCaseToothId()),
                record.getSeq());
            if (updated != 1)
                m_logger->error(std::string("Not all parameters updated for: ") + kTable + " " +
                                intToString(record.getCaseToothId()));
            const bool saved = detail::saveLogged(*file, *m_logger);
            return updated == 1 && saved;
        });
}

QmfRestorationDAO::QmfRestorationDAO(const std::string& poolName) : XmlRestorationDAO(poolName)
{
    setEnciphered(true);
}

namespace
{
bool registerRestorationBackEnds()
{
    RestorationDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql,
             [](const std::string& pool, ConnectionManager&) -> RestorationDAO*
             { return new MsSqlRestorationDAO(pool); })
        .add(DAOBackEnd::Xml,
             [](const std::string& pool, ConnectionManager&) -> RestorationDAO*
             { return new XmlRestorationDAO(pool); })
        .add(DAOBackEnd::Qmf,
             [](const std::string& pool, ConnectionManager&) -> RestorationDAO*
             { return new QmfRestorationDAO(pool); });
    return true;
}

const bool registered = registerRestorationBackEnds();
} // namespace

} // namespace KTV
