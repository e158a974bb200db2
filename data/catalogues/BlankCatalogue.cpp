// The milling blank catalogue and the interface-material cross-reference.
#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/catalogues/BlankDAOFactory.h"
#include "data/catalogues/BlankDAOs.h"
#include "data/catalogues/CatalogueDAO_p.h"
#include "data/catalogues/InterfaceMaterialXrefDAOFactory.h"
#include "data/catalogues/InterfaceMaterialXrefDAOs.h"
#include "data/files/XmlCaseDAO.h"
#include "data/files/XmlDAO.h"
#include "data/sql/SqlCatalogue.h"
#include "services/Conversions.h"

#include <boost/regex.hpp>

#include <set>
#include <stdexcept>

namespace KTV
{

BlankDAO::~BlankDAO() = default;
InterfaceMaterialXrefDAO::~InterfaceMaterialXrefDAO() = default;

bool blankIdFromItem(const std::string& item, int& blankId)
{
    if (item.size() != 8 || item.compare(0, 4, "BLN-") != 0)
        return false;
    blankId = toInt(item.substr(4));
    return true;
}

namespace detail
{
std::string findMaterialItem(const std::vector<std::string>& items, const std::string& pattern)
{
    std::string text;
    for (const std::string& item : items)
        text += item + "\n";
    boost::regex expression;
    try
    {
        expression.assign(pattern, boost::regex::perl);
    }
    catch (const boost::regex_error& e)
    {
        throw std::invalid_argument("Invalid material item pattern '" + pattern + "': " + e.what());
    }
    std::set<std::string> matches;
    for (boost::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it)
        matches.insert(it->str(0));
    return matches.empty() ? std::string() : *matches.rbegin();
}
} // namespace detail

namespace
{
const char* const blankRecord = "ozt_blanks";
const char* const xrefTable = "interfaces";

Blank blankFromRow(const odbc::ResultSet& row)
{
    Blank blank;
    blank.blankId = row.getInt("Uf_blank_id");
    blank.dia = row.getDouble("Uf_dia");
    blank.height = row.getDouble("Uf_height");
    blank.number = row.getString("Uf_number");
    blank.item = row.getString("Uf_item");
    return blank;
}

Blank blankFromRecord(const XmlRecord& record)
{
    Blank blank;
    blank.blankId = toInt(detail::parameter(record, "Uf_blank_id"));
    blank.dia = toDouble(detail::parameter(record, "Uf_dia"));
    blank.height = toDouble(detail::parameter(record, "Uf_height"));
    blank.number = detail::parameter(record, "Uf_number");
    blank.item = detail::parameter(record, "Uf_item");
    return blank;
}
} // namespace

// Mock blanks.

MockBlankDAO::MockBlankDAO() : BlankDAO("", nullptr) {}

Blank MockBlankDAO::findBlank(int blankId)
{
    Blank blank;
    if (blankId == 9)
    {
        blank.blankId = 9;
        blank.dia = 15.0;
        blank.height = 11.0;
        blank.number = "AB3-1";
    }
    return blank;
}

Blank MockBlankDAO::readBlank(const std::string& item)
{
    Blank blank;
    if (item == "BLN-0009")
    {
        blank = findBlank(9);
        blank.blankId = 1;
    }
    return blank;
}

// SQL Server blanks.

MsSqlBlankDAO::MsSqlBlankDAO(const std::string& poolName) : BlankDAO(poolName) {}

Blank MsSqlBlankDAO::readOne(const std::string& statementName, int blankId, const std::string& item)
{
    Blank blank;
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return blank;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get(statementName).text);
        if (item.empty() && statementName == "MsSqlBlankDAO.findBlank")
            statement->setInt(1, blankId);
        else
            statement->setString(1, item);
        auto rows = statement->executeQuery();
        if (rows->next())
            blank = blankFromRow(*rows);
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<BlankDAOSysException>(e);
    }
    return blank;
}

Blank MsSqlBlankDAO::findBlank(int blankId)
{
    return readOne("MsSqlBlankDAO.findBlank", blankId, std::string());
}

Blank MsSqlBlankDAO::readBlank(const std::string& item)
{
    return readOne("MsSqlBlankDAO.readBlank", 0, item);
}

void MsSqlBlankDAO::readAll(std::vector<Blank>& blanks)
{
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlBlankDAO.readAll").text);
        auto rows = statement->executeQuery();
        while (rows->next())
            blanks.push_back(blankFromRow(*rows));
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<BlankDAOSysException>(e);
    }
}

// File blanks.

XmlBlankDAO::XmlBlankDAO(const std::string& poolName, const std::string& folder) : BlankDAO(poolName, nullptr)
{
    setDirectory(folder);
    setEnciphered(false);
}

std::string XmlBlankDAO::getFilePath() const
{
    return filePath(isEnciphered() ? "blanks.qmf" : "blanks.xml");
}

bool XmlBlankDAO::loadRecords(const char* unexpectedText, std::vector<XmlRecord>& records)
{
    const std::string path = getFilePath();
    try
    {
        XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), path.c_str());
        if (!detail::loadLogged(*file, m_logger))
            return false;
        records = file->getRecords(XmlFileProxy::noTooth, blankRecord);
        return true;
    }
    catch (const std::exception& e)
    {
        throw BlankDAOSysException(std::string("XmlCase exception: ") + e.what());
    }
    catch (...)
    {
        m_logger.error(unexpectedText);
        return false;
    }
}

Blank XmlBlankDAO::findBlank(int blankId)
{
    Blank blank;
    std::vector<XmlRecord> records;
    if (!loadRecords("Unexpected Exception XmlBlankDAO::findBlank", records))
        return blank;
    const std::string id = std::to_string(blankId);
    for (const XmlRecord& record : records)
        if (detail::parameter(record, "Uf_blank_id") == id)
        {
            blank = blankFromRecord(record);
            blank.blankId = blankId;
            break;
        }
    return blank;
}

Blank XmlBlankDAO::readBlank(const std::string& item)
{
    Blank blank;
    std::vector<XmlRecord> records;
    if (!loadRecords("Unexpected Exception XmlBlankDAO::readBlank", records))
        return blank;
    for (const XmlRecord& record : records)
        if (detail::parameter(record, "Uf_item") == item)
        {
            blank = blankFromRecord(record);
            blank.item = item;
            break;
        }
    return blank;
}

void XmlBlankDAO::readAll(std::vector<Blank>& blanks)
{
    std::vector<XmlRecord> records;
    if (!loadRecords("Unexpected Exception XmlBlankDAO::findBlank", records))
        return;
    for (const XmlRecord& record : records)
        blanks.push_back(blankFromRecord(record));
}

bool XmlBlankDAO::create(const std::vector<Blank>& blanks)
{
    const std::string path = getFilePath();
    try
    {
        XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), path.c_str());
        file->LoadFile();
        for (const Blank& blank : blanks)
            file->insertRecord(XmlFileProxy::noTooth, blankRecord,
                               {{"Uf_blank_id", std::to_string(blank.blankId)},
                                {"Uf_height", toString(blank.height)},
                                {"Uf_dia", toString(blank.dia)},
                                {"Uf_number", blank.number},
                                {"Uf_item", blank.item}});
        detail::saveLogged(*file, m_logger);
    }
    catch (const std::exception& e)
    {
        m_logger.error(std::string("XmlBlankDAO caught error: ") + e.what());
    }
    return true;
}

QmfBlankDAO::QmfBlankDAO(const std::string& poolName, const std::string& folder)
    : XmlBlankDAO(poolName, folder)
{
    setEnciphered(true);
}

DAOBackEnds<BlankDAO> BlankDAOFactory::initialBackEnds()
{
    return detail::catalogueBackEnds<BlankDAO, MockBlankDAO, MsSqlBlankDAO, XmlBlankDAO, QmfBlankDAO>();
}

// Mock cross-reference.

MockInterfaceMaterialXrefDAO::MockInterfaceMaterialXrefDAO() : InterfaceMaterialXrefDAO("", nullptr) {}

void MockInterfaceMaterialXrefDAO::create(const std::vector<InterfaceMaterialXref>&) {}

std::string MockInterfaceMaterialXrefDAO::findMaterialItem(int interfaceId, const std::string& pattern)
{
    return interfaceId == 4 && pattern == "^BLN-(\\d{4})" ? "BLN-0009" : std::string();
}

std::vector<std::string> MockInterfaceMaterialXrefDAO::readMaterialItems(int interfaceId)
{
    if (interfaceId != 4)
        return {};
    return {"MCT-xxxx", "MCC-0620", "SCN-0309", "SCN-9002", "IPN-PA-2", "BLN-0009", "IAN-0009", "GFX-0009"};
}

void MockInterfaceMaterialXrefDAO::readAll(std::vector<InterfaceMaterialXref>&) {}

// SQL Server cross-reference.

MsSqlInterfaceMaterialXrefDAO::MsSqlInterfaceMaterialXrefDAO(const std::string& poolName)
    : InterfaceMaterialXrefDAO(poolName)
{
}

void MsSqlInterfaceMaterialXrefDAO::create(const std::vector<InterfaceMaterialXref>& rows)
{
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return;
    try
    {
        const std::string text = SqlCatalogue::get("MsSqlInterfaceMaterialXrefDAO.create").text;
        for (const InterfaceMaterialXref& row : rows)
        {
            auto statement = connection->prepareStatement(text);
            statement->setInt(1, row.interfaceId);
            statement->setString(2, row.materialItem);
            statement->executeUpdate();
        }
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<InterfaceMaterialXrefDAOSysException>(e);
    }
}

std::string MsSqlInterfaceMaterialXrefDAO::findMaterialItem(int interfaceId, const std::string& pattern)
{
    const std::string found = detail::findMaterialItem(readMaterialItems(interfaceId), pattern);
    if (found.empty())
    {
        m_logger.error("No match found for pattern: " + pattern +
                       " in interface: " + std::to_string(interfaceId));
        m_logger.error(
            "Check for FLO not present in ozt_flos or missing entries in ozt_interface_material_xref");
    }
    return found;
}

std::vector<std::string> MsSqlInterfaceMaterialXrefDAO::readMaterialItems(int interfaceId)
{
    std::vector<std::string> items;
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return items;
    try
    {
        auto statement = connection->prepareStatement(
            SqlCatalogue::get("MsSqlInterfaceMaterialXrefDAO.readMaterialItems").text);
        statement->setInt(1, interfaceId);
        auto rows = statement->executeQuery();
        while (rows->next())
            items.push_back(rows->getString("Uf_material_item"));
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<InterfaceMaterialXrefDAOSysException>(e);
    }
    return items;
}

void MsSqlInterfaceMaterialXrefDAO::readAll(std::vector<InterfaceMaterialXref>& rows)
{
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return;
    try
    {
        auto statement =
            connection->prepareStatement(SqlCatalogue::get("MsSqlInterfaceMaterialXrefDAO.readAll").text);
        auto result = statement->executeQuery();
        while (result->next())
            rows.push_back({result->getInt("Uf_interface_id"), result->getString("Uf_material_item")});
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<InterfaceMaterialXrefDAOSysException>(e);
    }
}

// File cross-reference.

XmlInterfaceMaterialXrefDAO::XmlInterfaceMaterialXrefDAO(const std::string& poolName,
                                                         const std::string& folder)
    : InterfaceMaterialXrefDAO(poolName, nullptr), m_folder(folder)
{
    setDirectory(folder);
}

std::string XmlInterfaceMaterialXrefDAO::getFilePath() const
{
    return detail::joinPath(m_folder, isEnciphered() ? "interface-xref.qmf" : "interface-xref.xml");
}

void XmlInterfaceMaterialXrefDAO::create(const std::vector<InterfaceMaterialXref>& rows)
{
    try
    {
        XmlDAO* file = XmlDAO::getInstance(isEnciphered(), getFilePath().c_str());
        file->LoadFile();
        for (const InterfaceMaterialXref& row : rows)
            file->insertTableRecord(
                xrefTable, {{"interface", std::to_string(row.interfaceId)}, {"material", row.materialItem}});
        file->SaveFile();
    }
    catch (const std::exception& e)
    {
        m_logger.error(std::string("XmlInterfaceMaterialXrefDAO caught error: ") + e.what() + "\n");
    }
}

std::string XmlInterfaceMaterialXrefDAO::findMaterialItem(int interfaceId, const std::string& pattern)
{
    return detail::findMaterialItem(readMaterialItems(interfaceId), pattern);
}

std::vector<std::string> XmlInterfaceMaterialXrefDAO::readMaterialItems(int interfaceId)
{
    XmlDAO* file = XmlDAO::getInstance(isEnciphered(), getFilePath().c_str());
    file->LoadFile();
    std::vector<XmlValueMap> records;
    file->getTableRecords(records, xrefTable, {{"interface", std::to_string(interfaceId)}});
    std::vector<std::string> items;
    for (XmlValueMap& record : records)
        items.push_back(record["material"]);
    return items;
}

void XmlInterfaceMaterialXrefDAO::readAll(std::vector<InterfaceMaterialXref>& rows)
{
    XmlDAO* file = XmlDAO::getInstance(isEnciphered(), getFilePath().c_str());
    file->LoadFile();
    std::vector<XmlValueMap> records;
    file->getTableRecords(records, xrefTable, {});
    for (XmlValueMap& record : records)
        rows.push_back({toInt(record["interface"]), record["material"]});
}

QmfInterfaceMaterialXrefDAO::QmfInterfaceMaterialXrefDAO(const std::string& poolName,
                                                         const std::string& folder)
    : XmlInterfaceMaterialXrefDAO(poolName, folder)
{
    setEnciphered(true);
}

DAOBackEnds<InterfaceMaterialXrefDAO> InterfaceMaterialXrefDAOFactory::initialBackEnds()
{
    return detail::catalogueBackEnds<InterfaceMaterialXrefDAO, MockInterfaceMaterialXrefDAO,
                                     MsSqlInterfaceMaterialXrefDAO, XmlInterfaceMaterialXrefDAO,
                                     QmfInterfaceMaterialXrefDAO>();
}

} // namespace KTV
