#include "data/design/TransformParametersDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordColumns_p.h"
#include "data/orders/CaseToothIndexDAOs.h"

namespace KTV
{

namespace
{
const char* const owner = "MsSqlTransformParametersDAO.";

std::string statement(const char* use)
{
    return std::string(owner) + use;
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
    PooledConnection connection(m_pool, *m_logger);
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
            return detail::insertNextRow(
                *connection.get(), *m_logger, statement("create"), statement("latest"),
                detail::transformParameterColumns(),
                {"Uf_version", "Uf_operation", "Uf_site", "Uf_operator_type", "Uf_angle_fl", "Uf_angle_md",
                 "Uf_center_md", "Uf_center_fl", "Uf_hex_rotation"},
                record, caseToothId, "failed to create transform parameters for case tooth id: ");
        });
}

template <class Bind>
TransformParameters MsSqlTransformParametersDAO::readWith(int caseNumber, int toothNumber, const char* use,
                                                          Bind bind)
{
    const int caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                                .getCaseToothId(caseNumber, toothNumber, false);
    return detail::readCaseToothRows<TransformParametersDAOSysException, TransformParameters>(
        m_pool, *m_logger, caseToothId, statement(use), bind, readRow);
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
    return detail::updateRow<TransformParametersDAOSysException>(
        m_pool, *m_logger, statement("update"), detail::transformParameterColumns(),
        {"Uf_version", "Uf_operation", "Uf_angle_fl", "Uf_angle_md", "Uf_center_md", "Uf_center_fl",
         "Uf_hex_rotation", "Uf_site", "Uf_operator_type"},
        record, "failed to update transform parameters for case tooth id: ");
}

} // namespace KTV
