/*
 * Stores margin parameters in SQL Server as numbered rows per case tooth. Each call that takes a
 * case and tooth number first turns them into a case tooth id, then borrows a pooled connection
 * and runs catalogue statements on it. Creation works inside a transaction, because the next
 * sequence number is derived from the newest row. The reads share one routine and differ in the
 * statement and the extra parameter they bind. Without a connection, creating and reading give a
 * default record, while updating and deleting give false.
 */
#include "data/MsSqlMarginParametersDAO.h"

#include "data/DAOSysException.h"
#include "data/DesignRecordColumns_p.h"
#include "data/MsSqlCaseToothIndexDAO.h"

namespace KTV
{

namespace
{
std::string statement(const char* use)
{
    return std::string("MsSqlMarginParametersDAO.") + use;
}

// The last row read decides the result. With no row it stays -1, so create's "+ 1" numbers the
// first record 0; a newest seq of 4 leads to 5.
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
    // Looking these statements up here lets an exception from the catalogue surface when the
    // object is made, not at the first read.
    for (const char* use : {"latest", "oneSequence"})
        SqlCatalogue::getVersioned(statement(use));
}

MsSqlMarginParametersDAO::~MsSqlMarginParametersDAO() = default;

MarginParameters MsSqlMarginParametersDAO::create(int caseNumber, int toothNumber,
                                                  const MarginParameters& record)
{
    MarginParameters result;
    // The lookup runs before BEGIN TRANSACTION, so a later rollback here does not undo anything it
    // did. Create passes true as the last argument where readWith passes false.
    const int caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                                .getCaseToothId(caseNumber, toothNumber, true);
    detail::BorrowedConnection connection(m_pool, *m_logger);
    if (!connection.get() || caseToothId == -1)
        return result;
    return detail::convertSqlErrors<MarginParametersDAOSysException>(
        [&]
        {
            odbc::Connection& c = *connection.get();
            // Declared before the insert statement, so on an early return or an exception the
            // statement is destroyed first and the rollback follows.
            detail::SqlTransaction transaction(c);
            const int seq = highestSeq(c, caseToothId) + 1;
            auto insert = detail::prepare(c, statement("create"));
            const auto& columns = detail::marginParameterColumns();
            insert->setInt(1, seq);
            insert->setInt(2, caseToothId);
            // Seq and case tooth id take parameters 1 and 2, so the remaining columns start at 3.
            // The key names are stripped because those two are bound by hand.
            detail::bindColumns(*insert, columns, detail::withoutKeyNames(detail::columnNames(columns)),
                                record, 3);
            if (insert->executeUpdate() != 1)
            {
                m_logger->error("failed to create margin parameters for case tooth id: " +
                                intToString(caseToothId));
                return result;
            }
            // Frees the insert statement before highestSeq runs another one on the same
            // connection.
            insert.reset();
            result.assign(record);
            result.setCaseToothId(caseToothId);
            // The number is read back inside the transaction, so the returned record carries what
            // the "latest" statement now finds.
            result.setSeq(highestSeq(c, caseToothId));
            transaction.commit();
            return MarginParameters(result);
        });
}

// Every statement used here takes the case tooth id as parameter 1; bind supplies whatever follows
// from parameter 2 on. The statement and its rows end with the lambda, before the connection goes
// back to the pool.
template <class Bind>
MarginParameters MsSqlMarginParametersDAO::readWith(int caseNumber, int toothNumber, const char* use,
                                                    Bind bind)
{
    MarginParameters result;
    const int caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                                .getCaseToothId(caseNumber, toothNumber, false);
    detail::BorrowedConnection connection(m_pool, *m_logger);
    if (!connection.get() || caseToothId == -1)
        return result;
    return detail::convertSqlErrors<MarginParametersDAOSysException>(
        [&]
        {
            auto query = detail::prepareVersioned(*connection.get(), statement(use));
            query->setInt(1, caseToothId);
            bind(*query);
            auto rows = query->executeQuery();
            // Each row overwrites the same record, so the last one wins; with no rows the default
            // record is returned.
            while (rows->next())
                readRow(*rows, result);
            return MarginParameters(result);
        });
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
    detail::BorrowedConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return false;
    return detail::convertSqlErrors<MarginParametersDAOSysException>(
        [&]
        {
            auto update = detail::prepare(*connection.get(), statement("update"));
            const auto& columns = detail::marginParameterColumns();
            int next = detail::bindColumns(*update, columns,
                                           detail::withoutKeyNames(detail::columnNames(columns)), record);
            // bindColumns returns the next free parameter, which keeps the key positions right
            // when columns are added. If it returns 6, seq goes to 6 and the case tooth id to 7.
            update->setInt(next, record.getSeq());
            update->setInt(next + 1, record.getCaseToothId());
            if (update->executeUpdate() == 1)
                return true;
            m_logger->error("failed to update margin parameters for case tooth id: " +
                            intToString(record.getCaseToothId()));
            return false;
        });
}

// Success means that the row is absent afterwards, so deleting a record that was never stored also
// gives true. The count from the delete is not used.
bool MsSqlMarginParametersDAO::destroy(const MarginParameters& record)
{
    detail::BorrowedConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return false;
    return detail::convertSqlErrors<MarginParametersDAOSysException>(
        [&]
        {
            auto remove = detail::prepare(*connection.get(), statement("delete"));
            remove->setInt(1, record.getSeq());
            remove->setInt(2, record.getCaseToothId());
            remove->executeUpdate();
            // Ends the delete statement before the check is prepared on the same connection.
            remove.reset();
            auto check = detail::prepare(*connection.get(), statement("exists"));
            check->setInt(1, record.getSeq());
            check->setInt(2, record.getCaseToothId());
            return !check->executeQuery()->next();
        });
}

} // namespace KTV
