/*
 * Reads and appends setting records in a single table of one settings file per design pool folder.
 * Every operation goes through openFile, which derives the path from the folder and the
 * encipherment flag, and loads the document before using the table. Writing exists only for whole
 * lists, and its failures become a false result, while the full read throws when an existing file
 * cannot be loaded.
 */
#include "data/settings/SettingDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/files/XmlDAO.h"
#include "services/Logger.h"

#include <filesystem>

namespace KTV
{

namespace
{
const char* const settingsTable = "settings";
} // namespace

XmlSettingDAO::XmlSettingDAO(const std::string& poolName)
    : SettingDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.xmlsettingdao")),
      m_dataDirectory(designPoolDirectory(poolName))
{
    setEnciphered(false);
}

XmlSettingDAO::~XmlSettingDAO() = default;

std::string XmlSettingDAO::settingsFilePath() const
{
    return detail::joinPath(m_dataDirectory, isEnciphered() ? "settings.qmf" : "settings.xml");
}

// The path is worked out at each call, so the file name follows the flag that the enciphered class
// sets after this class is constructed.
XmlDAO* XmlSettingDAO::openFile() const
{
    const std::string path = settingsFilePath();
    return XmlDAO::getInstance(isEnciphered(), path.c_str());
}

bool XmlSettingDAO::create(const std::string&, const std::string&, const std::string&)
{
    return false;
}

bool XmlSettingDAO::create(const std::vector<Setting>& settings)
{
    try
    {
        XmlDAO* file = openFile();
        if (!detail::loadOrStart(*file, *m_logger))
            return false;
        for (const Setting& setting : settings)
            file->insertTableRecord(
                settingsTable, {{"name", setting.name}, {"type", setting.type}, {"value", setting.value}});
        // One save after the loop writes the whole list together. Records are appended without
        // looking for an existing one of the same type and name.
        if (!detail::saveLogged(*file, *m_logger))
            return false;
    }
    catch (const std::exception& e)
    {
        m_logger->error(std::string("XmlSettingDAO caught error: ") + e.what() + "\n");
        return false;
    }
    return true;
}

std::string XmlSettingDAO::read(const std::string& type, const std::string& name)
{
    XmlDAO* file = openFile();
    file->LoadFile();
    std::vector<XmlValueMap> records;
    file->getTableRecords(records, settingsTable, {{"type", type}, {"name", name}});
    // Duplicates count as no value: two records with the same type and name give an empty text
    // here, while the map overload returns the later one.
    if (records.size() != 1)
        return std::string();
    auto value = records.front().find("value");
    return value == records.front().end() ? std::string() : value->second;
}

std::map<std::string, std::string> XmlSettingDAO::read(const std::string& type)
{
    XmlDAO* file = openFile();
    file->LoadFile();
    std::vector<XmlValueMap> records;
    file->getTableRecords(records, settingsTable, {{"type", type}});
    std::map<std::string, std::string> values;
    for (const XmlValueMap& record : records)
    {
        auto name = record.find("name");
        auto value = record.find("value");
        // Assignment through the index lets a later record replace an earlier one. Records without
        // a name all share the empty key.
        values[name == record.end() ? std::string() : name->second] =
            value == record.end() ? std::string() : value->second;
    }
    return values;
}

void XmlSettingDAO::read(std::vector<Setting>& settings)
{
    XmlDAO* file = openFile();
    if (!file->LoadFile())
    {
        std::error_code ignored;
        // A failed load can mean a missing file or an unreadable one, and this check separates
        // them. The overload with an error code returns false instead of throwing when the check
        // itself fails.
        if (std::filesystem::exists(file->getPath(), ignored))
            throw SettingDAOSysException("The settings file " + file->getPath() + " could not be read.");
        return;
    }
    std::vector<XmlValueMap> records;
    // The empty filter sets no condition, so records of every type are returned.
    file->getTableRecords(records, settingsTable, {});
    auto text = [](const XmlValueMap& record, const char* key)
    {
        auto it = record.find(key);
        return it == record.end() ? std::string() : it->second;
    };
    for (const XmlValueMap& record : records)
        settings.push_back(Setting{text(record, "type"), text(record, "name"), text(record, "value")});
}

bool XmlSettingDAO::update(const std::string&, const std::string&, const std::string&)
{
    return false;
}

QmfSettingDAO::QmfSettingDAO(const std::string& poolName) : XmlSettingDAO(poolName)
{
    // Runs after the base constructor has cleared the flag, and switches the file name to
    // "settings.qmf".
    setEnciphered(true);
}

QmfSettingDAO::~QmfSettingDAO() = default;

} // namespace KTV
