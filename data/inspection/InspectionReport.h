#pragma once
// The inspection results of a case by tooth number. The report does not own the results: a report
// filled by the storage holds heap results its holder frees with deleteResults; one filled by the
// report component points at the results of the teeth's inspection tool components.

#include "data/inspection/InspectionReportConstIterator.h"
#include "data/inspection/InspectionReportIterator.h"

#include <cstdint>
#include <iosfwd>
#include <map>

namespace KTV
{

class InspectionResult;

class InspectionReport
{
public:
    InspectionReport();
    // Frees the map only.
    virtual ~InspectionReport();

    // Null when the tooth has no entry.
    InspectionResult* getResult(int tooth) const;
    // Replaces an earlier pointer of the tooth without deleting it.
    void setResult(int tooth, InspectionResult* result);
    // Deletes every result, then empties the map.
    void deleteResults();

    InspectionReportIterator begin();
    InspectionReportIterator end();
    InspectionReportConstIterator begin() const;
    InspectionReportConstIterator end() const;

private:
    std::map<std::int32_t, InspectionResult*> m_results;
};

// Per tooth in ascending order "tooth " and the number, then the result.
std::ostream& operator<<(std::ostream& out, const InspectionReport& report);

} // namespace KTV
