#pragma once
// Case schedule from the ERP job routing tables on SQL Server.

#include "data/orders/CaseScheduleDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// The job route (jobroute) gives the suffix, operation number and work centre of the job's
// operation at the matching work centres; the routing row (CCGRouting) of that operation gives
// the end date, completion, hold and CreatedBy. Each statement borrows its own connection and
// gives it back on every path; the pool is the business manager's of the name. Without a
// connection: "Could not get connection." and a default record; a database error throws
// CaseScheduleDAOSysException "SQLException: " and the reason.
class MsSqlCaseScheduleDAO : public CaseScheduleDAO
{
public:
    explicit MsSqlCaseScheduleDAO(const std::string& poolName);
    ~MsSqlCaseScheduleDAO() override;

    CaseSchedule read(const std::string& workCentrePattern, const std::string& job) override;
    // Writes the hold flag and the account of the settings "CaseScheduleDAO" / "HoldAccount"
    // (hold) or "ReleaseAccount" (release) into the routing row, then reads again. A missing
    // account setting throws CaseScheduleDAOSysException before anything is written.
    CaseSchedule update(const std::string& workCentrePattern, const std::string& job, bool hold) override;

    // The job route of the job at the matching work centres (the last row wins); the outputs stay
    // as they are when there is none or no connection.
    void findRouting(const std::string& workCentrePattern, const std::string& job, int& suffix,
                     int& operationNumber, std::string& workCentre);

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
