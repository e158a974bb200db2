#pragma once
// Data access interface of the conus abutment parameters records.

#include "data/DAO.h"

namespace KTV
{

// Made by ConusAbutmentParametersDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class ConusAbutmentParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~ConusAbutmentParametersDAO() override;
};

} // namespace KTV
