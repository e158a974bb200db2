#pragma once
// Data access interface of the crown parameters records.

#include "data/DAO.h"

namespace KTV
{

// Made by CrownParametersDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class CrownParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~CrownParametersDAO() override;
};

} // namespace KTV
