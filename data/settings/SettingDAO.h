#pragma once
// Data access interface of the stored setting records.

#include "data/access/DAO.h"
#include "data/records/Setting.h"

#include <map>
#include <string>
#include <vector>

namespace KTV
{

// Made by SettingDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class SettingDAO : public DAO
{
public:
    using DAO::DAO;
    ~SettingDAO() override;

    // Inserts the setting when it has no value yet; false when it exists or nothing was inserted.
    virtual bool create(const std::string& type, const std::string& name, const std::string& value) = 0;
    // Stores every setting; true when all were stored.
    virtual bool create(const std::vector<Setting>& settings) = 0;
    // The value of the setting, empty when there is none (or, in the files, more than one).
    virtual std::string read(const std::string& type, const std::string& name) = 0;
    // Name to value of every setting of the type; a later row of a name replaces an earlier one.
    virtual std::map<std::string, std::string> read(const std::string& type) = 0;
    // Appends every stored setting, in stored order.
    virtual void read(std::vector<Setting>& settings) = 0;
    // Changes the value of an existing setting; true when exactly one was changed.
    virtual bool update(const std::string& type, const std::string& name, const std::string& value) = 0;
};

} // namespace KTV
