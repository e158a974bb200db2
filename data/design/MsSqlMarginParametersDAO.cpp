#include "data/design/MarginParametersDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordColumns_p.h"
#include "data/orders/CaseToothIndexDAOs.h"

namespace KTV
{

namespace
{
std::string statement(const char* use)
{
    return std::string("MsSqlMarginParametersDAO.") + use;
}

void readRow(const odbc::ResultSet& row, MarginParameters& record)
{
    for (const auto& column : detail::marginParameterColumns())
        column.read(row, record);
}
} // namespace

MsSqlMarginParametersDAO::MsSqlMarginParametersDAO(const std::string& poolName)
    : MarginParametersDAO(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.mssqlmarginparametersdao"))
{
    for (const char* use : {"latest", "oneSequence"})
        SqlCatalogue::getVersioned(statement(use));
}

MsSqlMarginParametersDAO::~MsSqlMarginParametersDAO() = default;

MarginParameters MsSqlMarginParametersDAO::create(int caseNumber, int toothNumber,
                                                  const MarginParameters& record)
{
    MarginParameters result;
    const int caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                                .getCaseToothId(caseNumber, toothNumber, true);
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get() || caseToothId == -1)
        return result;
    return detail::convertSqlErrors<MarginParametersDAOSysException>(
        [&]
        {
            const auto& columns = detail::marginParameterColumns();
            return detail::insertNextRow(
                *connection.get(), *m_logger, statement("create"), statement("latest"), columns,
                detail::withoutKeyNames(detail::columnNames(columns)), record, caseToothId,
                "failed to create margin parameters for case tooth id: ");
        });
}

template <class Bind>
MarginParameters MsSqlMarginParametersDAO::readWith(int caseNumber, int toothNumber, const char* use,
                                                    Bind bind)
{
    const int caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                                .getCaseToothId(caseNumber, toothNumber, false);
    return detail::readCaseToothRows<MarginParametersDAOSysException, MarginParameters>(
        m_pool, *m_logger, caseToothId, statement(use), bind, readRow);
}

MarginParameters MsSqlMarginParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return readWith(caseNumber, toothNumber, "oneSequence",
                    [&](odbc::PreparedStatement& s) { s.setInt(2, seq); });
}

MarginParameters MsSqlMarginParametersDAO::read(int caseNumber, int toothNumber)
{
    return readWith(caseNumber, toothNumber, "latest", [](odbc::PreparedStatement&) {});
}

bool MsSqlMarginParametersDAO::update(const MarginParameters& record)
{
    const auto& columns = detail::marginParameterColumns();
    return detail::updateRow<MarginParametersDAOSysException>(
        m_pool, *m_logger, statement("update"), columns,
        detail::withoutKeyNames(detail::columnNames(columns)), record,
        "failed to update margin parameters for case tooth id: ");
}

bool MsSqlMarginParametersDAO::destroy(const MarginParameters& record)
{
    return detail::deleteRow<MarginParametersDAOSysException>(m_pool, *m_logger, statement("delete"),
                                                              statement("exists"), record.getSeq(),
                                                              record.getCaseToothId());
}

} // namespace KTV
