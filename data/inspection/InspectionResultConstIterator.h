#pragma once
// Read-only iterator over the (id, item) entries of an inspection result in ascending id.

#include "data/inspection/InspectionItem.h"

#include <cstdint>
#include <map>

namespace KTV
{

class InspectionResultConstIterator : public std::map<std::int32_t, InspectionItem>::const_iterator
{
public:
    using Base = std::map<std::int32_t, InspectionItem>::const_iterator;

    InspectionResultConstIterator() = default;
    InspectionResultConstIterator(Base it) : Base(it) {}
    InspectionResultConstIterator(const InspectionResultConstIterator& other) = default;
    InspectionResultConstIterator& operator=(const InspectionResultConstIterator& other) = default;
    virtual ~InspectionResultConstIterator();
};

} // namespace KTV
