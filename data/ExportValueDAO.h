#pragma once
// Data access interface of the export value records.

#include "data/DAO.h"

namespace KTV
{

// Made by ExportValueDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class ExportValueDAO : public DAO
{
public:
    using DAO::DAO;
    ~ExportValueDAO() override;
};

} // namespace KTV
