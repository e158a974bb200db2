#pragma once
// Data access interface of the automation records.

#include "data/DAO.h"

namespace KTV
{

// Made by AutomationCPPDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class AutomationCPPDAO : public DAO
{
public:
    using DAO::DAO;
    ~AutomationCPPDAO() override;
};

} // namespace KTV
