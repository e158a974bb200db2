/*
 * Turns implant parts into the catalogue's description text and back, and serves implants from a
 * fixed sample, an SQL Server table or an XML or enciphered file. In the SQL and file back ends
 * find composes the description and hands it to readByDescription, so the composed text has to
 * equal the stored text. The SQL reads by id and of the whole table go the other way and split the
 * stored description into parts. SQL errors are rethrown as the family's exception, whereas the
 * file back ends log standard exceptions and return normally.
 */
#include "data/catalogues/ImplantData.h"

#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/catalogues/CatalogueDAO_p.h"
#include "data/catalogues/ImplantDataDAOFactory.h"
#include "data/catalogues/ImplantDataDAOs.h"
#include "data/files/XmlDAO.h"
#include "data/sql/SqlCatalogue.h"
#include "services/Conversions.h"

namespace KTV
{

std::string composeImplantDescription(const std::string& manufacturer, const std::string& system,
                                      const std::string& diameter)
{
    // This branch returns in every case, so an empty system never reaches the general rule at the
    // end. Diameters are compared as text: "5.0" matches here, "5" does not.
    if (manufacturer == "Corvel Tech" && system.empty())
    {
        if (diameter == "4.5" || diameter == "5.0")
            return "Corvel  4.5/5.0mm";
        if (diameter == "4")
            return "Corvel  4mm";
        return std::string();
    }
    // Both single diameters share one catalogue entry, so "3.5" and "4.0" give the same text.
    // Another diameter with this system, such as "5.0", falls through to the general rule.
    if (manufacturer == "Corvel Tech" && system == "ST" && (diameter == "3.5" || diameter == "4.0"))
        return "Corvel ST 3.5/4.0mm";
    // Here the diameter may already be a pair such as "4.5/5.0". The first three results repeat
    // texts of the rules above, so both maker names lead to the same catalogue entries.
    if (manufacturer == "Corvel Tech Ferrolith")
    {
        if (diameter == "3.5/4.0")
            return "Corvel ST 3.5/4.0mm";
        if (diameter == "4.0")
            return "Corvel  4mm";
        if (diameter == "4.5/5.0")
            return "Corvel  4.5/5.0mm";
        return "Corvel " + system + " " + diameter + "mm";
    }
    if (manufacturer == "NobelReplace")
        return "Steri-Oss " + system + " " + diameter + "mm";
    if (manufacturer == "Zimmer" && system == "Internal Hex Connection")
        return "Internal Hex  " + diameter + "mm";
    // An empty system leaves two blanks in a row: "AB", "" and "4" give "AB  4mm". The fixed texts
    // above with two blanks have the same shape, and collapsing them would change the lookup key.
    return manufacturer + " " + system + " " + diameter + "mm";
}

// For "AB ST 3.5/4.0mm" the first blank is at 2 and the last at 5, which gives "AB", "ST" and
// "3.5/4.0". Pass empty strings unless old values are meant to survive.
void parseImplantDescription(const std::string& description, std::string& manufacturer, std::string& system,
                             std::string& diameter)
{
    const std::string::size_type first = description.find(' ');
    if (first == std::string::npos)
    {
        manufacturer = description;
        system = description;
    }
    else
    {
        manufacturer = description.substr(0, first);
        const std::string::size_type last = description.rfind(' ');
        diameter = description.substr(last + 1);
        // With one blank, as in "AB 4mm", last equals first and the unsigned length would wrap
        // round, making the system "4mm". With two adjacent blanks, as in "AB  4mm", there is
        // nothing between them. In both cases the system stays as it was.
        if (last >= first + 2)
            system = description.substr(first + 1, last - first - 1);
    }
    // This also runs when the description had no blank, and then trims the diameter the caller
    // passed in.
    const std::string::size_type unit = diameter.find("mm");
    if (!diameter.empty() && unit != std::string::npos)
        diameter.erase(unit);
}

ImplantDataDAO::~ImplantDataDAO() = default;

namespace
{
// Fills only the id and the description; the parts stay empty until the caller parses or sets
// them. The row set must already stand on a row, so next() has to have returned true.
ImplantData implantFromRow(const odbc::ResultSet& row)
{
    ImplantData implant;
    implant.id = row.getInt("Uf_implant_id");
    implant.description = row.getString("Uf_description");
    return implant;
}

// Shared by create and readByDescription of the file back ends, which must name the same table to
// find what was written.
const char* const implantTable = "implants";
} // namespace

// Mock.

MockImplantDataDAO::MockImplantDataDAO() : ImplantDataDAO("mock", nullptr) {}

void MockImplantDataDAO::create(const std::vector<ImplantData>&) {}

ImplantData MockImplantDataDAO::find(const std::string& manufacturer, const std::string& system,
                                     const std::string& diameter)
{
    // The diameter must be the text "4.0"; "4" finds nothing, although the description returned
    // reads "4mm".
    return manufacturer == "3i" && system.empty() && diameter == "4.0" ? read(4) : ImplantData();
}

// Finds nothing even for the description that read(4) returns.
ImplantData MockImplantDataDAO::readByDescription(const std::string&)
{
    return ImplantData();
}

ImplantData MockImplantDataDAO::read(int implantId)
{
    ImplantData implant;
    if (implantId == 4)
    {
        implant.id = 4;
        implant.description = "3i  4mm";
    }
    return implant;
}

void MockImplantDataDAO::readAll(std::vector<ImplantData>&) {}

// SQL Server.

MsSqlImplantDataDAO::MsSqlImplantDataDAO(const std::string& poolName) : ImplantDataDAO(poolName) {}

void MsSqlImplantDataDAO::create(const std::vector<ImplantData>&) {}

ImplantData MsSqlImplantDataDAO::find(const std::string& manufacturer, const std::string& system,
                                      const std::string& diameter)
{
    // The parts are taken from the arguments rather than parsed, because the composer may have
    // replaced the maker name or merged diameters: "4.5" can be found under a "4.5/5.0mm"
    // description and still comes back as "4.5".
    ImplantData implant = readByDescription(composeImplantDescription(manufacturer, system, diameter));
    implant.manufacturer = manufacturer;
    implant.system = system;
    implant.diameter = diameter;
    return implant;
}

// Leaves manufacturer, system and diameter empty, unlike read. If several rows share the
// description, the first one returned wins.
ImplantData MsSqlImplantDataDAO::readByDescription(const std::string& description)
{
    ImplantData implant;
    PooledConnection connection(getPool(), m_logger);
    // Without a connection the result is the same id -1 as for an unknown description, and no
    // exception is raised.
    if (!connection)
        return implant;
    try
    {
        auto statement =
            connection->prepareStatement(SqlCatalogue::get("MsSqlImplantDataDAO.readByDescription").text);
        statement->setString(1, description);
        auto rows = statement->executeQuery();
        if (rows->next())
            implant = implantFromRow(*rows);
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<ImplantDataDAOSysException>(e);
    }
    return implant;
}

ImplantData MsSqlImplantDataDAO::read(int implantId)
{
    ImplantData implant;
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return implant;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlImplantDataDAO.read").text);
        statement->setInt(1, implantId);
        auto rows = statement->executeQuery();
        if (rows->next())
        {
            implant = implantFromRow(*rows);
            parseImplantDescription(implant.description, implant.manufacturer, implant.system,
                                    implant.diameter);
        }
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<ImplantDataDAOSysException>(e);
    }
    return implant;
}

void MsSqlImplantDataDAO::readAll(std::vector<ImplantData>& implants)
{
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlImplantDataDAO.readAll").text);
        auto rows = statement->executeQuery();
        while (rows->next())
        {
            // A fresh object for each row is needed because the parser leaves parts it does not
            // reach untouched; a reused one would carry the system of "AB ST 4mm" over to a
            // following "AB  4mm".
            ImplantData implant = implantFromRow(*rows);
            parseImplantDescription(implant.description, implant.manufacturer, implant.system,
                                    implant.diameter);
            // Rows go straight into the caller's vector, so those read before an SQL error remain
            // there when the exception leaves.
            implants.push_back(implant);
        }
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<ImplantDataDAOSysException>(e);
    }
}

// Files.

XmlImplantDataDAO::XmlImplantDataDAO(const std::string& folder)
    : ImplantDataDAO("xml", nullptr), m_folder(detail::withTrailingSeparator(folder))
{
}

std::string XmlImplantDataDAO::getFilePath() const
{
    return detail::joinPath(m_folder, isEnciphered() ? "implants.qmf" : "implants.xml");
}

// Manufacturer and system are not stored as fields of their own. A standard exception is logged
// and not passed on, so the caller gets no sign that saving failed.
void XmlImplantDataDAO::create(const std::vector<ImplantData>& implants)
{
    try
    {
        XmlDAO* file = XmlDAO::getInstance(isEnciphered(), getFilePath().c_str());
        file->LoadFile();
        // Each implant is inserted without looking for an equal id or description. The diameter
        // "3.5/4.0" is stored as "3.5"; without a "/" find gives npos and substr keeps the whole
        // text.
        for (const ImplantData& implant : implants)
            file->insertTableRecord(implantTable,
                                    {{"id", std::to_string(implant.id)},
                                     {"description", implant.description},
                                     {"diameter", implant.diameter.substr(0, implant.diameter.find('/'))}});
        file->SaveFile();
    }
    catch (const std::exception& e)
    {
        m_logger.error(std::string("XmlImplantDataDAO caught error: ") + e.what());
    }
}

ImplantData XmlImplantDataDAO::find(const std::string& manufacturer, const std::string& system,
                                    const std::string& diameter)
{
    // Unlike the SQL version, the arguments are not copied into the result: manufacturer and
    // system stay empty and the diameter is the stored one.
    return readByDescription(composeImplantDescription(manufacturer, system, diameter));
}

ImplantData XmlImplantDataDAO::readByDescription(const std::string& description)
{
    ImplantData implant;
    try
    {
        XmlDAO* file = XmlDAO::getInstance(isEnciphered(), getFilePath().c_str());
        file->LoadFile();
        std::vector<XmlValueMap> records;
        file->getTableRecordsByValue(records, implantTable, "description", description);
        // Of several records with the same description the first is used; with none, the id stays
        // -1.
        if (!records.empty())
        {
            implant.id = toInt(records.front()["id"]);
            implant.diameter = records.front()["diameter"];
            implant.description = records.front()["description"];
        }
    }
    catch (const std::exception& e)
    {
        m_logger.error(std::string("XmlImplantDataDAO caught error: ") + e.what());
    }
    return implant;
}

ImplantData XmlImplantDataDAO::read(int)
{
    return ImplantData();
}

void XmlImplantDataDAO::readAll(std::vector<ImplantData>&) {}

QmfImplantDataDAO::QmfImplantDataDAO(const std::string& folder) : XmlImplantDataDAO(folder)
{
    // Setting the flag in the constructor body is early enough, because the file name and the mode
    // are worked out from it on each call and not kept.
    setEnciphered(true);
}

// Factory.

DAOBackEnds<ImplantDataDAO> ImplantDataDAOFactory::initialBackEnds()
{
    // The order of the classes decides which pool kind gets which one. The file classes take only
    // a folder, so they are built without the pool name.
    return detail::catalogueBackEnds<ImplantDataDAO, MockImplantDataDAO, MsSqlImplantDataDAO,
                                     XmlImplantDataDAO, QmfImplantDataDAO>();
}

} // namespace KTV
