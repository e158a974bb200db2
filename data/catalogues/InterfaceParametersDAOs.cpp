// The implant interface catalogue in SQL Server and in "interfaceparameters" files.
#include "data/catalogues/InterfaceParametersDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/catalogues/ReferenceTableText_p.h"
#include "data/sql/SqlCatalogue.h"
#include "odbc/SQLException.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <utility>
#include <vector>

namespace KTV
{

namespace
{
using DoubleField = double InterfaceParameters::*;

// The 23 dimensions in record order, by column and parameter name.
const std::vector<std::pair<const char*, DoubleField>>& dimensions()
{
    using P = InterfaceParameters;
    // Both back ends walk this one list, readRow to fetch columns and readMatching to fetch file
    // parameters, so each name has to fit the query's result column and the parameter in the file
    // alike. A dimension added here is read by both without further code. The list is built on the
    // first call and shared afterwards.
    static const std::vector<std::pair<const char*, DoubleField>> list = {
        {"Uf_interface_dia", &P::interfaceDia},
        {"Uf_hex_size", &P::hexSize},
        {"Uf_hex_depth", &P::hexDepth},
        {"Uf_cbore_dia", &P::cboreDia},
        {"Uf_cbore_height", &P::cboreHeight},
        {"Uf_thru_bore_dia", &P::thruBoreDia},
        {"Uf_ko_height", &P::koHeight},
        {"Uf_ko_dia", &P::koDia},
        {"Uf_ko_height_2nd", &P::koHeight2nd},
        {"Uf_ko_dia_2nd", &P::koDia2nd},
        {"Uf_leadin_height", &P::leadinHeight},
        {"Uf_leadin_dia", &P::leadinDia},
        {"Uf_leadin_height_2nd", &P::leadinHeight2nd},
        {"Uf_leadin_dia_2nd", &P::leadinDia2nd},
        {"Uf_cap_angle", &P::capAngle},
        {"Uf_cap_dia", &P::capDia},
        {"Uf_interface_angle", &P::interfaceAngle},
        {"Uf_eps_start_height", &P::epsStartHeight},
        {"Uf_trans_dia_1st", &P::transDia1st},
        {"Uf_trans_dia", &P::transDia},
        {"Uf_trans_height", &P::transHeight},
        {"Uf_curve_rad", &P::curveRad},
        {"Uf_max_asa_angle", &P::maxAsaAngle},
    };
    return list;
}

// The text serves two lookups: the SQL back end binds it as a statement parameter, and the file
// back end compares it with "Uf_name". A changed spelling therefore has to agree with the stored
// data of both.
const char* materialName(int material)
{
    return material == 1 ? "ZIRCONIA" : "TITANIUM";
}

// Only the file back end uses this name; the SQL back end takes its whole statement text from
// SqlCatalogue.
const char* const kTable = "ozt_interface_parameters";

// Reads the row the result set stands on, so the caller must have had a true answer from next()
// first.
InterfaceParameters readRow(const odbc::ResultSet& row)
{
    InterfaceParameters record;
    record.interfaceId = row.getInt("Uf_interface_id");
    record.implantId = row.getInt("Uf_implant_id");
    record.name = row.getString("Uf_name");
    for (const auto& [column, field] : dimensions())
        record.*field = row.getDouble(column);
    return record;
}

// The first row of the named statement after bind, or the default record.
template <class Bind>
InterfaceParameters queryFirst(ConnectionPool* pool, Logger& logger, const char* name, Bind bind)
{
    PooledConnection connection(pool, logger);
    // Without a connection the answer is the default record, the same as for a query without rows;
    // a caller cannot tell the two apart by the record.
    if (!connection)
        return InterfaceParameters();
    try
    {
        // Preparing, binding and fetching all stay inside the try, so an SQLException from any of
        // these steps reaches the caller as the family's own exception type.
        auto statement = connection->prepareStatement(SqlCatalogue::get(name).text);
        bind(*statement);
        auto rows = statement->executeQuery();
        // Rows after the first are not looked at, so when several match, the row order of the
        // statement decides.
        return rows->next() ? readRow(*rows) : InterfaceParameters();
    }
    catch (const odbc::SQLException& e)
    {
        throw InterfaceParametersDAOSysException(std::string("SQLException: ") + e.what());
    }
}
} // namespace

MsSqlInterfaceParametersDAO::MsSqlInterfaceParametersDAO(const std::string& poolName)
    : InterfaceParametersDAO(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.mssqlinterfaceparametersdao"))
{
}

MsSqlInterfaceParametersDAO::~MsSqlInterfaceParametersDAO() = default;

InterfaceParameters MsSqlInterfaceParametersDAO::read(int interfaceId)
{
    return queryFirst(m_pool, *m_logger, "MsSqlInterfaceParametersDAO.read",
                      [&](odbc::PreparedStatement& s) { s.setInt(1, interfaceId); });
}

InterfaceParameters MsSqlInterfaceParametersDAO::read(int implantId, int material)
{
    // The statement expects the implant id first and the material text second; read(7, 1) binds 7
    // and "ZIRCONIA", read(7, 2) binds 7 and "TITANIUM".
    return queryFirst(m_pool, *m_logger, "MsSqlInterfaceParametersDAO.readByImplant",
                      [&](odbc::PreparedStatement& s)
                      {
                          s.setInt(1, implantId);
                          s.setString(2, materialName(material));
                      });
}

XmlInterfaceParametersDAO::XmlInterfaceParametersDAO(const std::string& poolName)
    : InterfaceParametersDAO(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.xmlinterfaceparametersdao"))
{
    // The folder is set once here because readMatching later hands filePath only a bare file name.
    setDirectory(designPoolDirectory(poolName));
}

XmlInterfaceParametersDAO::~XmlInterfaceParametersDAO() = default;

// Shared body of both read overloads: loads the document, collects the records that keep accepts
// and converts the single match field by field. Each failure before the conversion leaves the
// record at its defaults.
template <class Keep> InterfaceParameters XmlInterfaceParametersDAO::readMatching(Keep keep)
{
    InterfaceParameters record;
    try
    {
        const std::string path =
            filePath(isEnciphered() ? "interfaceparameters.qmf" : "interfaceparameters.xml");
        XmlCaseDAO* document = detail::referenceDocument(isEnciphered(), path);
        // A load that reports failure ends in the default record, not in an exception.
        if (!detail::loadLogged(*document, *m_logger))
            return record;
        std::vector<XmlRecord> kept;
        for (const XmlRecord& candidate : document->getAllRecords(kTable))
            if (keep(candidate))
                kept.push_back(candidate);
        // Exactly one match is required. With none or with two the default record goes back,
        // whereas the SQL back end would take the first of two rows.
        if (kept.size() != 1)
            return record;
        // This refers to the copy held in kept, so it stays valid for the conversions below
        // whatever becomes of the document's own list.
        const XmlRecord& found = kept.front();
        record.interfaceId = toInt(detail::parameter(found, "Uf_interface_id"));
        record.implantId = toInt(detail::parameter(found, "Uf_implant_id"));
        record.name = detail::parameter(found, "Uf_name");
        for (const auto& [column, field] : dimensions())
            record.*field = toDouble(detail::parameter(found, column));
    }
    catch (const InterfaceParametersDAOSysException&)
    {
        // Passed on unchanged, so that the handler below cannot wrap it and put a second prefix
        // before its message.
        throw;
    }
    catch (const std::exception& e)
    {
        throw InterfaceParametersDAOSysException(std::string("XmlCase exception: ") + e.what());
    }
    catch (...)
    {
        // Something thrown that is not a std::exception is only logged; control then goes on to
        // the return below.
        m_logger->error("Unexpected Exception XmlInterfaceParameters::read");
    }
    return record;
}

InterfaceParameters XmlInterfaceParametersDAO::read(int interfaceId)
{
    // The parameter text is converted first, so the ids are compared as numbers and not as
    // strings.
    return readMatching([interfaceId](const XmlRecord& r)
                        { return toInt(detail::parameter(r, "Uf_interface_id")) == interfaceId; });
}

InterfaceParameters XmlInterfaceParametersDAO::read(int implantId, int material)
{
    // The lambda holds this string by reference, which works because readMatching has finished
    // with the predicate before it returns.
    const std::string name = materialName(material);
    return readMatching(
        [implantId, &name](const XmlRecord& r)
        {
            return toInt(detail::parameter(r, "Uf_implant_id")) == implantId &&
                   detail::parameter(r, "Uf_name") == name;
        });
}

QmfInterfaceParametersDAO::QmfInterfaceParametersDAO(const std::string& poolName)
    : XmlInterfaceParametersDAO(poolName)
{
    // Setting the flag after the base constructor is early enough, since it is first consulted in
    // readMatching, where it selects both the file name and the kind of document.
    setEnciphered(true);
}

} // namespace KTV
