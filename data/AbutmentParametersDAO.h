#pragma once
// Data access interface of the abutment parameters records.

#include "data/DAO.h"

namespace KTV
{

// Made by AbutmentParametersDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class AbutmentParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~AbutmentParametersDAO() override;
};

} // namespace KTV
