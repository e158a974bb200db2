#pragma once
// Data access interface of the tooth data records.

#include "data/access/DAO.h"
#include "data/catalogues/ToothData.h"

namespace KTV
{

// Made by ToothDataDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class ToothDataDAO : public DAO
{
public:
    using DAO::DAO;
    ~ToothDataDAO() override;

    // The record of the tooth data id; id -1 when there is none.
    virtual ToothData read(int toothDataId) = 0;
};

} // namespace KTV
