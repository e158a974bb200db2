#pragma once
// The back ends of the case schedule records.

#include "data/files/XmlCaseMixin.h"
#include "data/orders/CaseScheduleDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// Case schedule from the ERP job routing tables on SQL Server.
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

// Case schedule from the M3 manufacturing-order operations on DB2.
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

// Case schedule from the production workflow server.
// read finds the first active abutment item (type 1) of the job's order and gives the calculated
// finish of its operation at the modeling operation (pattern "MOD-%") or else the titanium
// machining operation of the site, with the order's delivery date; dates longer than 19
// characters become their first 10 characters and " 00:00:00". update changes nothing and gives
// a default record. Client errors throw CaseScheduleDAOSysException "TqdException: " and the
// text; other failures are logged and answered with the record filled so far.
class TqdCaseScheduleDAO : public CaseScheduleDAO
{
public:
    TqdCaseScheduleDAO(const std::string& poolName, ConnectionManager* manager);
    ~TqdCaseScheduleDAO() override;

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

// Case schedule of the data-file pools, which keep no schedule.
// Holds the pool's folder (and, in the derived class, the enciphered flag) like the other file
// back ends, reads no file and answers every call with a default record (job -1).
class XmlCaseScheduleDAO : public CaseScheduleDAO, public XmlCaseMixin
{
public:
    explicit XmlCaseScheduleDAO(const std::string& poolName);
    ~XmlCaseScheduleDAO() override;

    CaseSchedule read(const std::string& workCentrePattern, const std::string& job) override;
    CaseSchedule update(const std::string& workCentrePattern, const std::string& job, bool hold) override;
};

// The same for enciphered data-file pools.
class QmfCaseScheduleDAO : public XmlCaseScheduleDAO
{
public:
    explicit QmfCaseScheduleDAO(const std::string& poolName);
    ~QmfCaseScheduleDAO() override;
};

} // namespace KTV
