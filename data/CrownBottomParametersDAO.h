#pragma once
// Data access interface of the crown bottom parameters records.

#include "data/DAO.h"

namespace KTV
{

// Made by CrownBottomParametersDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class CrownBottomParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~CrownBottomParametersDAO() override;
};

} // namespace KTV
