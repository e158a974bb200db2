#pragma once
// Data access interface of the model values records.

#include "data/DAO.h"

namespace KTV
{

// Made by ModelValuesDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class ModelValuesDAO : public DAO
{
public:
    using DAO::DAO;
    ~ModelValuesDAO() override;
};

} // namespace KTV
