#pragma once
// The stored occlusal evaluations of one order, and whether an adjustment was approved.

#include "data/production/OccEvalRecord.h"
#include "services/Logger.h"

#include <memory>
#include <vector>

namespace KTV
{

// Lives inside the occlusal evaluator; load replaces the list. Errors of the data access objects
// reach the caller.
class OccEvalHelper
{
public:
    OccEvalHelper();

    // Reads the order's evaluations through the default pool (nothing when it gives no object).
    void load(int orderNumber);
    // The newest evaluation; false when none is loaded.
    bool getLatest(OccEvalRecord& record) const;
    // The newest evaluation whose status is exactly "Auto-Corrected" / "Manually Adjusted".
    bool getAutoCorrected(OccEvalRecord& record) const;
    bool getManuallyAdjusted(OccEvalRecord& record) const;
    // True when, in the order's process timings newest first, an evaluation step ("OCCEVALUI" or
    // "OCCEVAL") comes before any "SCANNING".
    bool hasApprovedAdjustment() const;

    const std::vector<OccEvalRecord>& getEvaluations() const { return m_evaluations; }

private:
    bool findStatus(const std::string& status, OccEvalRecord& record) const;

    std::shared_ptr<Logger> m_logger;
    std::vector<OccEvalRecord> m_evaluations;
    int m_orderNumber = -1;
};

} // namespace KTV
