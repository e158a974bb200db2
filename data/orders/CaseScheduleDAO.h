#pragma once
// Data access interface of the case schedule records.

#include "data/access/DAO.h"
#include "data/orders/CaseSchedule.h"

#include <string>

namespace KTV
{

// Made by CaseScheduleDAOFactory for a business pool; owned by the caller. Errors are thrown as
// CaseScheduleDAOSysException.
class CaseScheduleDAO : public DAO
{
public:
    using DAO::DAO;
    ~CaseScheduleDAO() override;

    // The schedule of the job's operation at the work centres matching the pattern (an SQL LIKE
    // pattern such as "MAC-%" or "MOD-%").
    virtual CaseSchedule read(const std::string& workCentrePattern, const std::string& job) = 0;
    // Sets or clears the hold of that operation and gives the schedule read again.
    virtual CaseSchedule update(const std::string& workCentrePattern, const std::string& job, bool hold) = 0;
};

} // namespace KTV
