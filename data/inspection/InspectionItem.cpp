#include "data/inspection/InspectionItem.h"

#include "data/inspection/InspectionItemCatalogue.h"
#include "services/Pending.h"

namespace KTV
{

InspectionItem::InspectionItem()
{
    KTV_PENDING();
}

InspectionItem::InspectionItem(const InspectionItemRow&, bool)
{
    KTV_PENDING();
}

InspectionItem::~InspectionItem() = default;

void InspectionItem::reset()
{
    KTV_PENDING();
}

double InspectionItem::tolerance() const
{
    return KTV_PENDING();
}

InspectionStatus InspectionItem::computeStatus() const
{
    return KTV_PENDING();
}

void InspectionItem::setStatus(InspectionStatus)
{
    KTV_PENDING();
}

void InspectionItem::setLocation(int, int, bool)
{
    KTV_PENDING();
}

void InspectionItem::setLimits(double, double, double)
{
    KTV_PENDING();
}

void InspectionItem::getLimits(double&, double&, double&) const
{
    KTV_PENDING();
}

void InspectionItem::setComment(const std::string&)
{
    KTV_PENDING();
}

std::string InspectionItem::getStatusText() const
{
    return KTV_PENDING();
}

std::string InspectionItem::getAcceptReasonText() const
{
    return KTV_PENDING();
}

} // namespace KTV
