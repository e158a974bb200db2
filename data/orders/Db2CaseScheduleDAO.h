#pragma once
// Case schedule from the M3 manufacturing-order operations on DB2.

#include "data/orders/CaseScheduleDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// read gives the earliest operation start date of the job's manufacturing orders at the site
// (every pattern reads the same planning group) on the business manager's pool of the name;
// update changes nothing and gives a default record. Without a connection: "Could not get
// connection." and a default record; a database error throws CaseScheduleDAOSysException
// "SQLException: " and the reason.
class Db2CaseScheduleDAO : public CaseScheduleDAO
{
public:
    explicit Db2CaseScheduleDAO(const std::string& poolName);
    ~Db2CaseScheduleDAO() override;

    CaseSchedule read(const std::string& workCentrePattern, const std::string& job) override;
    CaseSchedule update(const std::string& workCentrePattern, const std::string& job, bool hold) override;

private:
    std::shared_ptr<Logger> m_logger;
};

namespace detail
{
// "YYYYMMDD" becomes "YYYY-MM-DD 00:00:00"; a text of any other length stays as it is.
std::string machineDateText(const std::string& date);
} // namespace detail

} // namespace KTV
