#include "data/inspection/InspectionStatus.h"

#include "services/Pending.h"

namespace KTV
{

std::string inspectionStatusText(InspectionStatus)
{
    return KTV_PENDING();
}

InspectionStatus inspectionStatusFromText(const std::string&)
{
    return KTV_PENDING();
}

std::string acceptReasonText(AcceptReason)
{
    return KTV_PENDING();
}

AcceptReason acceptReasonFromText(const std::string&)
{
    return KTV_PENDING();
}

} // namespace KTV
