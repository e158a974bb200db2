#pragma once
// Read-only iterator over the (tooth number, result pointer) entries of an inspection report in
// ascending tooth number.

#include <cstdint>
#include <map>

namespace KTV
{

class InspectionResult;

class InspectionReportConstIterator : public std::map<std::int32_t, InspectionResult*>::const_iterator
{
public:
    using Base = std::map<std::int32_t, InspectionResult*>::const_iterator;

    InspectionReportConstIterator() = default;
    InspectionReportConstIterator(Base it) : Base(it) {}
    InspectionReportConstIterator(const InspectionReportConstIterator& other) = default;
    InspectionReportConstIterator& operator=(const InspectionReportConstIterator& other) = default;
    virtual ~InspectionReportConstIterator();
};

} // namespace KTV
