/*
 * Stores and reads crown parameters as numbered SQL Server rows per case tooth, with texture and
 * bump maps kept apart and linked by id. Writing first stores the maps, then the row with their
 * ids, all in one transaction, so a failed step leaves nothing committed. A map with the same
 * content is reused for the same tooth instead of being stored twice. Reading fills the plain
 * columns first and then decodes both maps from the bytes that came with the row. Updating and
 * deleting use the seq and case-tooth id in the record, so these must come from a stored one.
 */
#include "data/design/CrownParametersDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordColumns_p.h"
#include "data/orders/CaseToothIndexDAOs.h"

#include <sstream>

namespace KTV
{

namespace
{
// Takes a std::string because some names are put together at run time, such as "find" +
// "TextureMap".
std::string statement(const std::string& use)
{
    return "MsSqlCrownParametersDAO." + use;
}

int highestSeq(odbc::Connection& connection, int caseToothId)
{
    return detail::newestSeq(connection, statement("latest"), caseToothId);
}

// Copies by iterator range, so zero bytes inside the map data are kept.
odbc::Bytes toBytes(const std::string& text)
{
    return odbc::Bytes(text.begin(), text.end());
}

// These bytes are both what is stored and what storeMap searches for. A change in how the record
// writes its map would stop older stored maps from matching.
std::string textureBytes(const CrownParameters& record)
{
    std::ostringstream out;
    record.writeTextureMap(out);
    return out.str();
}

std::string bumpBytes(const CrownParameters& record)
{
    std::ostringstream out;
    record.writeBumpMap(out);
    return out.str();
}

void readRow(const odbc::ResultSet& row, CrownParameters& record)
{
    for (const auto& column : detail::crownParameterColumns())
        column.read(row, record);
    const odbc::Bytes texture = row.getBytes("Uf_texture_map_data");
    // wasNull() speaks of the column read last, so it must be asked before the bump map is
    // fetched. NULL clears the map, so the record can't keep one from an earlier use.
    if (row.wasNull())
        record.setTextureMap({});
    else
    {
        std::istringstream in(std::string(texture.begin(), texture.end()));
        record.readTextureMap(in);
    }
    const odbc::Bytes bump = row.getBytes("Bump_map_data");
    // Stays false for NULL and also when readBumpMap reports failure; in both cases the record
    // ends up with an empty bump map.
    bool hasBump = false;
    if (!row.wasNull())
    {
        std::istringstream in(std::string(bump.begin(), bump.end()));
        hasBump = record.readBumpMap(in);
    }
    if (!hasBump)
        record.setBumpMap({});
}

// The 57 record columns after the seq and case-tooth id (update) or all of them (insert).
std::vector<std::string> recordColumnNames(bool withKeys)
{
    const auto names = detail::columnNames(detail::crownParameterColumns());
    return withKeys ? names : detail::withoutKeyNames(names);
}
} // namespace

MsSqlCrownParametersDAO::MsSqlCrownParametersDAO(const std::string& poolName)
    : CrownParametersDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.mssqlcrownparametersdao"))
{
    SqlCatalogue::getVersioned(statement("latest"));
}

MsSqlCrownParametersDAO::~MsSqlCrownParametersDAO() = default;

// Gives the id of a stored map with these bytes, or -1 on failure. It tries three ways in turn:
// reuse a map of the tooth with equal content, overwrite the map the row already has, or insert a
// new one. It must run inside the caller's transaction, because it neither commits nor starts one
// itself.
int MsSqlCrownParametersDAO::storeMap(odbc::Connection& connection, const char* kind, const char* idColumn,
                                      int caseToothId, int seq, const std::string& bytes, bool mayOverwrite)
{
    const std::string use(kind);
    {
        // kind completes the statement name, so "TextureMap" leads to
        // "MsSqlCrownParametersDAO.findTextureMap". The inner block ends this query before another
        // statement is prepared.
        auto find = detail::prepare(connection, statement("find" + use));
        find->setInt(1, caseToothId);
        find->setBytes(2, toBytes(bytes));
        auto rows = find->executeQuery();
        // A match ends the search at once, so several rows of a tooth can share one map id.
        if (rows->next())
            return rows->getInt(idColumn);
    }
    int own = -1;
    // Only update allows overwriting; during create the row of this seq doesn't exist yet and so
    // has no map of its own.
    if (mayOverwrite && seq >= 0)
    {
        auto findOwn = detail::prepare(connection, statement("findOwn" + use));
        findOwn->setInt(1, caseToothId);
        findOwn->setInt(2, seq);
        auto rows = findOwn->executeQuery();
        if (rows->next())
            own = rows->getInt(idColumn);
    }
    if (own != -1)
    {
        auto overwrite = detail::prepare(connection, statement("overwrite" + use));
        overwrite->setBytes(1, toBytes(bytes));
        overwrite->setInt(2, own);
        // The id stays the same when the content is replaced. If the overwrite doesn't change
        // exactly one row, the result is -1 and no insert is tried.
        return overwrite->executeUpdate() == 1 ? own : -1;
    }
    auto insert = detail::prepare(connection, statement("insert" + use));
    insert->setInt(1, caseToothId);
    insert->setBytes(2, toBytes(bytes));
    // Run as a query because the insert statement hands back the new id as a row.
    auto rows = insert->executeQuery();
    return rows->next() ? rows->getInt(idColumn) : -1;
}

CrownParameters MsSqlCrownParametersDAO::create(int caseNumber, int tooth, const CrownParameters& record)
{
    const int caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                                .getCaseToothId(caseNumber, tooth, true);
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return CrownParameters();
    const std::string failure =
        "failed to create crown parameters for case tooth id: " + intToString(caseToothId);
    if (caseToothId == -1)
    {
        m_logger->error(failure);
        return CrownParameters();
    }
    return detail::convertSqlErrors<CrownParametersDAOSysException>(
        [&]
        {
            odbc::Connection& c = *connection.get();
            detail::SqlTransaction transaction(c);
            // One above the highest seq of the tooth, so 5 after 4. It is read inside the
            // transaction that also inserts the row.
            const int seq = highestSeq(c, caseToothId) + 1;
            // -1 stands both for "no map" and for "storing failed"; mapsStored below tells the two
            // apart.
            int textureId = -1, bumpId = -1;
            if (!record.getTextureMap().empty())
                textureId = storeMap(c, "TextureMap", "Uf_texture_map_id", caseToothId, seq,
                                     textureBytes(record), false);
            if (!record.getBumpMap().empty())
                bumpId = storeMap(c, "BumpMap", "Bump_map_id", caseToothId, seq, bumpBytes(record), false);
            // An empty map counts as stored. With no texture map and bump id 12 this is true; if
            // the bump map was not empty but its id is -1, it is false, the insert is skipped and
            // the call ends in the error branch.
            const bool mapsStored = (record.getTextureMap().empty() || textureId != -1) &&
                                    (record.getBumpMap().empty() || bumpId != -1);
            int inserted = 0;
            if (mapsStored)
            {
                auto insert = detail::prepare(c, statement("create"));
                insert->setInt(1, seq);
                insert->setInt(2, caseToothId);
                // Binding starts after the two keys and gives the next free position, where the
                // texture map id goes, followed by the bump map id.
                int next = detail::bindColumns(*insert, detail::crownParameterColumns(),
                                               recordColumnNames(false), record, 3);
                // A record without a map gets NULL, not -1, as its map id.
                textureId == -1 ? insert->setNull(next, odbc::SqlType::Integer)
                                : insert->setInt(next, textureId);
                bumpId == -1 ? insert->setNull(next + 1, odbc::SqlType::Integer)
                             : insert->setInt(next + 1, bumpId);
                inserted = insert->executeUpdate();
            }
            // Covers both a map that couldn't be stored and an insert that didn't add exactly one
            // row. Returning before commit() also leaves maps stored earlier in this call
            // uncommitted.
            if (inserted != 1)
            {
                m_logger->error(failure);
                return CrownParameters();
            }
            CrownParameters result;
            // Done before the keys are set, so that values from the caller's record can't replace
            // the new ones.
            result.assign(record);
            result.setCaseToothId(caseToothId);
            // Queried again while the transaction is open, so the result carries the seq the table
            // now shows as highest.
            result.setSeq(highestSeq(c, caseToothId));
            transaction.commit();
            return result;
        });
}

// Common path of the three reads: it finds the case-tooth id without asking for a new one, then
// runs the statement named by use. bind adds the parameters that follow the id. As the template is
// defined here, its calls must stay in this source file.
template <class Bind>
CrownParameters MsSqlCrownParametersDAO::readWith(int caseNumber, int tooth, const char* use, Bind bind)
{
    const int caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                                .getCaseToothId(caseNumber, tooth, false);
    return detail::readCaseToothRows<CrownParametersDAOSysException, CrownParameters>(
        m_pool, *m_logger, caseToothId, statement(use), bind, readRow);
}

CrownParameters MsSqlCrownParametersDAO::read(int caseNumber, int tooth, const std::string& operation)
{
    // Parameter 2 narrows the search to one operation; parameter 1 is left to the helper, which
    // gets the id.
    return readWith(caseNumber, tooth, "latestOfOperation",
                    [&](odbc::PreparedStatement& s) { s.setString(2, operation); });
}

CrownParameters MsSqlCrownParametersDAO::read(int caseNumber, int tooth, int seq)
{
    return readWith(caseNumber, tooth, "oneSequence", [&](odbc::PreparedStatement& s) { s.setInt(2, seq); });
}

CrownParameters MsSqlCrownParametersDAO::read(int caseNumber, int tooth)
{
    return readWith(caseNumber, tooth, "latest", [](odbc::PreparedStatement&) {});
}

bool MsSqlCrownParametersDAO::update(const CrownParameters& record)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return false;
    // Taken from the record; the index is not asked again.
    const int caseToothId = record.getCaseToothId();
    return detail::convertSqlErrors<CrownParametersDAOSysException>(
        [&]
        {
            odbc::Connection& c = *connection.get();
            detail::SqlTransaction transaction(c);
            int textureId = -1, bumpId = -1;
            // Overwriting is allowed here, so a changed map normally replaces the content of the
            // one this row already has. An empty map is not stored, and its id column is set to
            // NULL below.
            if (!record.getTextureMap().empty())
                textureId = storeMap(c, "TextureMap", "Uf_texture_map_id", caseToothId, record.getSeq(),
                                     textureBytes(record), true);
            if (!record.getBumpMap().empty())
                bumpId = storeMap(c, "BumpMap", "Bump_map_id", caseToothId, record.getSeq(),
                                  bumpBytes(record), true);
            const bool mapsStored = (record.getTextureMap().empty() || textureId != -1) &&
                                    (record.getBumpMap().empty() || bumpId != -1);
            int updated = 0;
            if (mapsStored)
            {
                auto update = detail::prepare(c, statement("update"));
                // Unlike in create, the keys come last: the columns are bound first, then the two
                // map ids, then the seq and the case-tooth id that choose the row.
                int next = detail::bindColumns(*update, detail::crownParameterColumns(),
                                               recordColumnNames(false), record);
                textureId == -1 ? update->setNull(next, odbc::SqlType::Integer)
                                : update->setInt(next, textureId);
                bumpId == -1 ? update->setNull(next + 1, odbc::SqlType::Integer)
                             : update->setInt(next + 1, bumpId);
                update->setInt(next + 2, record.getSeq());
                update->setInt(next + 3, caseToothId);
                updated = update->executeUpdate();
            }
            // A seq without a row gives 0 here. The return skips the commit, so map changes made
            // above are not committed either.
            if (updated != 1)
            {
                m_logger->error("failed to update crown parameters for case tooth id: " +
                                intToString(caseToothId));
                return false;
            }
            // Must follow the update: until then the row still holds its former texture map id,
            // and the statement would work on the old link.
            auto cleanUp = detail::prepare(c, statement("cleanUpTextureMap"));
            cleanUp->setInt(1, caseToothId);
            cleanUp->executeUpdate();
            cleanUp.reset();
            transaction.commit();
            return true;
        });
}

bool MsSqlCrownParametersDAO::destroy(const CrownParameters& record)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return false;
    return detail::convertSqlErrors<CrownParametersDAOSysException>(
        [&]
        {
            odbc::Connection& c = *connection.get();
            {
                // The row and its maps go in one transaction. The inner block ends it before the
                // final check is made.
                detail::SqlTransaction transaction(c);
                auto remove = detail::prepare(c, statement("delete"));
                remove->setInt(1, record.getSeq());
                remove->setInt(2, record.getCaseToothId());
                // The count is not looked at; the query at the end decides, so deleting a row that
                // is already gone also gives true.
                remove->executeUpdate();
                remove.reset();
                // Comes after the row is deleted, because until then the row still refers to its
                // maps.
                for (const char* use : {"cleanUpTextureMap", "cleanUpBumpMap"})
                {
                    auto cleanUp = detail::prepare(c, statement(use));
                    cleanUp->setInt(1, record.getCaseToothId());
                    cleanUp->executeUpdate();
                }
                transaction.commit();
            }
            // Runs after the commit and looks for the same two keys; any row found means false.
            auto check = detail::prepare(c, statement("exists"));
            check->setInt(1, record.getSeq());
            check->setInt(2, record.getCaseToothId());
            return !check->executeQuery()->next();
        });
}

} // namespace KTV
