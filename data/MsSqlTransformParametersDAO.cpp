/*
 * Stores transform parameters in SQL Server as numbered rows per case tooth, each row naming an
 * operation. Creation takes the next sequence number, inserts and reads the number back within one
 * transaction. The three reads go through one routine that resolves the case tooth id and hands a
 * statement and a binder to the shared row reader. Updates pass their column list to a shared
 * helper. The column table drives both binding and reading, so a new field has to fit that table,
 * the lists here and the catalogue statements.
 */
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
    return detail::newestSeq(connection, statement("latest"), caseToothId);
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
    // These three are the statements the reads use; "latest" also serves highestSeq. An exception
    // from the catalogue leaves the constructor directly, without conversion to the DAO exception.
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
    // The borrowed connection has already logged its absence, so nothing is logged here. A missing
    // case tooth id gets its own message below.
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
            // Covers the numbering, the insert and the read-back. Each exit before commit, by
            // return or by exception, leads to a rollback when this object is destroyed.
            detail::SqlTransaction transaction(c);
            // An empty history gives -1 + 1 = 0 as the first number; a newest seq of 7 gives 8.
            const int seq = highestSeq(c, caseToothId) + 1;
            auto insert = detail::prepare(c, statement("create"));
            const auto& columns = detail::transformParameterColumns();
            insert->setInt(1, seq);
            insert->setInt(2, caseToothId);
            // Nine names from parameter 3 on fill parameters 3 to 11, after seq and case tooth id.
            // Their order has to match the "create" statement: Uf_site is the third name here but
            // the eighth in update, so the two lists cannot be swapped.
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
            // The insert statement is released before the next query uses the connection.
            insert.reset();
            result.assign(record);
            result.setCaseToothId(caseToothId);
            result.setSeq(highestSeq(c, caseToothId));
            transaction.commit();
            return result;
        });
}

// Parameter 1 is left to the shared reader for the case tooth id, so bind starts at 2. An id of -1
// is passed on to that reader instead of being handled here.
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
    // This statement needs nothing beyond the case tooth id, hence the empty binder.
    return readWith(caseNumber, toothNumber, "latest", [](odbc::PreparedStatement&) {});
}

bool MsSqlTransformParametersDAO::update(const TransformParameters& record)
{
    // The keys are not in the list; the row is found through the seq and case tooth id of the
    // record itself. The message ends open so that the id can follow it.
    return detail::updateRow<TransformParametersDAOSysException>(
        m_pool, *m_logger, statement("update"), detail::transformParameterColumns(),
        {"Uf_version", "Uf_operation", "Uf_angle_fl", "Uf_angle_md", "Uf_center_md", "Uf_center_fl",
         "Uf_hex_rotation", "Uf_site", "Uf_operator_type"},
        record, "failed to update transform parameters for case tooth id: ");
}

} // namespace KTV
