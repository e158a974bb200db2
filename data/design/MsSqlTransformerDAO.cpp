#include "data/design/TransformerDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordStore_p.h"
#include "data/orders/CaseToothIndexDAOs.h"

namespace KTV
{

namespace
{
const char* const recordVersion = "12.7.3-1";

std::string statement(const char* use)
{
    return std::string("MsSqlTransformerDAO.") + use;
}

// Binds the sixteen elements row by row from the position given.
void bindMatrix(odbc::PreparedStatement& statement, int first, const Transformer& transform)
{
    for (int i = 0; i < 16; ++i)
        statement.setDouble(first + i, transform.m[i]);
}

// Every row of the case tooth in ascending seq.
std::vector<TransformerRow> allRows(odbc::Connection& connection, int caseToothId, const int* seq)
{
    auto query = detail::prepare(connection, statement(seq ? "oneSequence" : "readAll"));
    query->setInt(1, caseToothId);
    if (seq)
        query->setInt(2, *seq);
    auto rows = query->executeQuery();
    std::vector<TransformerRow> result;
    while (rows->next())
    {
        TransformerRow row;
        for (int i = 0; i < 16; ++i)
            row.transform.m[i] = rows->getDouble(6 + i);
        row.seq = rows->getInt("Uf_seq");
        row.operation = rows->getString("Uf_operation");
        row.status = rows->getString("Uf_status");
        row.version = rows->getString("Uf_version");
        result.push_back(row);
    }
    return result;
}
} // namespace

MsSqlTransformerDAO::MsSqlTransformerDAO(const std::string& poolName)
    : TransformerDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.mssqltransformerdao"))
{
}

MsSqlTransformerDAO::~MsSqlTransformerDAO() = default;

int MsSqlTransformerDAO::caseToothId(int caseNumber, int toothNumber, bool mayCreate) const
{
    return MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
        .getCaseToothId(caseNumber, toothNumber, mayCreate);
}

int MsSqlTransformerDAO::create(int caseNumber, int toothNumber, const Transformer& transform,
                                const std::string& operation, const std::string& status)
{
    const int id = caseToothId(caseNumber, toothNumber, false);
    return detail::onCaseTooth<TransformerDAOSysException>(
        m_pool, *m_logger, id, -1,
        [&](odbc::Connection& connection)
        {
            odbc::Connection& c = connection;
            detail::SqlTransaction transaction(c);
            int highest = -1;
            for (const TransformerRow& row : allRows(c, id, nullptr))
                highest = std::max(highest, row.seq);
            auto insert = detail::prepare(c, statement("create"));
            insert->setInt(1, id);
            insert->setInt(2, highest + 1);
            insert->setString(3, recordVersion);
            insert->setString(4, operation);
            insert->setString(5, status);
            bindMatrix(*insert, 6, transform);
            if (insert->executeUpdate() != 1)
                return -1;
            insert.reset();
            transaction.commit();
            return id;
        });
}

bool MsSqlTransformerDAO::createAll(int caseNumber, const std::vector<TransformerEntry>& entries,
                                    const std::string& operation, const std::string& status)
{
    std::vector<int> ids;
    for (const TransformerEntry& entry : entries)
    {
        ids.push_back(caseToothId(caseNumber, entry.toothNumber, false));
        if (ids.back() == -1)
            return false;
    }
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return false;
    return detail::convertSqlErrors<TransformerDAOSysException>(
        [&]
        {
            odbc::Connection& c = *connection.get();
            detail::SqlTransaction transaction(c);
            for (std::size_t k = 0; k < entries.size(); ++k)
            {
                int highest = -1;
                for (const TransformerRow& row : allRows(c, ids[k], nullptr))
                    highest = std::max(highest, row.seq);
                auto insert = detail::prepare(c, statement("create"));
                insert->setInt(1, ids[k]);
                insert->setInt(2, highest + 1);
                insert->setString(3, recordVersion);
                insert->setString(4, operation);
                insert->setString(5, status);
                bindMatrix(*insert, 6, entries[k].transform);
                if (insert->executeUpdate() != 1)
                    return false;
            }
            transaction.commit();
            return true;
        });
}

bool MsSqlTransformerDAO::destroy(int caseNumber, int toothNumber)
{
    const int id = caseToothId(caseNumber, toothNumber, false);
    return detail::onCaseTooth<TransformerDAOSysException>(
        m_pool, *m_logger, id, false,
        [&](odbc::Connection& connection)
        {
            auto remove = detail::prepare(connection, statement("destroy"));
            remove->setInt(1, id);
            remove->executeUpdate();
            remove.reset();
            return allRows(connection, id, nullptr).empty();
        });
}

void MsSqlTransformerDAO::destroyHistory(int caseNumber)
{
    const std::vector<CaseToothIndex> entries =
        MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string()).read(caseNumber);
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return;
    detail::convertSqlErrors<TransformerDAOSysException>(
        [&]
        {
            for (const CaseToothIndex& entry : entries)
            {
                if (entry.getCaseToothId() == -1)
                    continue;
                auto reset = detail::prepare(*connection.get(), statement("reset"));
                reset->setInt(1, entry.getCaseToothId());
                reset->executeUpdate();
            }
        });
}

bool MsSqlTransformerDAO::update(int caseNumber, int toothNumber, const Transformer& transform,
                                 bool createIndex)
{
    const int id = caseToothId(caseNumber, toothNumber, createIndex);
    return detail::onCaseTooth<TransformerDAOSysException>(
        m_pool, *m_logger, id, false,
        [&](odbc::Connection& connection)
        {
            const std::vector<TransformerRow> rows = allRows(connection, id, nullptr);
            const int current = rows.empty() ? -1 : rows.back().seq;
            auto update = detail::prepare(connection, statement("update"));
            update->setString(1, recordVersion);
            bindMatrix(*update, 2, transform);
            update->setInt(18, current);
            update->setInt(19, id);
            return update->executeUpdate() == 1;
        });
}

bool MsSqlTransformerDAO::updateStatus(int caseNumber, int toothNumber, int seq, const std::string& status)
{
    const int id = caseToothId(caseNumber, toothNumber, false);
    return detail::onCaseTooth<TransformerDAOSysException>(m_pool, *m_logger, id, false,
                                                           [&](odbc::Connection& connection)
                                                           {
                                                               auto update = detail::prepare(
                                                                   connection, statement("updateStatus"));
                                                               update->setString(1, status);
                                                               update->setInt(2, seq);
                                                               update->setInt(3, id);
                                                               return update->executeUpdate() == 1;
                                                           });
}

void MsSqlTransformerDAO::readRows(int caseNumber, int toothNumber, const std::string* status,
                                   std::vector<TransformerRow>& rows, const int* seq)
{
    rows.clear();
    const int id = caseToothId(caseNumber, toothNumber, false);
    detail::onCaseTooth<TransformerDAOSysException>(m_pool, *m_logger, id, false,
                                                    [&](odbc::Connection& connection)
                                                    {
                                                        for (TransformerRow& row :
                                                             allRows(connection, id, seq))
                                                        {
                                                            if (status && row.status != *status)
                                                                continue;
                                                            row.caseNumber = caseNumber;
                                                            row.toothNumber = toothNumber;
                                                            rows.push_back(row);
                                                        }
                                                        return true;
                                                    });
}

Transformer MsSqlTransformerDAO::read(int caseNumber, int toothNumber, const std::string* status,
                                      const int* seq)
{
    std::vector<TransformerRow> rows;
    readRows(caseNumber, toothNumber, status, rows, seq);
    return rows.empty() ? Transformer() : rows.back().transform;
}

int MsSqlTransformerDAO::maxSeq(int caseNumber, int toothNumber)
{
    const int id = caseToothId(caseNumber, toothNumber, false);
    return detail::onCaseTooth<TransformerDAOSysException>(
        m_pool, *m_logger, id, -1,
        [&](odbc::Connection& connection)
        {
            auto query = detail::prepare(connection, statement("latestSequence"));
            query->setInt(1, id);
            auto rows = query->executeQuery();
            return rows->next() ? rows->getInt("Uf_seq") : -1;
        });
}

} // namespace KTV
