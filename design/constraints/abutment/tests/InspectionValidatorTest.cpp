/*
 * Exercises the rule that runs a tooth's inspection during solving and stores the result in the
 * inspection report. The inspection tool hangs under the abutment and the report component under
 * the root, and the rule, initialised with the abutment alone, has to reach both. The tests then
 * fetch the result for tooth 8 from the report and check its flags and the log. A missing report
 * ends the solve quietly, whereas a missing tool raises an error.
 */
#include "design/constraints/abutment/InspectionValidator.h"
#include "components/outputs/InspectionReportComp.h"
#include "data/inspection/InspectionReport.h"
#include "data/inspection/InspectionResult.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"
#include "design/inspection/InspectionToolComp.h"
#include "design/inspection/tests/InspectionCheckFixture.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using KTV::test::MarginTissueTree;

struct InspectedTree
{
    // Either part can be left out, and its pointer then stays null. The report belongs to the
    // whole case, so it goes under the root with tooth number 0.
    explicit InspectedTree(bool withReport = true, bool withTool = true)
    {
        if (withTool)
        {
            tool = new KTV::InspectionToolComp("InspectionTool", tree.id, 8);
            tree.abutment->addChild(tool);
        }
        if (withReport)
        {
            report = new KTV::InspectionReportComp("Inspection Report", tree.id, 0);
            tree.root.addChild(report);
        }
    }
    MarginTissueTree tree;
    KTV::InspectionToolComp* tool = nullptr;
    KTV::InspectionReportComp* report = nullptr;
};

// Works out the expected flag from each item's own state, independently of the rule. An item that
// is disabled or hidden may not be flagged, and with showViolations off no item may be. The check
// for an empty list keeps the loop from passing without looking at anything.
void expectFlagsRecomputed(KTV::InspectionResult& result)
{
    ASSERT_FALSE(result.items.empty());
    for (auto& entry : result.items)
    {
        KTV::InspectionItem& item = entry.second;
        const bool failed =
            item.enabled && !item.hidden && item.computeStatus() == KTV::InspectionStatus::Failed;
        EXPECT_EQ(item.violated, failed && result.showViolations) << "item " << entry.first;
    }
}

// The criteria catalogue the inspection reads, in a design pool of the test's own.
class InspectionValidatorTest : public KTV::test::InspectionCheckTest
{
};

TEST_F(InspectionValidatorTest, StoresTheFreshResultAndRecomputesItsFlagsEverySolve)
{
    useCriteria(KTV::test::allCheckCriteria());
    InspectedTree inspected;
    EXPECT_EQ(inspected.tree.abutment->getInspectionTool(), inspected.tool);
    KTV::InspectionValidator rule;
    EXPECT_FALSE(rule.allowDuplicate());
    rule.init(inspected.tree.abutment, nullptr);
    // Both passes use one rule and one tree, but each has its own log capture, so one INFO line is
    // expected per solve. The result pointer is fetched again because a solve may store a new
    // result.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        KTV::test::LogCapture log("morvane.zpr.constraints.inspectionvalidator");
        rule.solve();
        KTV::InspectionResult* result = inspected.report->getReport()->getResult(8);
        ASSERT_NE(result, nullptr);
        const std::vector<std::string> info = log.messagesAt("INFO");
        ASSERT_EQ(info.size(), 1u);
        // Either outcome of the inspection is accepted, as long as the logged line agrees with the
        // message stored in the result.
        EXPECT_EQ(info[0], result->message.empty() ? "VI performed on the fly" : "Failed to perform VI");
        expectFlagsRecomputed(*result);
    }
}

TEST_F(InspectionValidatorTest, WithoutReportDoesNothingAndWithoutToolThrows)
{
    useCriteria(KTV::test::allCheckCriteria());
    {
        SCOPED_TRACE("no report component");
        InspectedTree inspected(false);
        KTV::test::LogCapture log("morvane.zpr.constraints.inspectionvalidator");
        KTV::InspectionValidator rule;
        rule.init(inspected.tree.abutment, nullptr);
        rule.solve();
        EXPECT_TRUE(log.messagesAt("INFO").empty());
    }
    {
        SCOPED_TRACE("no inspection tool: the error reaches the caller");
        InspectedTree inspected(true, false);
        EXPECT_EQ(inspected.tree.abutment->getInspectionTool(), nullptr);
        KTV::InspectionValidator rule;
        rule.init(inspected.tree.abutment, nullptr);
        // The exception is caught by hand because its text matters, not just its type. ADD_FAILURE
        // covers the case where solve() returns normally.
        try
        {
            rule.solve();
            ADD_FAILURE() << "no exception";
        }
        catch (const std::exception& e)
        {
            EXPECT_NE(std::string(e.what()).find("Internal error: InspectionToolComp does not exist"),
                      std::string::npos)
                << e.what();
        }
    }
}

} // namespace
