#pragma once
// Data access interface of the margin parameters records.

#include "data/DAO.h"

namespace KTV
{

// Made by MarginParametersDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class MarginParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~MarginParametersDAO() override;
};

} // namespace KTV
