/*
 * Stores and reads abutment parameters as numbered SQL Server rows per case tooth. Creating and
 * reading start from the case and tooth numbers, which are first turned into a case-tooth id,
 * while updating and deleting rely on the seq and id already held by the record. A shared column
 * table drives both directions, so the statements must keep to its order when values are bound.
 * Rows pass through one conversion on reading, which normalises the bevel and the heights.
 * Creation numbers the row, inserts it and reads the seq back before it commits.
 */
#include "data/design/AbutmentParametersDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordColumns_p.h"
#include "data/orders/CaseToothIndexDAOs.h"

#include <sstream>

namespace KTV
{

namespace
{
// Gives the name under which the SQL text is looked up, for example
// "MsSqlAbutmentParametersDAO.latest".
std::string statement(const char* use)
{
    return std::string("MsSqlAbutmentParametersDAO.") + use;
}

const char* const heightColumns[] = {"Uf_height_facial", "Uf_height_lingual", "Uf_height_left",
                                     "Uf_height_right"};

// The comparison is by text, as one side is a std::string. readRow uses it to hold the heights
// back from the general column loop.
bool isHeight(const std::string& name)
{
    for (const char* height : heightColumns)
        if (name == height)
            return true;
    return false;
}

// The row's values; four abutment heights of 0 read as 1.0 each, a gingival bevel other than 0
// as 1.
void readRow(const odbc::ResultSet& row, AbutmentParameters& record)
{
    // The heights are left out because their final values depend on all four together.
    for (const auto& column : detail::abutmentParameterColumns())
        if (!isHeight(column.name))
            column.read(row, record);
    record.setGingivalBevel(record.getGingivalBevel() != 0 ? 1 : 0);
    double heights[4];
    // Stays true only if all four are exactly 0. Heights 0, 0, 0, 0 become 1.0 each, while 0, 2.5,
    // 0, 0 are kept as they are.
    bool allZero = true;
    for (int i = 0; i < 4; ++i)
    {
        heights[i] = row.getDouble(heightColumns[i]);
        allZero = allZero && heights[i] == 0.0;
    }
    if (allZero)
        std::fill(std::begin(heights), std::end(heights), 1.0);
    record.setHeightFacial(heights[0]);
    record.setHeightLingual(heights[1]);
    record.setHeightLeft(heights[2]);
    record.setHeightRight(heights[3]);
}

int newestSeq(odbc::Connection& connection, int caseToothId)
{
    return detail::newestSeq(connection, statement("latest"), caseToothId);
}

// "(v1,v2,...)" of the bound values, doubles with six significant digits.
std::string valuesText(const AbutmentParameters& record, int seq, int caseToothId)
{
    std::ostringstream out;
    // Fixes the decimal point and leaves out digit grouping, so a number can't bring an extra
    // comma into the list.
    out.imbue(std::locale::classic());
    out << "(" << seq << "," << caseToothId;
    const auto& columns = detail::abutmentParameterColumns();
    // Starts at 2 because the seq and the case-tooth id were written above from the arguments. The
    // column table must therefore keep these two as its first entries.
    for (size_t i = 2; i < columns.size(); ++i)
    {
        const std::string text = columns[i].text(record);
        out << ",";
        // Going through a double gives the stream's default precision: 12.3456789 is written as
        // 12.3457.
        if (columns[i].type == 'D')
            out << toDouble(text);
        else
            out << text;
    }
    out << ")";
    return out.str();
}
} // namespace

MsSqlAbutmentParametersDAO::MsSqlAbutmentParametersDAO(const std::string& poolName)
    : AbutmentParametersDAO(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.mssqlabutmentparametersdao"))
{
    for (const char* use : {"latest", "oneSequence"})
        SqlCatalogue::getVersioned(statement(use));
}

MsSqlAbutmentParametersDAO::~MsSqlAbutmentParametersDAO() = default;

// Only create passes true for mayCreate; the reads pass false, so looking up a tooth does not ask
// for a new index entry.
int MsSqlAbutmentParametersDAO::caseToothId(int caseNumber, int toothNumber, bool mayCreate) const
{
    return MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
        .getCaseToothId(caseNumber, toothNumber, mayCreate);
}

AbutmentParameters MsSqlAbutmentParametersDAO::create(int caseNumber, int toothNumber,
                                                      const AbutmentParameters& record)
{
    const int id = caseToothId(caseNumber, toothNumber, true);
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return AbutmentParameters();
    const std::string failure = "failed to create abutment parameters for case tooth id: " + intToString(id);
    if (id == -1)
    {
        m_logger->error(failure);
        return AbutmentParameters();
    }
    // Declared outside the try block so that the handler can add it to the message. It is still
    // empty if the error came before the values were put together.
    std::string values;
    try
    {
        odbc::Connection& c = *connection.get();
        detail::SqlTransaction transaction(c);
        const int seq = newestSeq(c, id) + 1;
        // Reached when newestSeq gave -2; nothing is inserted or logged then. Otherwise the new
        // row gets the next number, such as 5 after 4.
        if (seq == -1)
            return AbutmentParameters();
        values = valuesText(record, seq, id);
        auto insert = detail::prepare(c, statement("create"));
        const auto& columns = detail::abutmentParameterColumns();
        insert->setInt(1, seq);
        insert->setInt(2, id);
        // The two keys are already bound at 1 and 2, so their names are taken out and the other
        // columns start at 3.
        detail::bindColumns(*insert, columns, detail::withoutKeyNames(detail::columnNames(columns)), record,
                            3);
        if (insert->executeUpdate() != 1)
        {
            m_logger->error(failure);
            return AbutmentParameters();
        }
        // Frees the insert before newestSeq runs another statement on the same connection.
        insert.reset();
        AbutmentParameters result(record);
        result.setCaseToothId(id);
        // Read back from the table inside the transaction, instead of taking over the computed
        // number. If this query throws, the commit below is not reached.
        result.setSeq(newestSeq(c, id));
        transaction.commit();
        return result;
    }
    catch (const odbc::SQLException& e)
    {
        // Handled here, not by convertSqlErrors as in the legacy read, so that the message can
        // show the values of the failed insert.
        throw AbutmentParametersDAOSysException(
            std::string("SQLException: ") + e.what() +
            "\n+++ Trying to insert the following values to ozt_abutment_parameters table: " + values);
    }
}

AbutmentParameters MsSqlAbutmentParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    const int id = caseToothId(caseNumber, toothNumber, false);
    // The case-tooth id is handed to the helper; the callback adds only the second parameter, the
    // seq.
    return detail::readCaseToothRows<AbutmentParametersDAOSysException, AbutmentParameters>(
        m_pool, *m_logger, id, statement("oneSequence"),
        [&](odbc::PreparedStatement& s) { s.setInt(2, seq); }, readRow);
}

AbutmentParameters MsSqlAbutmentParametersDAO::read(int caseNumber, int toothNumber)
{
    const int id = caseToothId(caseNumber, toothNumber, false);
    return detail::readCaseToothRows<AbutmentParametersDAOSysException, AbutmentParameters>(
        m_pool, *m_logger, id, statement("latest"), [](odbc::PreparedStatement&) {}, readRow);
}

AbutmentParameters MsSqlAbutmentParametersDAO::read(int caseNumber, int toothNumber, MarginParameters& margin,
                                                    TransformParameters& transform)
{
    AbutmentParameters result;
    const int id = caseToothId(caseNumber, toothNumber, false);
    PooledConnection connection(m_pool, *m_logger);
    // On this return margin and transform keep whatever the caller had in them.
    if (!connection.get() || id == -1)
        return result;
    return detail::convertSqlErrors<AbutmentParametersDAOSysException>(
        [&]
        {
            auto query = detail::prepare(*connection.get(), statement("readAll"));
            query->setInt(1, id);
            auto rows = query->executeQuery();
            // Each row is read over the one before it, so the last row of the result set decides
            // the abutment values returned.
            while (rows->next())
            {
                readRow(*rows, result);
                // The helper gets a way to read a column by name instead of the row itself, and
                // fills the caller's two records directly.
                detail::readLegacyAbutmentValues([&](const std::string& name)
                                                 { return rows->getDouble(name); },
                                                 toothNumber, margin, transform);
            }
            return AbutmentParameters(result);
        });
}

bool MsSqlAbutmentParametersDAO::update(const AbutmentParameters& record)
{
    const auto& columns = detail::abutmentParameterColumns();
    // The key columns are not among the names to set, since they identify the row to be changed.
    return detail::updateRow<AbutmentParametersDAOSysException>(
        m_pool, *m_logger, statement("update"), columns,
        detail::withoutKeyNames(detail::columnNames(columns)), record,
        "failed to update abutment parameters for case tooth id: ");
}

bool MsSqlAbutmentParametersDAO::destroy(const AbutmentParameters& record)
{
    // Takes two statements, one that deletes and one that looks whether the row still exists.
    return detail::deleteRow<AbutmentParametersDAOSysException>(m_pool, *m_logger, statement("delete"),
                                                                statement("exists"), record.getSeq(),
                                                                record.getCaseToothId());
}

} // namespace KTV
