#pragma once
// Data access interface of the case schedule records.

#include "data/DAO.h"

namespace KTV
{

// Made by CaseScheduleDAOFactory for a business pool; owned by the caller. Errors are thrown as
// CaseScheduleDAOSysException.
class CaseScheduleDAO : public DAO
{
public:
    using DAO::DAO;
    ~CaseScheduleDAO() override;
};

} // namespace KTV
