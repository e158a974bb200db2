#pragma once
// Stored settings in the SQL Server table ozt_settings.

#include "data/settings/SettingDAO.h"

#include <memory>

namespace KTV
{

class Logger;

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

} // namespace KTV
