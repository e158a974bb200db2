/*
 * Checks the in-memory inspection records without a database or a case file. An item judges its
 * value against limits and a tolerance, unless a stored status such as Accepted decides; a result
 * gathers fifty catalogue items into one overall status; a report maps tooth numbers to results it
 * does not own. The tool's geometry maps and the side selection of the UI parameters are checked
 * on their own. Throughout, -9999 stands for a value that was not measured. The tests share the
 * configuration entry that hides items, so a test that changes it must put it back.
 */
#include "data/inspection/EpsUiParameters.h"
#include "data/inspection/InspectionItemCatalogue.h"
#include "data/inspection/InspectionReport.h"
#include "data/inspection/InspectionResult.h"
#include "data/inspection/InspectionTool.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

using namespace KTV;

namespace
{

// Gives the item tests one item that differs in its decimals alone, since the tolerance follows
// from them.
InspectionItem itemWithDecimals(int decimals)
{
    InspectionItemRow row{12, "MarginWidthAvgDeviation", "Margin Width", "Avg Deviation", decimals, false};
    InspectionItem item(row, false);
    // The order is ideal, minimum, maximum, so the accepted range here is 0.5 to 1.0 before the
    // tolerance is added.
    item.setLimits(0.75, 0.5, 1.0);
    return item;
}

// Restores the hiding setting however a test ends.
struct HidingSetting
{
    explicit HidingSetting(const char* value)
    {
        Config::overrideItem("Constants", "HideCertainVirtualInspectionItems", value);
    }
    // Writes "yes" instead of a remembered earlier value. Tests that expect item 9 to be hidden
    // depend on this.
    ~HidingSetting() { Config::overrideItem("Constants", "HideCertainVirtualInspectionItems", "yes"); }
};

} // namespace

TEST(InspectionTexts, StatusesAndReasonsConvertWithTheirFallbacks)
{
    const char* statuses[] = {"Passed",       "Failed",       "Accepted",     "Invalid",
                              "Unmeasurable", "Unachievable", "Inapplicable", "Undetermined"};
    // The loop index is cast to the enumeration, so the order of the texts has to follow the
    // numeric order of the statuses. A status inserted in the middle shifts the texts behind it.
    for (int s = 0; s < 8; ++s)
    {
        EXPECT_EQ(inspectionStatusText(InspectionStatus(s)), statuses[s]);
        EXPECT_EQ(inspectionStatusFromText(statuses[s]), InspectionStatus(s));
    }
    const char* reasons[] = {"Unachievable", "Unmeasurable", "Incorrect measurement",
                             "Communication with customer", "Other"};
    for (int r = 0; r < 5; ++r)
    {
        EXPECT_EQ(acceptReasonText(AcceptReason(r)), reasons[r]);
        EXPECT_EQ(acceptReasonFromText(reasons[r]), AcceptReason(r));
    }
    // Matching is exact: a different letter case, a trailing space, an extra letter or an empty
    // text gives Invalid and raises no error.
    for (const char* text : {"passed", "Passed ", "", "Failedx"})
        EXPECT_EQ(inspectionStatusFromText(text), InspectionStatus::Invalid) << text;
    // Reasons fall back to Other instead, so an unknown text cannot be told from a stored "Other".
    for (const char* text : {"other", "Incorrect Measurement", ""})
        EXPECT_EQ(acceptReasonFromText(text), AcceptReason::Other) << text;
}

// With limits 0.5 and 1.0, one decimal gives a tolerance of 0.07 and a passing range of 0.43 to
// 1.07, so 0.44 and 1.06 pass while 0.42 and 1.08 fail. Two decimals narrow it to 0.493 to 1.007,
// which parts 0.494 from 0.492. The values keep clear of the exact edges, where floating-point
// rounding would decide.
TEST(InspectionItem, PassesWithinTheToleranceSetByItsDecimals)
{
    // The last two cases are special values: -9999 gives Unmeasurable although it lies far below
    // the minimum, while NaN is not taken for that marker and fails.
    const struct
    {
        int decimals;
        double value;
        InspectionStatus expected;
    } cases[] = {{1, 0.44, InspectionStatus::Passed},
                 {1, 1.06, InspectionStatus::Passed},
                 {1, 0.42, InspectionStatus::Failed},
                 {1, 1.08, InspectionStatus::Failed},
                 {1, 0.5, InspectionStatus::Passed},
                 {2, 0.494, InspectionStatus::Passed},
                 {2, 0.492, InspectionStatus::Failed},
                 {2, 1.006, InspectionStatus::Passed},
                 {2, 1.008, InspectionStatus::Failed},
                 {1, -9999.0, InspectionStatus::Unmeasurable},
                 {1, std::numeric_limits<double>::quiet_NaN(), InspectionStatus::Failed}};
    for (const auto& c : cases)
    {
        InspectionItem item = itemWithDecimals(c.decimals);
        // Set through the field so that NaN reaches computeStatus unchanged;
        // InspectionResult::setValue would store -9999 for it.
        item.value = c.value;
        EXPECT_EQ(item.computeStatus(), c.expected) << c.decimals << " decimals, value " << c.value;
    }
    // The tolerance is 0.7 of a unit in the last decimal: 0.7 / 10 = 0.07 for one decimal, 0.7 /
    // 100 = 0.007 for two.
    EXPECT_DOUBLE_EQ(itemWithDecimals(1).tolerance(), 0.07);
    EXPECT_DOUBLE_EQ(itemWithDecimals(2).tolerance(), 0.007);
    EXPECT_DOUBLE_EQ(itemWithDecimals(3).tolerance(), 0.0007);
}

// Accepted, Unmeasurable and Unachievable stand as stored even though 5.0 is far above the maximum
// of 1.0. The other three stored statuses are ignored and the value is judged again, so a stale
// Passed cannot hide a failure.
TEST(InspectionItem, StoredOverridingStatusesDecideOthersAreRecomputed)
{
    const struct
    {
        InspectionStatus stored;
        InspectionStatus expected;
    } cases[] = {{InspectionStatus::Accepted, InspectionStatus::Accepted},
                 {InspectionStatus::Unmeasurable, InspectionStatus::Unmeasurable},
                 {InspectionStatus::Unachievable, InspectionStatus::Unachievable},
                 {InspectionStatus::Passed, InspectionStatus::Failed},
                 {InspectionStatus::Invalid, InspectionStatus::Failed},
                 {InspectionStatus::Undetermined, InspectionStatus::Failed}};
    for (const auto& c : cases)
    {
        InspectionItem item = itemWithDecimals(1);
        item.value = 5.0; // far outside
        item.status = c.stored;
        EXPECT_EQ(item.computeStatus(), c.expected) << int(c.stored);
        // The text follows the computed status, so an item stored as Passed reads "Failed" here.
        EXPECT_EQ(item.getStatusText(), inspectionStatusText(c.expected));
    }
}

// Follows one item through acceptance. The prior status keeps what acceptance replaced, here
// Failed, and later calls of setStatus change neither it nor the status; reset is what ends the
// acceptance.
TEST(InspectionItem, AcceptanceSurvivesLaterStatusesUntilReset)
{
    InspectionItem item = itemWithDecimals(1);
    item.value = 5.0;
    item.setStatus(InspectionStatus::Failed);
    EXPECT_EQ(item.priorStatus, InspectionStatus::Inapplicable);
    item.setStatus(InspectionStatus::Accepted);
    EXPECT_EQ(item.priorStatus, InspectionStatus::Failed);
    // Both calls are ignored because the item is already accepted. If they got through, the status
    // would end as Failed and the prior status would no longer be the one from before the
    // acceptance.
    item.setStatus(InspectionStatus::Unmeasurable);
    item.setStatus(InspectionStatus::Failed);
    EXPECT_EQ(item.status, InspectionStatus::Accepted);
    EXPECT_EQ(item.priorStatus, InspectionStatus::Failed);
    EXPECT_EQ(item.computeStatus(), InspectionStatus::Accepted);
    item.setStatus(InspectionStatus::Accepted);
    EXPECT_EQ(item.priorStatus, InspectionStatus::Failed) << "a second acceptance keeps the prior status";

    item.acceptReason = AcceptReason::IncorrectMeasurement;
    item.comment = "Limited Incisal Space";
    item.location = {"facial"};
    EXPECT_EQ(item.getAcceptReasonText(), "Incorrect measurement");
    // Reset takes back the value, status, comment, reason and limits. The name and the location
    // stay.
    item.reset();
    EXPECT_EQ(item.status, InspectionStatus::Inapplicable);
    EXPECT_EQ(item.value, -9999.0);
    EXPECT_EQ(item.comment, "");
    EXPECT_EQ(item.acceptReason, AcceptReason::Other);
    EXPECT_EQ(item.location, std::vector<std::string>{"facial"}) << "reset keeps the location";
    EXPECT_EQ(item.name, "MarginWidthAvgDeviation");
    // After a reset the limits run from -9999 to 9999 and the ideal is the unmeasured marker. The
    // variables start at 0 so that a getLimits that wrote nothing would be noticed.
    double ideal = 0, min = 0, max = 0;
    item.getLimits(ideal, min, max);
    EXPECT_EQ(ideal, -9999.0);
    EXPECT_EQ(min, -9999.0);
    EXPECT_EQ(max, 9999.0);
}

// The index is scaled to sixteenths of the way round: 2 of 32 acts like 1 of 16, and 1 of 32 falls
// back to position 0. Positions 15 and 0 are both plain "facial", position 8 is plain "lingual",
// and the cases between them add "right" or "left". rightIsDistal swaps mesial and distal:
// position 1 is mesial without it and distal with it. An index outside 0 to count - 1, or a count
// of 0, gives no words.
TEST(InspectionItem, LocationWordsBySixteenths)
{
    using Words = std::vector<std::string>;
    const struct
    {
        int index, count;
        bool rightIsDistal;
        Words words;
    } cases[] = {{0, 16, false, {"facial"}},
                 {1, 16, false, {"facial", "right", "mesial"}},
                 {1, 16, true, {"facial", "right", "distal"}},
                 {3, 16, false, {"right", "mesial"}},
                 {5, 16, true, {"lingual", "right", "distal"}},
                 {8, 16, false, {"lingual"}},
                 {9, 16, false, {"lingual", "left", "distal"}},
                 {11, 16, true, {"left", "mesial"}},
                 {14, 16, true, {"facial", "left", "mesial"}},
                 {15, 16, false, {"facial"}},
                 {16, 16, false, {}},
                 {-1, 16, false, {}},
                 {0, 0, false, {}},
                 {2, 32, false, {"facial", "right", "mesial"}},
                 {1, 32, false, {"facial"}}};
    for (const auto& c : cases)
    {
        InspectionItem item = itemWithDecimals(1);
        // The old word must disappear even when the new location is empty, so setLocation has to
        // replace the list instead of adding to it.
        item.location = {"stale"};
        item.setLocation(c.index, c.count, c.rightIsDistal);
        EXPECT_EQ(item.location, c.words) << c.index << " of " << c.count;
    }
}

// Ids run from 0 to 49 without gaps and iteration follows them in ascending order. The overall
// status is Unmeasurable because no item has a value yet.
TEST(InspectionResult, AFreshResultHoldsTheCatalogueUnmeasured)
{
    InspectionResult result;
    EXPECT_TRUE(result.isModified());
    ASSERT_EQ(result.items.size(), 50u);
    EXPECT_EQ(result.getOverallStatus(), InspectionStatus::Unmeasurable);
    EXPECT_EQ(result.getOverallStatusText(), "Unmeasurable");
    EXPECT_EQ(result.abutmentId, -1);
    EXPECT_TRUE(result.showViolations);
    int expectedId = 0;
    for (auto it = result.begin(); it != result.end(); ++it, ++expectedId)
    {
        EXPECT_EQ(it->first, expectedId);
        EXPECT_EQ(it->second.name, inspectionItemName(expectedId));
        EXPECT_TRUE(it->second.enabled);
    }
    EXPECT_EQ(result.getItem(30).label, "MD Angle Offset");
    EXPECT_EQ(result.getItem(25).decimals, 2);
}

TEST(InspectionResult, HidingSettingHidesOnlyHideableItems)
{
    {
        InspectionResult result;
        EXPECT_TRUE(result.getItem(9).hidden);
        EXPECT_FALSE(result.getItem(8).hidden);
    }
    // Has to be a named object created before the result: a temporary would put "yes" back at the
    // end of its own statement, and the items would be built with hiding switched on.
    HidingSetting off("no");
    InspectionResult result;
    for (const auto& entry : result.items)
        EXPECT_FALSE(entry.second.hidden) << entry.first;
}

// Shows the ranking: Failed comes before Unmeasurable, Unachievable before Accepted, and Accepted
// before Passed. Disabled items do not count, and when none is left to count the status is
// Invalid.
TEST(InspectionResult, OverallStatusByPriority)
{
    // Starts from a result whose items all pass (value 1 within 0 to 2) and then changes the given
    // ids, so the overall status depends on the listed values alone.
    const auto build = [](std::initializer_list<std::pair<int, double>> values)
    {
        InspectionResult result;
        for (auto& entry : result.items)
            entry.second.setLimits(1, 0, 2);
        for (auto& entry : result.items)
            entry.second.value = 1.0;
        for (const auto& v : values)
            result.setValue(v.first, v.second);
        return result;
    };
    EXPECT_EQ(build({}).getOverallStatus(), InspectionStatus::Passed);
    InspectionResult failed = build({{3, -9999.0}, {40, 7.0}});
    EXPECT_EQ(failed.getOverallStatus(), InspectionStatus::Failed) << "Failed outranks Unmeasurable";
    failed.setEnabled(40, false);
    EXPECT_EQ(failed.getOverallStatus(), InspectionStatus::Unmeasurable)
        << "a disabled failure does not count";
    InspectionResult accepted = build({{5, 7.0}});
    accepted.setStatus(5, InspectionStatus::Accepted);
    EXPECT_EQ(accepted.getOverallStatus(), InspectionStatus::Accepted);
    // The value of item 6 is within its limits, yet the stored Unachievable overrides it and
    // outranks the acceptance of item 5.
    accepted.setStatus(6, InspectionStatus::Unachievable);
    EXPECT_EQ(accepted.getOverallStatus(), InspectionStatus::Unachievable);
    InspectionResult none;
    for (auto& entry : none.items)
        entry.second.enabled = false;
    EXPECT_EQ(none.getOverallStatus(), InspectionStatus::Invalid);
    none.items.clear();
    EXPECT_EQ(none.getOverallStatus(), InspectionStatus::Invalid);
}

TEST(InspectionResult, ValuesNaNAndResetKeepEverythingElse)
{
    InspectionResult result;
    // setValue turns NaN into -9999, so the item reads as Unmeasurable and not as Failed.
    result.setValue(14, std::nan(""));
    EXPECT_EQ(result.getValue(14), -9999.0);
    EXPECT_EQ(result.getStatus(14), InspectionStatus::Unmeasurable);
    result.setLimits(14, 1.5, 1.0, 2.0);
    result.setValue(14, 1.5);
    result.setComment(14, "note");
    result.setAdjusted(14, true);
    result.setEnabled(14, false);
    // Takes back the measured value and nothing else that was set above: limits, comment, adjusted
    // mark and the disabled state survive.
    result.resetValues();
    EXPECT_EQ(result.getValue(14), -9999.0);
    double ideal = 0, min = 0, max = 0;
    result.getLimits(14, ideal, min, max);
    EXPECT_EQ(ideal, 1.5);
    EXPECT_EQ(min, 1.0);
    EXPECT_EQ(max, 2.0);
    EXPECT_EQ(result.getItem(14).comment, "note");
    EXPECT_TRUE(result.getItem(14).adjusted);
    EXPECT_FALSE(result.isEnabled(14));
}

// Five situations are set up for markViolations: items 8 and 12 fail and are marked, 9 fails but
// is hidden, 11 fails but is disabled, and 13 has no value but carries an old mark. Item 9 is
// hidden just while the hiding setting is "yes".
TEST(InspectionResult, ViolationsOnlyForEnabledVisibleFailures)
{
    InspectionResult result;
    for (int id : {8, 9, 11, 12})
    {
        result.setLimits(id, 1, 0, 2);
        result.setValue(id, 5.0); // fails
    }
    result.setEnabled(11, false);
    result.getItem(13).violated = true; // stale mark is cleared
    result.markViolations();
    EXPECT_TRUE(result.getItem(8).violated);
    EXPECT_FALSE(result.getItem(9).violated) << "hideable and hidden";
    EXPECT_FALSE(result.getItem(11).violated) << "disabled";
    EXPECT_TRUE(result.getItem(12).violated);
    EXPECT_FALSE(result.getItem(13).violated);

    result.showViolations = false;
    // Item 8 would pass now, so its mark would be cleared if markViolations still did its work.
    result.setValue(8, 1.0);
    result.markViolations();
    EXPECT_TRUE(result.getItem(8).violated) << "nothing changes while violations are not shown";
}

TEST(InspectionResult, AssignmentCopiesAndDesignIdentityCompares)
{
    InspectionResult a;
    a.version = "12.7.3-1";
    a.operation = "ZPR6 Operation";
    a.abutmentId = 3;
    a.marginSeq = 4;
    a.crownTransformSeq = 9;
    a.message = "failed";
    a.showViolations = false;
    a.setModified(false);
    a.setValue(20, 0.3);
    InspectionResult b;
    // With item 20 missing in the target, the assignment has to bring over the items themselves
    // and not just update those already there.
    b.items.erase(20);
    b = a;
    // A fresh result counts as modified, so false can only have come from the assignment.
    EXPECT_FALSE(b.isModified());
    EXPECT_EQ(b.version, "12.7.3-1");
    EXPECT_EQ(b.operation, "ZPR6 Operation");
    EXPECT_EQ(b.message, "failed");
    EXPECT_FALSE(b.showViolations);
    EXPECT_EQ(b.getValue(20), 0.3);
    EXPECT_TRUE(a.sameDesign(b));
    // Copies the result and raises a single identity field by one. A sameDesign that forgot that
    // field would still call the two equal.
    const auto differs = [&a](std::int32_t InspectionResult::*field)
    {
        InspectionResult c;
        c = a;
        c.*field += 1;
        return !a.sameDesign(c);
    };
    for (auto field : {&InspectionResult::abutmentId, &InspectionResult::abutmentSeq,
                       &InspectionResult::marginId, &InspectionResult::marginSeq, &InspectionResult::crownId,
                       &InspectionResult::crownSeq, &InspectionResult::abutmentTransformSeq,
                       &InspectionResult::crownTransformSeq, &InspectionResult::marginUseAbutmentTransform})
        EXPECT_TRUE(differs(field));
    InspectionResult d;
    d = a;
    d.version = "other";
    EXPECT_TRUE(a.sameDesign(d)) << "texts are not part of the identity";
}

TEST(InspectionResult, PrintsStatusThenOneLinePerItem)
{
    InspectionResult result;
    result.setLimits(0, 1, 0, 2);
    result.setValue(0, 0.5);
    std::ostringstream out;
    out << result;
    std::istringstream in(out.str());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Status Unmeasurable");
    std::getline(in, line);
    EXPECT_EQ(line, "0 0.5 Passed");
    std::getline(in, line);
    EXPECT_EQ(line, "1 -9999 Unmeasurable");
    // Three lines have been read by now; with one status line and fifty items the total has to be
    // 51.
    int lines = 3;
    while (std::getline(in, line))
        ++lines;
    EXPECT_EQ(lines, 51);
}

TEST(InspectionTool, SettersReplaceAndClearEmptiesEveryMap)
{
    InspectionTool tool;
    EXPECT_EQ(tool.typeId(), 9247);
    EXPECT_EQ(tool.getOwner(), nullptr);
    EXPECT_FLOAT_EQ(tool.getColor(0)[0], 243);
    EXPECT_FLOAT_EQ(tool.getColor(9)[1], 243);
    EXPECT_FLOAT_EQ(tool.getColor(9)[2], 183);
    tool.setSegment(3, Point3(0, 0, 0), Point3(1, 0, 0));
    // A second segment under the same key replaces the first: two points remain, not four, and the
    // first of them has x = 2.
    tool.setSegment(3, Point3(2, 0, 0), Point3(3, 0, 0));
    ASSERT_EQ(tool.getSegments().at(3).size(), 2u);
    EXPECT_EQ(tool.getSegments().at(3)[0].x, 2);
    tool.setPoints(4, {Point3(1, 1, 1)});
    tool.setPolygon(5, {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)});
    tool.clear();
    // Set after clear, so an emptied tool must take new geometry again.
    tool.setGrid(25, PointMatrix(2, 3));
    EXPECT_TRUE(tool.getSegments().empty());
    EXPECT_TRUE(tool.getPoints().empty());
    EXPECT_TRUE(tool.getPolygons().empty());
    ASSERT_EQ(tool.getGrids().size(), 1u);
    EXPECT_EQ(tool.getGrids().at(25).rows(), 2u);
    EXPECT_EQ(tool.getGrids().at(25).cols(), 3u);
}

TEST(InspectionTool, CloneIsIndependentOfItsSource)
{
    InspectionTool tool;
    auto* owner = reinterpret_cast<InspectionToolComp*>(&tool); // any address: never dereferenced
    tool.setOwner(owner);
    tool.setSegment(1, Point3(0, 0, 0), Point3(1, 1, 1));
    tool.setPoints(2, {Point3(2, 2, 2)});
    tool.setPolygon(3, {Point3(3, 3, 3)});
    PointMatrix grid(1, 1);
    grid.getPoint(0, 0) = Point3(4, 4, 4);
    tool.setGrid(4, grid);
    // The caller owns the clone, hence the unique_ptr. The owner pointer is copied as it is, while
    // the geometry becomes the clone's own.
    std::unique_ptr<InspectionTool> copy(tool.clone());
    EXPECT_EQ(copy->getOwner(), owner);
    EXPECT_EQ(copy->getSegments().at(1)[1].z, 1);
    EXPECT_EQ(copy->getPoints().at(2)[0].x, 2);
    EXPECT_EQ(copy->getPolygons().at(3)[0].y, 3);
    EXPECT_EQ(copy->getGrids().at(4).getPoint(0, 0).z, 4);
    copy->setSegment(1, Point3(9, 9, 9), Point3(9, 9, 9));
    copy->clear();
    EXPECT_EQ(tool.getSegments().at(1)[1].z, 1);
    EXPECT_EQ(tool.getGrids().size(), 1u);
}

TEST(InspectionReport, HoldsPointersWithoutOwningThem)
{
    // Lives on the stack and outlives the report. A report that deleted what it holds, on
    // destruction or on replacement, would break here.
    InspectionResult held;
    {
        InspectionReport report;
        EXPECT_EQ(report.getResult(8), nullptr);
        EXPECT_EQ(report.begin(), report.end()) << "a lookup adds no entry";
        report.setResult(8, &held);
        InspectionResult other;
        report.setResult(8, &other);
        EXPECT_EQ(report.getResult(8), &other);
        report.setResult(8, &held);
    }
    held.setValue(0, 1.0); // still alive after the report is gone
    EXPECT_EQ(held.getValue(0), 1.0);

    InspectionReport stored;
    stored.setResult(19, new InspectionResult());
    stored.setResult(3, new InspectionResult());
    std::vector<int> teeth;
    for (auto it = stored.begin(); it != stored.end(); ++it)
        teeth.push_back(it->first);
    // Iteration goes by tooth number and not by insertion: 19 was set before 3.
    EXPECT_EQ(teeth, (std::vector<int>{3, 19}));
    std::ostringstream out;
    out << stored;
    // rfind with position 0 compares the beginning of the text only.
    EXPECT_EQ(out.str().rfind("tooth 3\nStatus Unmeasurable\n0 -9999 Unmeasurable\n", 0), 0u);
    EXPECT_NE(out.str().find("\ntooth 19\nStatus "), std::string::npos);
    // Deletes the two results allocated above and empties the report. It must not be called on a
    // report that points to stack objects.
    stored.deleteResults();
    EXPECT_EQ(stored.begin(), stored.end());
}

TEST(EpsUiParameters, DefaultsAndTheSelectedSide)
{
    EpsUiParameters parameters;
    EXPECT_TRUE(parameters.isModified());
    const double expected[8][2] = {{0, 75}, {0, 15}, {0, 20}, {0, 30}, {0, 20}, {0, 45}, {0, 30}, {0, 8}};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(parameters.ranges[i].min, expected[i][0]);
        EXPECT_EQ(parameters.ranges[i].max, expected[i][1]);
    }
    EXPECT_EQ(parameters.reserved, -1);
    EXPECT_EQ(parameters.side3D, -1);
    // A fresh object has exactly one side selected, number 0. Lingual, left and right give 1, 2
    // and 3, and none or several give -1.
    EXPECT_EQ(parameters.selectedSide(), 0);
    const struct
    {
        bool facial, lingual, left, right;
        int side;
    } cases[] = {{false, false, false, false, -1}, {true, false, true, false, -1},
                 {false, true, false, false, 1},   {false, false, true, false, 2},
                 {false, false, false, true, 3},   {true, true, true, true, -1}};
    for (const auto& c : cases)
    {
        parameters.facialSelected = c.facial;
        parameters.lingualSelected = c.lingual;
        parameters.leftSelected = c.left;
        parameters.rightSelected = c.right;
        parameters.mesialShown = parameters.distalShown = true; // not switches
        EXPECT_EQ(parameters.selectedSide(), c.side);
    }
}
