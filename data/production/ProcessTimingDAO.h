#pragma once
// Data access interface of the process timings.

#include "data/access/DAO.h"
#include "data/access/DAOFactoryRule.h"
#include "data/production/ProcessTiming.h"

#include <string>
#include <vector>

namespace KTV
{

// Made by ProcessTimingDAOFactory; owned and deleted by the caller. Database errors raise
// ProcessTimingDAOSysException; file errors std::runtime_error ("Xml Exception: ...").
class ProcessTimingDAO : public DAO
{
public:
    using DAO::DAO;
    ~ProcessTimingDAO() override;

    // Opens a timing; returns it as stored (with its transaction number).
    virtual ProcessTiming create(const ProcessTiming& timing) = 0;
    // Closes a timing with its closed flag; true when stored.
    virtual bool close(const ProcessTiming& timing) = 0;
    // The job's timings, newest first.
    virtual std::vector<ProcessTiming> readByJob(const std::string& job) = 0;
    // One user's timings of one operation on one day, oldest first.
    virtual std::vector<ProcessTiming> readByLoginDay(const std::string& login, int year, int month, int day,
                                                      const std::string& operation) = 0;
    // The job's timings of one operation, newest first.
    virtual std::vector<ProcessTiming> readByJobOperation(const std::string& job,
                                                          const std::string& operation) = 0;
    // The post dates of the job's timings, newest first.
    virtual std::vector<std::string> readPostDates(const std::string& job) = 0;
};

// XML and qmf pools give the file back ends on the pool's folder; any other kind SQL Server when
// the connection's product is "Microsoft SQL Server"; else null. There is no mock back end.
class ProcessTimingDAOFactory : public DAOFactory<ProcessTimingDAOFactory, ProcessTimingDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, false, true};
    static DAOBackEnds<ProcessTimingDAO> initialBackEnds();
};

} // namespace KTV
