#pragma once
// Stored settings in the settings file of a pool's folder ("settings.xml", or "settings.qmf"
// when enciphered).

#include "data/files/XmlCaseMixin.h"
#include "data/settings/SettingDAO.h"

#include <memory>

namespace KTV
{

class Logger;
class XmlDAO;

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
