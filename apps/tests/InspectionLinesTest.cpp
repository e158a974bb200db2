// The run's line for a tooth's inspection result: the overall status and the items behind it.
#include "apps/mainjob/InspectionLines.h"
#include "data/inspection/InspectionItemCatalogue.h"
#include "data/inspection/InspectionResult.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// A result with every item disabled but the measured ones the row sets.
struct MeasuredItem
{
    const char* name;
    double value, min, max;
    KTV::InspectionStatus status = KTV::InspectionStatus::Inapplicable;
};

KTV::InspectionResult resultOf(const std::vector<MeasuredItem>& measured)
{
    KTV::InspectionResult result;
    for (auto& [id, item] : result.items)
        item.enabled = false;
    for (const MeasuredItem& m : measured)
    {
        const int id = KTV::inspectionItemId(m.name);
        result.setEnabled(id, true);
        result.setValue(id, m.value);
        result.setLimits(id, -9999.0, m.min, m.max);
        if (m.status != KTV::InspectionStatus::Inapplicable)
            result.setStatus(id, m.status);
    }
    return result;
}

TEST(InspectionLines, LineStatesTheOutcomeAndTheItemsBehindIt)
{
    const double none = 9999.0;
    const struct
    {
        const char* what;
        std::vector<MeasuredItem> items;
        std::string message;
        std::string line;
    } rows[] = {
        {"within the limits", {{"AbutmentHeight", 5.0, 3.5, 8.0}}, "", "tooth 8 Passed"},
        {"failed items with their limits",
         {{"AbutmentHeight", 6.94, 1.5, 3.7},
          {"OcclusalReduction", 1.29, 1.4, none},
          {"CoreHexAngle", 46.04, -none, 15.0},
          {"EPSCurvature", -19.7, -1.3, 0.0},
          {"MarginDepthFacial", 0.5, 0.0, 1.0}},
         "",
         "tooth 8 Failed: OcclusalReduction 1.3 (at least 1.4), AbutmentHeight 6.9 (limits 1.5-3.7), "
         "EPSCurvature -19.7 (limits -1.3 to 0.0), CoreHexAngle 46.0 (at most 15.0)"},
        {"the item's decimals",
         {{"AbutmentCoreCompletion", 0.864, 0.9, none}},
         "",
         "tooth 8 Failed: AbutmentCoreCompletion 0.86 (at least 0.90)"},
        {"a failed item accepted",
         {{"AbutmentHeight", 6.9, 1.5, 3.7, KTV::InspectionStatus::Accepted},
          {"CoreHexAngle", 3.0, -none, 15.0}},
         "",
         "tooth 8 Accepted"},
        {"an item not measured",
         {{"AbutmentHeight", -9999.0, 1.5, 3.7}, {"CoreHexAngle", 3.0, -none, 15.0}},
         "",
         "tooth 8 Unmeasurable: AbutmentHeight"},
        {"nothing enabled", {}, "", "tooth 8 Invalid: no item measured"},
        {"a run that ended with a message",
         {{"AbutmentHeight", 6.9, 1.5, 3.7}},
         "DFD2 information is not available. Could not proceed inspection.",
         "tooth 8 not inspected: DFD2 information is not available. Could not proceed inspection."},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        KTV::InspectionResult result = resultOf(row.items);
        result.message = row.message;
        EXPECT_EQ(KTV::mainjob::inspectionLine(8, result), row.line);
    }
}

// A disabled item takes no part, however far off its value is.
TEST(InspectionLines, DisabledItemsAreLeftOut)
{
    KTV::InspectionResult result =
        resultOf({{"AbutmentHeight", 5.0, 3.5, 8.0}, {"CoreHexAngle", 60.0, -9999.0, 15.0}});
    result.setEnabled(KTV::inspectionItemId("CoreHexAngle"), false);
    EXPECT_EQ(KTV::mainjob::inspectionLine(30, result), "tooth 30 Passed");
}

} // namespace
