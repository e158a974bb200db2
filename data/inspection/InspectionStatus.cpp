/*
 * Converts statuses and accept reasons to their texts and back through two tables indexed by the
 * enum value. Unknown input never throws: it gives an empty text one way and a fallback value the
 * other.
 */
#include "data/inspection/InspectionStatus.h"

#include <cstddef>

namespace KTV
{

namespace
{
// The order must follow the enum: Unmeasurable is 4 and so takes the fifth text. Changing a text
// stops stored copies of the old one from being recognised.
const char* const kStatusTexts[] = {"Passed",       "Failed",       "Accepted",     "Invalid",
                                    "Unmeasurable", "Unachievable", "Inapplicable", "Undetermined"};
const char* const kReasonTexts[] = {"Unachievable", "Unmeasurable", "Incorrect measurement",
                                    "Communication with customer", "Other"};

// The index of the text in the table; fallback when none matches exactly.
template <std::size_t N> int indexOf(const char* const (&texts)[N], const std::string& text, int fallback)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == texts[i])
            return int(i);
    return fallback;
}

// The range check covers integers cast to the enum: status 8 gives an empty text.
template <std::size_t N> std::string textAt(const char* const (&texts)[N], int index)
{
    return index >= 0 && index < int(N) ? texts[index] : std::string();
}
} // namespace

std::string inspectionStatusText(InspectionStatus status)
{
    return textAt(kStatusTexts, int(status));
}

InspectionStatus inspectionStatusFromText(const std::string& text)
{
    return InspectionStatus(indexOf(kStatusTexts, text, int(InspectionStatus::Invalid)));
}

std::string acceptReasonText(AcceptReason reason)
{
    return textAt(kReasonTexts, int(reason));
}

AcceptReason acceptReasonFromText(const std::string& text)
{
    return AcceptReason(indexOf(kReasonTexts, text, int(AcceptReason::Other)));
}

} // namespace KTV
