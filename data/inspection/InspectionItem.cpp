/*
 * Judges one measurement against its limits. The status is derived on each request: computeStatus
 * widens the limits by tolerance and lets some stored statuses override the numbers. The status
 * field is thus an input to the judgement and can differ from what getStatusText shows.
 */
#include "data/inspection/InspectionItem.h"

#include "data/inspection/InspectionItemCatalogue.h"

namespace KTV
{

namespace
{
// InspectionResult writes the same literal for an unmeasured value and computeStatus compares
// exactly, so the two must stay equal.
constexpr double kUnmeasured = -9999.0;
}

InspectionItem::InspectionItem()
{
    reset();
}

InspectionItem::InspectionItem(const InspectionItemRow& row, bool hidden)
    : id(row.id), name(row.name), group(row.group), label(row.label), decimals(row.decimals), hidden(hidden)
{
    reset();
}

InspectionItem::~InspectionItem() = default;

void InspectionItem::reset()
{
    value = kUnmeasured;
    violated = false;
    enabled = true;
    ideal = kUnmeasured;
    min = kUnmeasured;
    max = 9999.0;
    comment.clear();
    acceptReason = AcceptReason::Other;
    acceptDetails.clear();
    adjusted = false;
    status = InspectionStatus::Inapplicable;
    priorStatus = InspectionStatus::Inapplicable;
}

// Divides the shared tolerance by ten per decimal after the first: 0.07 becomes 0.007 for 2
// decimals and stays 0.07 for 0 or 1.
double InspectionItem::tolerance() const
{
    double t = s_inspectionTolerance;
    for (int d = 1; d < decimals; ++d)
        t /= 10.0;
    return t;
}

InspectionStatus InspectionItem::computeStatus() const
{
    // These three decisions hold whatever the value is; any other stored status is ignored and
    // judged anew.
    if (status == InspectionStatus::Accepted || status == InspectionStatus::Unmeasurable ||
        status == InspectionStatus::Unachievable)
        return status;
    if (value == kUnmeasured)
        return InspectionStatus::Unmeasurable;
    const double t = tolerance();
    // With min 0.5 and tolerance 0.07, 0.45 passes and 0.42 fails.
    return min - t <= value && value <= max + t ? InspectionStatus::Passed : InspectionStatus::Failed;
}

// Acceptance sticks: a Failed item set to Accepted and then to Passed stays Accepted, with Passed
// kept in priorStatus. Only reset or a direct write to status ends it.
void InspectionItem::setStatus(InspectionStatus newStatus)
{
    if (status != InspectionStatus::Accepted)
    {
        priorStatus = status;
        status = newStatus;
    }
    else if (newStatus != InspectionStatus::Accepted)
        priorStatus = newStatus;
}

void InspectionItem::setLocation(int index, int count, bool rightIsDistal)
{
    location.clear();
    // Also keeps a count of zero away from the division below; the location then stays empty.
    if (index < 0 || index >= count)
        return;
    const char* right = rightIsDistal ? "distal" : "mesial";
    const char* left = rightIsDistal ? "mesial" : "distal";
    // Eight sectors, each two sixteenths wide, with the facial one centred on index 0: index 10 of
    // 40 gives 4.0, hence right.
    const double sixteenths = double(index) / double(count) * 16.0;
    if (sixteenths < 1 || sixteenths >= 15)
        location = {"facial"};
    else if (sixteenths < 3)
        location = {"facial", "right", right};
    else if (sixteenths < 5)
        location = {"right", right};
    else if (sixteenths < 7)
        location = {"lingual", "right", right};
    else if (sixteenths < 9)
        location = {"lingual"};
    else if (sixteenths < 11)
        location = {"lingual", "left", left};
    else if (sixteenths < 13)
        location = {"left", left};
    else
        location = {"facial", "left", left};
}

void InspectionItem::setLimits(double newIdeal, double newMin, double newMax)
{
    ideal = newIdeal;
    min = newMin;
    max = newMax;
}

void InspectionItem::getLimits(double& outIdeal, double& outMin, double& outMax) const
{
    outIdeal = ideal;
    outMin = min;
    outMax = max;
}

void InspectionItem::setComment(const std::string& text)
{
    comment = text;
}

std::string InspectionItem::getStatusText() const
{
    return inspectionStatusText(computeStatus());
}

std::string InspectionItem::getAcceptReasonText() const
{
    return acceptReasonText(acceptReason);
}

} // namespace KTV
