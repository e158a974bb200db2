// The screw catalogue and the interface-screw cross-reference.
#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/catalogues/CatalogueDAO_p.h"
#include "data/catalogues/InterfaceScrewXrefDAOFactory.h"
#include "data/catalogues/ScrewDataDAOFactory.h"
#include "data/catalogues/ScrewDataDAOs.h"
#include "data/files/XmlCaseDAO.h"
#include "data/files/XmlDAO.h"
#include "data/sql/SqlCatalogue.h"
#include "services/Conversions.h"

namespace KTV
{

ScrewDataDAO::~ScrewDataDAO() = default;
InterfaceScrewXrefDAO::~InterfaceScrewXrefDAO() = default;

namespace
{
// Converts the row the cursor stands on, so next() must have returned true before. Sharing it
// keeps read and readAll on the same columns.
ScrewData screwFromRow(const odbc::ResultSet& row)
{
    ScrewData screw;
    screw.screwId = row.getInt("Uf_screw_id");
    screw.headHeight = row.getDouble("Uf_head_height");
    screw.headDia = row.getDouble("Uf_head_dia");
    screw.chamferHeight = row.getDouble("Uf_chamfer_height");
    screw.chamferAngle = row.getDouble("Uf_chamfer_angle");
    return screw;
}
} // namespace

MockScrewDataDAO::MockScrewDataDAO() : ScrewDataDAO("", nullptr) {}

bool MockScrewDataDAO::create(const std::vector<ScrewData>&)
{
    return false;
}

// Any id but 644 gives the default record, so read(5) returns id -1 with a head of 2.0 x 2.0. The
// id matches the one MockInterfaceScrewXrefDAO gives for interface 4, which lets the two mocks be
// used in sequence.
ScrewData MockScrewDataDAO::read(int screwId)
{
    ScrewData screw;
    if (screwId == 644)
    {
        screw.screwId = 644;
        screw.headDia = 2.421;
        screw.headHeight = 1.701;
        screw.chamferHeight = 0.05;
        screw.chamferAngle = 45.0;
    }
    return screw;
}

void MockScrewDataDAO::readAll(std::vector<ScrewData>&) {}

MsSqlScrewDataDAO::MsSqlScrewDataDAO(const std::string& poolName) : ScrewDataDAO(poolName) {}

bool MsSqlScrewDataDAO::create(const std::vector<ScrewData>&)
{
    return false;
}

ScrewData MsSqlScrewDataDAO::read(int screwId)
{
    ScrewData screw;
    PooledConnection connection(getPool(), m_logger);
    // Without a connection the caller gets the same default record as for an unknown screw; only a
    // database error is reported differently, by an exception.
    if (!connection)
        return screw;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlScrewDataDAO.read").text);
        statement->setInt(1, screwId);
        auto rows = statement->executeQuery();
        if (rows->next())
            screw = screwFromRow(*rows);
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<ScrewDataDAOSysException>(e);
    }
    return screw;
}

// Appends without clearing, so screws already in the vector stay. When the database fails midway,
// the rows fetched before the error stay in it as well.
void MsSqlScrewDataDAO::readAll(std::vector<ScrewData>& screws)
{
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlScrewDataDAO.readAll").text);
        auto rows = statement->executeQuery();
        while (rows->next())
            screws.push_back(screwFromRow(*rows));
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<ScrewDataDAOSysException>(e);
    }
}

XmlScrewDataDAO::XmlScrewDataDAO(const std::string& poolName, const std::string& folder)
    : ScrewDataDAO(poolName, nullptr), m_folder(folder)
{
}

std::string XmlScrewDataDAO::getFilePath() const
{
    // The name is chosen on each call from the current enciphered flag, not fixed in the
    // constructor. QmfScrewDataDAO depends on this because it sets the flag only after this class
    // has been constructed.
    return detail::joinPath(m_folder, isEnciphered() ? "screws.qmf" : "screws.xml");
}

bool XmlScrewDataDAO::create(const std::vector<ScrewData>& screws)
{
    try
    {
        XmlDAO* file = XmlDAO::getInstance(isEnciphered(), getFilePath().c_str());
        // Loads the existing content first, so that the save below writes the old and the new
        // screws together.
        file->LoadFile();
        for (const ScrewData& screw : screws)
            file->insertTableRecord("screws", {{"id", std::to_string(screw.screwId)},
                                               {"height", toString(screw.headHeight)},
                                               {"dia", toString(screw.headDia)},
                                               {"chamfer_height", toString(screw.chamferHeight)},
                                               {"chamfer_angle", toString(screw.chamferAngle)}});
        // One save after the loop covers the whole batch; an exception while inserting skips it,
        // and none of the batch is saved by this call.
        detail::saveLogged(*file, m_logger);
    }
    catch (const std::exception& e)
    {
        m_logger.error(std::string("XmlScrewDataDAO caught error: ") + e.what() + "\n");
    }
    return true;
}

// A std::exception is logged here and not passed on, unlike in the SQL Server class. The caller
// then gets the record as far as it was filled, which is the default with id -1 if the error came
// before a record was found.
ScrewData XmlScrewDataDAO::read(int screwId)
{
    ScrewData screw;
    try
    {
        XmlDAO* file = XmlDAO::getInstance(isEnciphered(), getFilePath().c_str());
        file->LoadFile();
        std::vector<XmlValueMap> records;
        // The id is searched as decimal text, 644 as "644", the same form in which create writes
        // it. If several records match, the first one is used.
        file->getTableRecordsByValue(records, "screws", "id", std::to_string(screwId));
        if (!records.empty())
        {
            XmlValueMap& record = records.front();
            screw.screwId = toInt(record["id"]);
            screw.headHeight = toDouble(record["height"]);
            screw.headDia = toDouble(record["dia"]);
            screw.chamferHeight = toDouble(record["chamfer_height"]);
            screw.chamferAngle = toDouble(record["chamfer_angle"]);
        }
    }
    catch (const std::exception& e)
    {
        m_logger.error(std::string("XmlScrewDataDAO caught error: ") + e.what());
    }
    return screw;
}

void XmlScrewDataDAO::readAll(std::vector<ScrewData>&) {}

QmfScrewDataDAO::QmfScrewDataDAO(const std::string& poolName, const std::string& folder)
    : XmlScrewDataDAO(poolName, folder)
{
    // The flag can be set after the base constructor because the base opens no file there and asks
    // for the path only when reading or writing.
    setEnciphered(true);
}

MockInterfaceScrewXrefDAO::MockInterfaceScrewXrefDAO() : InterfaceScrewXrefDAO("", nullptr) {}

int MockInterfaceScrewXrefDAO::read(int interfaceId)
{
    return interfaceId == 4 ? 644 : -1;
}

MsSqlInterfaceScrewXrefDAO::MsSqlInterfaceScrewXrefDAO(const std::string& poolName)
    : InterfaceScrewXrefDAO(poolName)
{
}

// Returns -1 both when the interface has no matching row and when there is no connection.
int MsSqlInterfaceScrewXrefDAO::read(int interfaceId)
{
    int screwId = -1;
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return screwId;
    try
    {
        auto statement =
            connection->prepareStatement(SqlCatalogue::get("MsSqlInterfaceScrewXrefDAO.read").text);
        statement->setInt(1, interfaceId);
        // The second parameter restricts the query to the rows flagged as default.
        statement->setInt(2, 1);
        auto rows = statement->executeQuery();
        // Each row overwrites the one before, so the last wins: rows with screws 10 and 12 give
        // 12. No row leaves the initial -1.
        while (rows->next())
            screwId = rows->getInt("Uf_screw_id");
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<InterfaceScrewXrefDAOSysException>(e);
    }
    return screwId;
}

XmlInterfaceScrewXrefDAO::XmlInterfaceScrewXrefDAO(const std::string& poolName, const std::string& folder)
    : InterfaceScrewXrefDAO(poolName, nullptr)
{
    // Stores the folder in the mixin, from which filePath builds the full path; XmlScrewDataDAO
    // keeps its own folder member instead.
    setDirectory(folder);
}

std::string XmlInterfaceScrewXrefDAO::getFilePath() const
{
    return filePath(isEnciphered() ? "interfacescrewxref.qmf" : "interfacescrewxref.xml");
}

int XmlInterfaceScrewXrefDAO::read(int interfaceId)
{
    try
    {
        XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), getFilePath().c_str());
        file->LoadFile();
        // Holds pointers into records, which is const and lives until the end of the try block, so
        // they stay valid while they are used and no record is copied.
        std::vector<const XmlRecord*> selected;
        const std::vector<XmlRecord> records =
            file->getRecords(XmlFileProxy::noTooth, "ozt_interface_screw_xref");
        for (const XmlRecord& record : records)
        {
            // A record without the parameter is compared as if its text were empty; find is used
            // because the parameters must not be changed here.
            auto it = record.getParameters().find("Uf_interface_id");
            if (toInt(it == record.getParameters().end() ? std::string() : it->second) == interfaceId)
                selected.push_back(&record);
        }
        // Requires exactly one match: two records for interface 4 give -1, where the SQL Server
        // class would take the last row.
        if (selected.size() != 1)
            return -1;
        auto it = selected.front()->getParameters().find("Uf_screw_id");
        return toInt(it == selected.front()->getParameters().end() ? std::string() : it->second);
    }
    catch (const std::exception& e)
    {
        // Standard exceptions become the family's exception, while anything else is logged below
        // and answered with -1.
        throw InterfaceScrewXrefDAOSysException(std::string("XmlCase exception: ") + e.what());
    }
    catch (...)
    {
        m_logger.error("Unexpected Exception XmlInterfaceScrewXref::read");
        return -1;
    }
}

QmfInterfaceScrewXrefDAO::QmfInterfaceScrewXrefDAO(const std::string& poolName, const std::string& folder)
    : XmlInterfaceScrewXrefDAO(poolName, folder)
{
    setEnciphered(true);
}

DAOBackEnds<ScrewDataDAO> ScrewDataDAOFactory::initialBackEnds()
{
    // The order of the template arguments assigns the classes to their kinds: after the interface
    // come mock, SQL Server, XML and qmf. The cross-reference factory below follows the same
    // order.
    return detail::catalogueBackEnds<ScrewDataDAO, MockScrewDataDAO, MsSqlScrewDataDAO, XmlScrewDataDAO,
                                     QmfScrewDataDAO>();
}

DAOBackEnds<InterfaceScrewXrefDAO> InterfaceScrewXrefDAOFactory::initialBackEnds()
{
    return detail::catalogueBackEnds<InterfaceScrewXrefDAO, MockInterfaceScrewXrefDAO,
                                     MsSqlInterfaceScrewXrefDAO, XmlInterfaceScrewXrefDAO,
                                     QmfInterfaceScrewXrefDAO>();
}

} // namespace KTV
