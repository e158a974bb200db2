#pragma once
// Data access interface of the tooth data records.

#include "data/DAO.h"

namespace KTV
{

// Made by ToothDataDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class ToothDataDAO : public DAO
{
public:
    using DAO::DAO;
    ~ToothDataDAO() override;
};

} // namespace KTV
