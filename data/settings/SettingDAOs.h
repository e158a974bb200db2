#pragma once
// The back ends of the stored setting records.

#include "data/files/XmlCaseMixin.h"
#include "data/settings/SettingDAO.h"

#include <memory>

namespace KTV
{

class Logger;
class XmlDAO;

// Stored settings in the SQL Server table ozt_settings.
// Each operation borrows one connection from the pool and gives it back on every path. Without a
// connection it logs "Could not get connection." and answers empty (false, empty map, nothing
// appended); a database error throws SettingDAOSysException "SQLException: " and the reason.
class MsSqlSettingDAO : public SettingDAO
{
public:
    explicit MsSqlSettingDAO(const std::string& poolName);
    ~MsSqlSettingDAO() override;

    // Inserts only when read(type, name) gives the empty text; true when one row was inserted.
    bool create(const std::string& type, const std::string& name, const std::string& value) override;
    // Every setting through create, without stopping at a failure.
    bool create(const std::vector<Setting>& settings) override;
    std::string read(const std::string& type, const std::string& name) override;
    std::map<std::string, std::string> read(const std::string& type) override;
    void read(std::vector<Setting>& settings) override;
    bool update(const std::string& type, const std::string& name, const std::string& value) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// Stored settings in the settings file of a pool's folder ("settings.xml", or "settings.qmf"
// when enciphered).
// The settings are the records of the table "settings", each with the parameters "name", "type"
// and "value". Only whole lists are written (create of a vector appends them); single creates and
// updates answer false. The folder is the design manager's folder of the pool name; the file
// object is the process-wide one of that path, so records appended here are read by the next
// object. Not thread-safe.
class XmlSettingDAO : public SettingDAO, public XmlCaseMixin
{
public:
    explicit XmlSettingDAO(const std::string& poolName);
    ~XmlSettingDAO() override;

    bool create(const std::string& type, const std::string& name, const std::string& value) override;
    // Appends every setting and saves the file; false (logged) when there is no document (an
    // enciphered settings file is never started here: it comes with the cache) or saving fails.
    bool create(const std::vector<Setting>& settings) override;
    std::string read(const std::string& type, const std::string& name) override;
    std::map<std::string, std::string> read(const std::string& type) override;
    // Nothing when the file does not exist. A file that exists but cannot be read (malformed,
    // undecipherable) throws SettingDAOSysException, so that a reader never takes a partial list.
    void read(std::vector<Setting>& settings) override;
    bool update(const std::string& type, const std::string& name, const std::string& value) override;

    // The folder joined with "settings.xml" or "settings.qmf".
    std::string settingsFilePath() const;
    const std::string& getDataDirectory() const { return m_dataDirectory; }

private:
    XmlDAO* openFile() const;

    std::shared_ptr<Logger> m_logger;
    std::string m_dataDirectory;
};

// The same over the enciphered settings file.
class QmfSettingDAO : public XmlSettingDAO
{
public:
    explicit QmfSettingDAO(const std::string& poolName);
    ~QmfSettingDAO() override;
};

} // namespace KTV
