#pragma once
// Changeable iterator over the (tooth number, result pointer) entries of an inspection report in
// ascending tooth number.

#include <cstdint>
#include <map>

namespace KTV
{

class InspectionResult;

class InspectionReportIterator : public std::map<std::int32_t, InspectionResult*>::iterator
{
public:
    using Base = std::map<std::int32_t, InspectionResult*>::iterator;

    InspectionReportIterator() = default;
    InspectionReportIterator(Base it) : Base(it) {}
    InspectionReportIterator(const InspectionReportIterator& other) = default;
    InspectionReportIterator& operator=(const InspectionReportIterator& other) = default;
    virtual ~InspectionReportIterator();
};

} // namespace KTV
