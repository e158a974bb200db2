#include "data/MsSqlTransformParametersDAO.h"

#include "data/DAOSysException.h"
#include "data/DesignRecordColumns_p.h"
#include "data/MsSqlCaseToothIndexDAO.h"

namespace KTV
{

namespace
{
const char* const owner = "MsSqlTransformParametersDAO.";

std::string statement(const char* use)
{
    return std::string(owner) + use;
}

// The newest row's seq under the version in force; -1 when there is none.
int highestSeq(odbc::Connection& connection, int caseToothId)
{
    auto query = detail::prepareVersioned(connection, statement("latest"));
    query->setInt(1, caseToothId);
    auto rows = query->executeQuery();
    int seq = -1;
    while (rows->next())
        seq = rows->getInt("Uf_seq");
    return seq;
}

void readRow(const odbc::ResultSet& row, TransformParameters& record)
{
    for (const auto& column : detail::transformParameterColumns())
        column.read(row, record);
}
} // namespace

MsSqlTransformParametersDAO::MsSqlTransformParametersDAO(const std::string& poolName)
    : TransformParametersDAO(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.mssqltransformparametersdao"))
{
    for (const char* use : {"latest", "oneSequence", "latestOfOperation"})
        SqlCatalogue::getVersioned(statement(use));
}

MsSqlTransformParametersDAO::~MsSqlTransformParametersDAO() = default;

TransformParameters MsSqlTransformParametersDAO::create(int caseNumber, int toothNumber,
                                                        const TransformParameters& record)
{
    TransformParameters result;
    const int caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                                .getCaseToothId(caseNumber, toothNumber, true);
    detail::BorrowedConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return TransformParameters();
    if (caseToothId == -1)
    {
        m_logger->error("failed to create transform parameters for case tooth id: -1");
        return result;
    }
    return detail::convertSqlErrors<TransformParametersDAOSysException>(
        [&]
        {
            odbc::Connection& c = *connection.get();
            detail::SqlTransaction transaction(c);
            const int seq = highestSeq(c, caseToothId) + 1;
            auto insert = detail::prepare(c, statement("create"));
            const auto& columns = detail::transformParameterColumns();
            insert->setInt(1, seq);
            insert->setInt(2, caseToothId);
            detail::bindColumns(*insert, columns,
                                {"Uf_version", "Uf_operation", "Uf_site", "Uf_operator_type", "Uf_angle_fl",
                                 "Uf_angle_md", "Uf_center_md", "Uf_center_fl", "Uf_hex_rotation"},
                                record, 3);
            if (insert->executeUpdate() != 1)
            {
                m_logger->error("failed to create transform parameters for case tooth id: " +
                                intToString(caseToothId));
                return result;
            }
            insert.reset();
            result.assign(record);
            result.setCaseToothId(caseToothId);
            result.setSeq(highestSeq(c, caseToothId));
            transaction.commit();
            return result;
        });
}

template <class Bind>
TransformParameters MsSqlTransformParametersDAO::readWith(int caseNumber, int toothNumber, const char* use,
                                                          Bind bind)
{
    TransformParameters result;
    const int caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                                .getCaseToothId(caseNumber, toothNumber, false);
    detail::BorrowedConnection connection(m_pool, *m_logger);
    if (!connection.get() || caseToothId == -1)
        return result;
    return detail::convertSqlErrors<TransformParametersDAOSysException>(
        [&]
        {
            auto query = detail::prepareVersioned(*connection.get(), statement(use));
            query->setInt(1, caseToothId);
            bind(*query);
            auto rows = query->executeQuery();
            while (rows->next())
                readRow(*rows, result);
            return TransformParameters(result);
        });
}

TransformParameters MsSqlTransformParametersDAO::read(int caseNumber, int toothNumber,
                                                      const std::string& operation)
{
    return readWith(caseNumber, toothNumber, "latestOfOperation",
                    [&](odbc::PreparedStatement& s) { s.setString(2, operation); });
}

TransformParameters MsSqlTransformParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return readWith(caseNumber, toothNumber, "oneSequence",
                    [&](odbc::PreparedStatement& s) { s.setInt(2, seq); });
}

TransformParameters MsSqlTransformParametersDAO::read(int caseNumber, int toothNumber)
{
    return readWith(caseNumber, toothNumber, "latest", [](odbc::PreparedStatement&) {});
}

bool MsSqlTransformParametersDAO::update(const TransformParameters& record)
{
    detail::BorrowedConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return false;
    return detail::convertSqlErrors<TransformParametersDAOSysException>(
        [&]
        {
            auto statementToRun = detail::prepare(*connection.get(), statement("update"));
            int next = detail::bindColumns(*statementToRun, detail::transformParameterColumns(),
                                           {"Uf_version", "Uf_operation", "Uf_angle_fl", "Uf_angle_md",
                                            "Uf_center_md", "Uf_center_fl", "Uf_hex_rotation", "Uf_site",
                                            "Uf_operator_type"},
                                           record);
            statementToRun->setInt(next, record.getSeq());
            statementToRun->setInt(next + 1, record.getCaseToothId());
            if (statementToRun->executeUpdate() == 1)
                return true;
            m_logger->error("failed to update transform parameters for case tooth id: " +
                            intToString(record.getCaseToothId()));
            return false;
        });
}

} // namespace KTV
