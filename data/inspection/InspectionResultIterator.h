#pragma once
// Changeable iterator over the (id, item) entries of an inspection result in ascending id.

#include "data/inspection/InspectionItem.h"

#include <cstdint>
#include <map>

namespace KTV
{

class InspectionResultIterator : public std::map<std::int32_t, InspectionItem>::iterator
{
public:
    using Base = std::map<std::int32_t, InspectionItem>::iterator;

    InspectionResultIterator() = default;
    InspectionResultIterator(Base it) : Base(it) {}
    InspectionResultIterator(const InspectionResultIterator& other) = default;
    InspectionResultIterator& operator=(const InspectionResultIterator& other) = default;
    virtual ~InspectionResultIterator();
};

} // namespace KTV
