#pragma once
// Statuses of an inspection item and reasons for accepting a failed one, with their stored texts.

#include <cstdint>
#include <string>

namespace KTV
{

enum class InspectionStatus : std::int32_t
{
    Passed = 0,
    Failed = 1,
    Accepted = 2,
    Invalid = 3,
    Unmeasurable = 4,
    Unachievable = 5,
    Inapplicable = 6,
    Undetermined = 7
};

enum class AcceptReason : std::int32_t
{
    Unachievable = 0,
    Unmeasurable = 1,
    IncorrectMeasurement = 2,
    CommunicationWithCustomer = 3,
    Other = 4
};

std::string inspectionStatusText(InspectionStatus status);
// Exact, case-sensitive match of the whole text; Invalid when none matches.
InspectionStatus inspectionStatusFromText(const std::string& text);
std::string acceptReasonText(AcceptReason reason);
// Exact match; Other when none matches.
AcceptReason acceptReasonFromText(const std::string& text);

} // namespace KTV
