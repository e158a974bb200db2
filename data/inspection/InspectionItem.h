#pragma once
// One inspection item of a tooth: its measured value, limits, status and acceptance.

#include "data/inspection/InspectionStatus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KTV
{

struct InspectionItemRow;

class InspectionItem
{
public:
    // Empty texts and location, then reset.
    InspectionItem();
    // id, name, group, label, decimals and hidden from the row, then reset.
    InspectionItem(const InspectionItemRow& row, bool hidden);
    InspectionItem(const InspectionItem& other) = default;
    InspectionItem& operator=(const InspectionItem& other) = default;
    virtual ~InspectionItem();

    // Value, limits, flags, comment, acceptance and statuses back to their defaults; name, group,
    // label, id, decimals, hidden and location stay.
    void reset();
    // The pass tolerance set by the decimals shown.
    double tolerance() const;
    InspectionStatus computeStatus() const;
    void setStatus(InspectionStatus status);
    // Location words of the measuring position.
    void setLocation(int index, int count, bool rightIsDistal);
    void setLimits(double ideal, double min, double max);
    void getLimits(double& ideal, double& min, double& max) const;
    void setComment(const std::string& comment);
    std::string getStatusText() const;
    std::string getAcceptReasonText() const;

    // The process-wide pass tolerance of one-decimal items; 0.07 until the inspection report
    // component reads "*Constants*InspectionTolerance". Written on the GUI thread only.
    static inline double s_inspectionTolerance = 0.07;

    std::int32_t id = 50;
    std::string name;
    std::string group;
    std::string label;
    double value = -9999.0;
    bool violated = false;
    bool enabled = true;
    double ideal = -9999.0;
    double min = -9999.0;
    double max = 9999.0;
    InspectionStatus status = InspectionStatus::Inapplicable;
    InspectionStatus priorStatus = InspectionStatus::Inapplicable;
    std::int32_t decimals = 1;
    bool hidden = false;
    bool adjusted = false;
    std::string comment;
    std::vector<std::string> location;
    AcceptReason acceptReason = AcceptReason::Other;
    std::string acceptDetails;
};

} // namespace KTV
