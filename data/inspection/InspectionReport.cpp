#include "data/inspection/InspectionReport.h"

#include "data/inspection/InspectionResult.h"
#include "services/Pending.h"

#include <ostream>

namespace KTV
{

InspectionReportIterator::~InspectionReportIterator() = default;

InspectionReportConstIterator::~InspectionReportConstIterator() = default;

InspectionReport::InspectionReport() = default;

InspectionReport::~InspectionReport() = default;

InspectionResult* InspectionReport::getResult(int) const
{
    return KTV_PENDING();
}

void InspectionReport::setResult(int, InspectionResult*)
{
    KTV_PENDING();
}

void InspectionReport::deleteResults()
{
    KTV_PENDING();
}

InspectionReportIterator InspectionReport::begin()
{
    return KTV_PENDING();
}

InspectionReportIterator InspectionReport::end()
{
    return KTV_PENDING();
}

InspectionReportConstIterator InspectionReport::begin() const
{
    return KTV_PENDING();
}

InspectionReportConstIterator InspectionReport::end() const
{
    return KTV_PENDING();
}

std::ostream& operator<<(std::ostream& out, const InspectionReport&)
{
    KTV_PENDING();
    return out;
}

} // namespace KTV
