/*
 * Answers schedule calls for pools made of data files: both methods ignore their arguments and
 * return a fresh CaseSchedule, so a hold passed to update is not kept.
 */
#include "data/orders/CaseScheduleDAOs.h"

namespace KTV
{

XmlCaseScheduleDAO::XmlCaseScheduleDAO(const std::string& poolName) : CaseScheduleDAO(poolName)
{
    setDirectory(businessPoolDirectory(poolName));
    setEnciphered(false);
}

XmlCaseScheduleDAO::~XmlCaseScheduleDAO() = default;

CaseSchedule XmlCaseScheduleDAO::read(const std::string&, const std::string&)
{
    return CaseSchedule();
}

CaseSchedule XmlCaseScheduleDAO::update(const std::string&, const std::string&, bool)
{
    return CaseSchedule();
}

QmfCaseScheduleDAO::QmfCaseScheduleDAO(const std::string& poolName) : XmlCaseScheduleDAO(poolName)
{
    // Follows the base constructor, which has set the flag to false.
    setEnciphered(true);
}

QmfCaseScheduleDAO::~QmfCaseScheduleDAO() = default;

} // namespace KTV
