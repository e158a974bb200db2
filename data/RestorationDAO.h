#pragma once
// Data access interface of the restoration records.

#include "data/DAO.h"

namespace KTV
{

// Made by RestorationDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class RestorationDAO : public DAO
{
public:
    using DAO::DAO;
    ~RestorationDAO() override;
};

} // namespace KTV
