#pragma once
// The back ends of the process timings.

#include "data/files/XmlCaseMixin.h"
#include "data/production/ProcessTimingDAO.h"
#include "services/Logger.h"

namespace KTV
{

// Table ozt_process_timing. Times come from the server's clock. With the setting
// "MLData" / "UseReadOnlyDB" on, nothing is written.
class MsSqlProcessTimingDAO : public ProcessTimingDAO
{
public:
    explicit MsSqlProcessTimingDAO(const std::string& poolName);

    ProcessTiming create(const ProcessTiming& timing) override;
    bool close(const ProcessTiming& timing) override;
    std::vector<ProcessTiming> readByJob(const std::string& job) override;
    // A month outside 1 to 12 or a day outside 1 to 31 raises ProcessTimingDAOSysException.
    std::vector<ProcessTiming> readByLoginDay(const std::string& login, int year, int month, int day,
                                              const std::string& operation) override;
    std::vector<ProcessTiming> readByJobOperation(const std::string& job,
                                                  const std::string& operation) override;
    std::vector<std::string> readPostDates(const std::string& job) override;

    // Reopen the closed "SIMPLESIH" / "SIMPLEPWI" timings whose job was not inspected.
    virtual void releaseSimpleSihCases();
    virtual void releaseSimplePwiCases();
    // Today's timings of the employee (byEmployee) or whose operation begins with the value.
    virtual int countMarkedCases(const std::string& value, bool byEmployee);
    // Today's timings of the operation whose job has no "INSPECTION" timing.
    virtual int countUninspectedCases(const std::string& operation);
    // Today's timings of the employee and operation with the given closed flag.
    virtual int countEmployeeCases(const std::string& employee, const std::string& operation, bool closed);
    // Reopens every closed timing of the operation whose job was not inspected; failures are
    // collected and raised together as std::runtime_error beginning "ERROR:".
    virtual void releaseCases(const std::string& operation);

private:
    std::vector<ProcessTiming> readTimings(const std::string& statementName,
                                           const std::vector<std::string>& values);
    int count(const std::string& text, const std::vector<std::string>& texts,
              const std::vector<int>& integers, const std::string& logPrefix);
    Logger m_logger{"morvane.data.mssqlprocesstimingdao"};
};

// One file per job in the pool's folder: "pt", the job without surrounding blanks, ".xml" (or
// ".qmf" when enciphered), table "process_timing". create and close replace the job's records,
// so a file holds one timing. A job text holding "/", "\" or ".." names no file: the operation
// fails with "Xml Exception: ...".
class XmlProcessTimingDAO : public ProcessTimingDAO, public XmlCaseMixin
{
public:
    explicit XmlProcessTimingDAO(const std::string& folder);

    // A start below 1 becomes the current time in seconds since 1970.
    ProcessTiming create(const ProcessTiming& timing) override;
    // The end becomes the current time in seconds since 1970.
    bool close(const ProcessTiming& timing) override;
    std::vector<ProcessTiming> readByJob(const std::string& job) override;
    // Always empty in this form.
    std::vector<ProcessTiming> readByLoginDay(const std::string& login, int year, int month, int day,
                                              const std::string& operation) override;
    std::vector<ProcessTiming> readByJobOperation(const std::string& job,
                                                  const std::string& operation) override;
    std::vector<std::string> readPostDates(const std::string& job) override;

    // The file of a job; std::invalid_argument for a job text that would leave the folder.
    std::string jobFilePath(const std::string& job) const;

private:
    std::string m_folder;
};

class QmfProcessTimingDAO : public XmlProcessTimingDAO
{
public:
    explicit QmfProcessTimingDAO(const std::string& folder);
};

} // namespace KTV
