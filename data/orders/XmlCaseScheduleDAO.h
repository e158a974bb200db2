#pragma once
// Case schedule of the data-file pools, which keep no schedule.

#include "data/files/XmlCaseMixin.h"
#include "data/orders/CaseScheduleDAO.h"

namespace KTV
{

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
