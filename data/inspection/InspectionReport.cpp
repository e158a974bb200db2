/*
 * Keeps one result pointer per tooth and hands out iterators over the map, which the stream output
 * uses to print the teeth in order.
 */
#include "data/inspection/InspectionReport.h"

#include "data/inspection/InspectionResult.h"

#include <ostream>

namespace KTV
{

InspectionReportIterator::~InspectionReportIterator() = default;

InspectionReportConstIterator::~InspectionReportConstIterator() = default;

InspectionReport::InspectionReport() = default;

InspectionReport::~InspectionReport() = default;

InspectionResult* InspectionReport::getResult(int tooth) const
{
    auto it = m_results.find(tooth);
    return it == m_results.end() ? nullptr : it->second;
}

// A null pointer is stored like any other, so getResult returns null both for such a tooth and for
// a missing one.
void InspectionReport::setResult(int tooth, InspectionResult* result)
{
    m_results[tooth] = result;
}

// Call it only when the report's holder owns the results, and with no result entered under two
// teeth, since each entry is deleted once. Null entries do no harm.
void InspectionReport::deleteResults()
{
    for (auto& entry : m_results)
        delete entry.second;
    m_results.clear();
}

InspectionReportIterator InspectionReport::begin()
{
    return m_results.begin();
}

InspectionReportIterator InspectionReport::end()
{
    return m_results.end();
}

InspectionReportConstIterator InspectionReport::begin() const
{
    return m_results.begin();
}

InspectionReportConstIterator InspectionReport::end() const
{
    return m_results.end();
}

std::ostream& operator<<(std::ostream& out, const InspectionReport& report)
{
    for (auto it = report.begin(); it != report.end(); ++it)
    {
        out << "tooth " << it->first << '\n';
        if (it->second)
            out << *it->second;
    }
    return out;
}

} // namespace KTV
