#pragma once
// Data access interface of the transform parameters records.

#include "data/DAO.h"

namespace KTV
{

// Made by TransformParametersDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class TransformParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~TransformParametersDAO() override;
};

} // namespace KTV
