#pragma once
// Data access interface of the stored setting records.

#include "data/DAO.h"

namespace KTV
{

// Made by SettingDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class SettingDAO : public DAO
{
public:
    using DAO::DAO;
    ~SettingDAO() override;
};

} // namespace KTV
