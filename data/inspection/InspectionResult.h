#pragma once
// The inspection items of one tooth's design, the design identity they were measured on and the
// failure text of the last run.

#include "data/inspection/InspectionItem.h"
#include "data/inspection/InspectionResultConstIterator.h"
#include "data/inspection/InspectionResultIterator.h"
#include "data/inspection/InspectionStatus.h"
#include "data/records/DataObject.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

namespace KTV
{

class InspectionResult : public DataObject
{
public:
    // Modified, every catalogue item present.
    InspectionResult();
    InspectionResult(const InspectionResult& other) = default;
    // Copies the modified flag, texts, design identity, showViolations, all items and the message.
    InspectionResult& operator=(const InspectionResult& other);
    ~InspectionResult() override;

    InspectionItem& getItem(int id);
    double getValue(int id) const;
    void getLimits(int id, double& ideal, double& min, double& max) const;
    InspectionStatus getStatus(int id) const;
    bool isEnabled(int id) const;
    void setEnabled(int id, bool enabled);
    void setLimits(int id, double ideal, double min, double max);
    void setLocation(int id, int index, int count, bool rightIsDistal);
    void setAdjusted(int id, bool adjusted);
    // A NaN is stored as -9999.
    void setValue(int id, double value);
    void setComment(int id, const std::string& comment);
    void setStatus(int id, InspectionStatus status);
    // Every value back to -9999; nothing else changes.
    void resetValues();
    void markViolations();
    InspectionStatus getOverallStatus() const;
    std::string getOverallStatusText() const;
    // The nine design-identity integers are equal.
    bool sameDesign(const InspectionResult& other) const;

    InspectionResultIterator begin();
    InspectionResultIterator end();
    InspectionResultConstIterator begin() const;
    InspectionResultConstIterator end() const;

    std::string version;
    std::string operation;
    std::int32_t abutmentId = -1;
    std::int32_t abutmentSeq = -1;
    std::int32_t marginId = -1;
    std::int32_t marginSeq = -1;
    std::int32_t crownId = -1;
    std::int32_t crownSeq = -1;
    std::int32_t abutmentTransformSeq = -1;
    std::int32_t crownTransformSeq = -1;
    std::int32_t marginUseAbutmentTransform = -1;
    bool showViolations = true;
    std::map<std::int32_t, InspectionItem> items;
    std::string message;
};

// "Status " and the overall status text, then per item: id, value, status text.
std::ostream& operator<<(std::ostream& out, const InspectionResult& result);

} // namespace KTV
