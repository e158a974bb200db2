#pragma once
// Data access interface of the crown offset parameters records.

#include "data/DAO.h"

namespace KTV
{

// Made by CrownOffsetParametersDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class CrownOffsetParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~CrownOffsetParametersDAO() override;
};

} // namespace KTV
