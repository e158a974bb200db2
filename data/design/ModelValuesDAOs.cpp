// Model values in SQL Server; none in the case files.
#include "data/design/ModelValuesDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordStore_p.h"
#include "data/design/ModelValuesDAOFactory.h"
#include "data/orders/CaseToothIndexDAOs.h"

#include <cmath>
#include <utility>
#include <vector>

namespace KTV
{

namespace
{
using Values = std::vector<std::pair<const char*, double ModelValues::*>>;

// The 25 values in statement order.
const Values& values()
{
    using M = ModelValues;
    // The order here is the parameter order of both the insert and the update, since bindValues
    // walks this list and binds by position. Moving an entry without changing both statements
    // would put values into the wrong columns, and no error would show it because every field is a
    // double. Reading goes by column name and doesn't depend on the order.
    static const Values list = {
        {"Uf_hf", &M::hf},
        {"Uf_hl", &M::hl},
        {"Uf_h1", &M::h1},
        {"Uf_h2", &M::h2},
        {"Uf_ho", &M::ho},
        {"Uf_bl_angle", &M::blAngle},
        {"Uf_md_angle", &M::mdAngle},
        {"Uf_x1", &M::x1},
        {"Uf_x2", &M::x2},
        {"Uf_y1", &M::y1},
        {"Uf_y2", &M::y2},
        {"Uf_hex_rotation", &M::hexRotation},
        {"Uf_taper_angle", &M::taperAngle},
        {"Uf_occ_rotation", &M::occRotation},
        {"Uf_sf", &M::sf},
        {"Uf_sl", &M::sl},
        {"Uf_s1", &M::s1},
        {"Uf_s2", &M::s2},
        {"Uf_buccal_cusp", &M::buccalCusp},
        {"Uf_lingual_cusp", &M::lingualCusp},
        {"Uf_tooth_id_angle", &M::toothIdAngle},
        {"Uf_buccal_cut_height", &M::buccalCutHeight},
        {"Uf_lingual_cut_height", &M::lingualCutHeight},
        {"Uf_ho_buccal", &M::hoBuccal},
        {"Uf_ho_lingual", &M::hoLingual},
    };
    return list;
}

// Binds the 25 values from the position; gives the next position.
int bindValues(odbc::PreparedStatement& statement, int position, const ModelValues& record)
{
    // Each value takes the next position. With 25 entries, the insert starts at 6 and fills 6 to
    // 30, and the update starts at 3 and fills 3 to 27.
    for (const auto& [name, field] : values())
        statement.setDouble(position++, record.*field);
    // First free position, 28 for the update, where the version and the keys follow.
    return position;
}

// The rows of the case tooth in ascending seq; the last one read wins.
ModelValues newest(odbc::Connection& connection, int caseToothId, bool& found)
{
    // Every row of the case tooth is fetched, and the same record is filled again for each one.
    // The ascending order comes from the statement, so a change to its sort order would change
    // which row counts as newest.
    auto query = detail::prepare(connection, "MsSqlModelValuesDAO.readAll");
    query->setInt(1, caseToothId);
    auto rows = query->executeQuery();
    ModelValues record;
    // Set before the loop, so the caller's earlier value doesn't matter. It tells an empty result
    // from a real row, which the returned record alone doesn't show clearly.
    found = false;
    while (rows->next())
    {
        found = true;
        record.seq = rows->getInt("Uf_seq");
        record.caseToothId = rows->getInt("Uf_case_tooth_id");
        record.version = rows->getString("Uf_version");
        record.implantId = rows->getInt("Uf_implant_id");
        // The column is read as a double and cut towards zero, so 7.9 gives 7.
        record.screwId = static_cast<int>(std::trunc(rows->getDouble("Uf_screw_id")));
        for (const auto& [name, field] : values())
            record.*field = rows->getDouble(name);
    }
    return record;
}
} // namespace

MsSqlModelValuesDAO::MsSqlModelValuesDAO(const std::string& poolName)
    : ModelValuesDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.mssqlmodelvaluesdao"))
{
}

MsSqlModelValuesDAO::~MsSqlModelValuesDAO() = default;

ModelValues MsSqlModelValuesDAO::create(int caseNumber, int toothNumber, const ModelValues& record)
{
    // The index is asked before this method takes its own connection. Without a pool an empty name
    // is passed on, so a null pool is not dereferenced here.
    const int caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                                .getCaseToothId(caseNumber, toothNumber, false);
    PooledConnection connection(m_pool, *m_logger);
    // Checked before the id, so a missing connection ends the call without the log entry that an
    // unknown case tooth gets.
    if (!connection.get())
        return ModelValues();
    if (caseToothId == -1)
    {
        m_logger->error("failed to create model values for case tooth id: -1");
        return ModelValues();
    }
    return detail::convertSqlErrors<ModelValuesDAOSysException>(
        [&]
        {
            odbc::Connection& c = *connection.get();
            // Covers both reading the highest seq and inserting the row that is numbered from it.
            // Any return or exception before commit() leaves the scope uncommitted.
            detail::SqlTransaction transaction(c);
            bool found = false;
            const ModelValues highest = newest(c, caseToothId, found);
            // Numbering starts at 0 for each case tooth: no rows give 0, and a highest seq of 2
            // gives 3.
            const int seq = found ? highest.seq + 1 : 0;
            auto insert = detail::prepare(c, "MsSqlModelValuesDAO.create");
            insert->setInt(1, seq);
            insert->setInt(2, caseToothId);
            insert->setString(3, record.version);
            insert->setInt(4, record.implantId);
            insert->setInt(5, record.screwId);
            // Positions 1 to 5 are taken by the seq, the id, the version, the implant and the
            // screw, so the 25 values begin at 6.
            bindValues(*insert, 6, record);
            if (insert->executeUpdate() != 1)
                return ModelValues();
            transaction.commit();
            // The result is the caller's record with its keys replaced, not a row read back from
            // the table.
            ModelValues result = record;
            result.caseToothId = caseToothId;
            result.seq = seq;
            return result;
        });
}

ModelValues MsSqlModelValuesDAO::read(int caseNumber, int toothNumber)
{
    const int caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                                .getCaseToothId(caseNumber, toothNumber, false);
    PooledConnection connection(m_pool, *m_logger);
    // An unknown case tooth is an ordinary empty result here and is not logged, unlike in create.
    if (!connection.get() || caseToothId == -1)
        return ModelValues();
    return detail::convertSqlErrors<ModelValuesDAOSysException>(
        [&]
        {
            // Needed only by the signature of newest: without rows it already returns the default
            // record, which is the answer wanted here.
            bool found = false;
            return newest(*connection.get(), caseToothId, found);
        });
}

bool MsSqlModelValuesDAO::update(const ModelValues& record)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return false;
    return detail::convertSqlErrors<ModelValuesDAOSysException>(
        [&]
        {
            // The parameter order differs from the insert: implant 1, screw 2, the values 3 to 27,
            // version 28, and last the two keys that choose the row, seq 29 and case-tooth id 30.
            auto statement = detail::prepare(*connection.get(), "MsSqlModelValuesDAO.update");
            statement->setInt(1, record.implantId);
            statement->setInt(2, record.screwId);
            int position = bindValues(*statement, 3, record);
            statement->setString(position, record.version);
            statement->setInt(position + 1, record.seq);
            statement->setInt(position + 2, record.caseToothId);
            return statement->executeUpdate() == 1;
        });
}

bool MsSqlModelValuesDAO::destroy(const ModelValues& record)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return false;
    return detail::convertSqlErrors<ModelValuesDAOSysException>(
        [&]
        {
            auto remove = detail::prepare(*connection.get(), "MsSqlModelValuesDAO.delete");
            remove->setInt(1, record.seq);
            remove->setInt(2, record.caseToothId);
            // The row count is ignored because the query below decides the result. A record that
            // was never stored therefore also gives true.
            remove->executeUpdate();
            // Releases the delete statement before the next one is prepared on the same
            // connection.
            remove.reset();
            auto check = detail::prepare(*connection.get(), "MsSqlModelValuesDAO.exists");
            check->setInt(1, record.seq);
            check->setInt(2, record.caseToothId);
            return !check->executeQuery()->next();
        });
}

// The pool name given is dropped; the base class gets "xml" instead.
XmlModelValuesDAO::XmlModelValuesDAO(const std::string&) : ModelValuesDAO("xml") {}

XmlModelValuesDAO::~XmlModelValuesDAO() = default;

ModelValues XmlModelValuesDAO::create(int, int, const ModelValues&)
{
    // Callers see the same default record that the SQL back end returns when it stored nothing.
    return ModelValues();
}

ModelValues XmlModelValuesDAO::read(int, int)
{
    return ModelValues();
}

bool XmlModelValuesDAO::update(const ModelValues&)
{
    return false;
}

bool XmlModelValuesDAO::destroy(const ModelValues&)
{
    return false;
}

// Differs from the XML back end only in the enciphered flag; all four record calls are inherited.
QmfModelValuesDAO::QmfModelValuesDAO(const std::string& poolName) : XmlModelValuesDAO(poolName)
{
    setEnciphered(true);
}

namespace
{
// Adds one maker function per back end to the factory's registry. Each maker returns a new object
// that the caller has to delete, and ignores the connection manager.
bool registerBackEnds()
{
    ModelValuesDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql,
             [](const std::string& pool, ConnectionManager&) -> ModelValuesDAO*
             { return new MsSqlModelValuesDAO(pool); })
        .add(DAOBackEnd::Xml,
             [](const std::string& pool, ConnectionManager&) -> ModelValuesDAO*
             { return new XmlModelValuesDAO(pool); })
        .add(DAOBackEnd::Qmf,
             [](const std::string& pool, ConnectionManager&) -> ModelValuesDAO*
             { return new QmfModelValuesDAO(pool); });
    // The value carries no result; it exists so that the call can initialise the constant below.
    return true;
}

// Initialising this constant runs the registration when the program's static objects are set up.
// It looks unused, but without it nothing here would add the three back ends to the factory.
const bool registered = registerBackEnds();
} // namespace

} // namespace KTV
