#include "data/inspection/InspectionResult.h"

#include "services/Pending.h"

#include <ostream>

namespace KTV
{

InspectionResultIterator::~InspectionResultIterator() = default;

InspectionResultConstIterator::~InspectionResultConstIterator() = default;

InspectionResult::InspectionResult()
{
    KTV_PENDING();
}

InspectionResult& InspectionResult::operator=(const InspectionResult&)
{
    return KTV_PENDING().ref<InspectionResult>();
}

InspectionResult::~InspectionResult() = default;

InspectionItem& InspectionResult::getItem(int)
{
    return KTV_PENDING().ref<InspectionItem>();
}

double InspectionResult::getValue(int) const
{
    return KTV_PENDING();
}

void InspectionResult::getLimits(int, double&, double&, double&) const
{
    KTV_PENDING();
}

InspectionStatus InspectionResult::getStatus(int) const
{
    return KTV_PENDING();
}

bool InspectionResult::isEnabled(int) const
{
    return KTV_PENDING();
}

void InspectionResult::setEnabled(int, bool)
{
    KTV_PENDING();
}

void InspectionResult::setLimits(int, double, double, double)
{
    KTV_PENDING();
}

void InspectionResult::setLocation(int, int, int, bool)
{
    KTV_PENDING();
}

void InspectionResult::setAdjusted(int, bool)
{
    KTV_PENDING();
}

void InspectionResult::setValue(int, double)
{
    KTV_PENDING();
}

void InspectionResult::setComment(int, const std::string&)
{
    KTV_PENDING();
}

void InspectionResult::setStatus(int, InspectionStatus)
{
    KTV_PENDING();
}

void InspectionResult::resetValues()
{
    KTV_PENDING();
}

void InspectionResult::markViolations()
{
    KTV_PENDING();
}

InspectionStatus InspectionResult::getOverallStatus() const
{
    return KTV_PENDING();
}

std::string InspectionResult::getOverallStatusText() const
{
    return KTV_PENDING();
}

bool InspectionResult::sameDesign(const InspectionResult&) const
{
    return KTV_PENDING();
}

InspectionResultIterator InspectionResult::begin()
{
    return KTV_PENDING();
}

InspectionResultIterator InspectionResult::end()
{
    return KTV_PENDING();
}

InspectionResultConstIterator InspectionResult::begin() const
{
    return KTV_PENDING();
}

InspectionResultConstIterator InspectionResult::end() const
{
    return KTV_PENDING();
}

std::ostream& operator<<(std::ostream& out, const InspectionResult&)
{
    KTV_PENDING();
    return out;
}

} // namespace KTV
