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
    // Looked up through inspectionItemId, so a row must spell an item's name as the catalogue has
    // it.
    const char* name;
    double value, min, max;
    // Inapplicable stands for "no status given": resultOf then makes no setStatus call, so a row
    // cannot force Inapplicable itself.
    KTV::InspectionStatus status = KTV::InspectionStatus::Inapplicable;
};

// Disables the items a fresh result holds, then enables and fills in those of the row. The items a
// row lists are thus the only ones that can shape its line, whatever a new result enables by
// itself.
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
        // Comes after the value and limits. The accepted row needs it: its 6.9 lies over the
        // maximum of 3.7, yet its line reads Accepted.
        if (m.status != KTV::InspectionStatus::Inapplicable)
            result.setStatus(id, m.status);
    }
    return result;
}

TEST(InspectionLines, LineStatesTheOutcomeAndTheItemsBehindIt)
{
    // As a maximum, or negated as a minimum, it leaves that side open: 1.4 with none reads "at
    // least 1.4", -none with 15.0 reads "at most 15.0". A measured value of -9999.0 makes the item
    // Unmeasurable.
    const double none = 9999.0;
    const struct
    {
        const char* what;
        // The order here is not the line's: the second row lists AbutmentHeight first, while its
        // line opens with OcclusalReduction. MarginDepthFacial, at 0.5 within 0.0 to 1.0, is left
        // out of that line.
        std::vector<MeasuredItem> items;
        // In the last row it takes the place of the outcome: AbutmentHeight at 6.9 is over 3.7,
        // but the line gives the message and no failed item.
        std::string message;
        // Compared whole, so rounding and wording count: 1.29 reads 1.3 mm, 0.864 reads 0.86
        // ratio, and a range with a negative minimum is joined by "to" instead of a hyphen.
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
         "tooth 8 Failed: OcclusalReduction 1.3 mm (at least 1.4), AbutmentHeight 6.9 mm (limits 1.5-3.7), "
         "EPSCurvature -19.7 1/mm (limits -1.3 to 0.0), CoreHexAngle 46.0 degrees (at most 15.0)"},
        {"the item's decimals and its unit",
         {{"AbutmentCoreCompletion", 0.864, 0.9, none}, {"MarginWidthRatio", 2.61, 0.45, 2.5}},
         "",
         "tooth 8 Failed: AbutmentCoreCompletion 0.86 ratio (at least 0.90), MarginWidthRatio 2.61 ratio "
         "(limits 0.45-2.50)"},
        {"a minimum above the maximum",
         {{"OcclusalReduction", 1.1, 1.4, 0.0}},
         "",
         "tooth 8 Failed: OcclusalReduction 1.1 mm (limits in conflict: at least 1.4, at most 0.0)"},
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
        // EXPECT_EQ lets the loop go on after a mismatch, so the trace tells which row failed.
        SCOPED_TRACE(row.what);
        KTV::InspectionResult result = resultOf(row.items);
        result.message = row.message;
        EXPECT_EQ(KTV::mainjob::inspectionLine(8, result), row.line);
    }
}

// The inspection's last line counts the teeth by outcome: passed and failed always, the others
// where there are any.
TEST(InspectionLines, TallyCountsTheTeethByOutcome)
{
    const struct
    {
        // Finished lines are the tally's only input, so it depends on inspectionLine's wording; a
        // changed outcome word there has to be matched in the tally.
        std::vector<std::string> lines;
        // The total includes teeth not inspected: one passed, two failed and one not inspected
        // give "1 of 4". A total of one takes the singular "tooth".
        std::string tally;
    } rows[] = {
        {{"tooth 8 Passed", "tooth 9 Passed"}, "2 of 2 teeth passed, 0 failed"},
        {{"tooth 8 Failed: AbutmentHeight 6.9 mm (limits 3.5-5.0)",
          "tooth 19 Failed: EPSCurvature -19.7 1/mm "
          "(limits -1.3 to 0.0)",
          "tooth 20 not inspected: a pontic, no abutment to inspect", "tooth 30 Passed"},
         "1 of 4 teeth passed, 2 failed, 1 not inspected"},
        {{"tooth 8 Accepted", "tooth 9 Unmeasurable: AbutmentHeight",
          "tooth 10 Unachievable: OcclusalReduction", "tooth 11 Invalid: no item measured",
          "tooth 12 not inspected: the run stopped before the solve"},
         "0 of 5 teeth passed, 0 failed, 1 accepted, 1 unmeasurable, 1 unachievable, 1 invalid, 1 not "
         "inspected"},
        {{"tooth 30 Failed: AbutmentCuspAngle 0.0 degrees (limits -14.7 to -0.7)"},
         "0 of 1 tooth passed, 1 failed"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(KTV::mainjob::inspectionTally(row.lines), row.tally);
}

// A disabled item takes no part, however far off its value is.
TEST(InspectionLines, DisabledItemsAreLeftOut)
{
    KTV::InspectionResult result =
        resultOf({{"AbutmentHeight", 5.0, 3.5, 8.0}, {"CoreHexAngle", 60.0, -9999.0, 15.0}});
    // Disabled only after its value and limits are set: 60.0 against a maximum of 15.0 would fail
    // if it still counted, which leaves AbutmentHeight, 5.0 within 3.5 to 8.0, to decide.
    result.setEnabled(KTV::inspectionItemId("CoreHexAngle"), false);
    EXPECT_EQ(KTV::mainjob::inspectionLine(30, result), "tooth 30 Passed");
}

} // namespace
