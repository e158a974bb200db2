// The taper, screw head, shoulder and cusp angle checks: the abutment's own parameters and the
// tooth's rules placed in the process-wide solver.
#include "data/inspection/InspectionResult.h"
#include "data/inspection/InspectionTool.h"
#include "data/records/AbutmentParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/abutment/core/ScrewExposure.h"
#include "design/constraints/abutment/core/Shoulder.h"
#include "design/optim/CuspAngle.h"

#include "InspectionCheckFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace KTV;
using KTV::test::automationOption;
using KTV::test::CheckTree;

// Gives the rule-based checks a solver of their own: SetUp points the global pointer at m_solver,
// place fills it with rules, and the checks called by a test find their rules through that
// pointer.
class ShapeChecksTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        useCriteria({{"AbutmentTaper", "Default", 1.0, 2.0, 4.0},
                     {"AbutmentShoulderDifference", "Default", 0.0, 0.35, 0.0},
                     {"AbutmentAdjacentShoulderDifference", "Default", 0.0, 0.25, 0.0}});
        // Set before a test body runs, so that a rule placed in m_solver is the one the inspection
        // tool sees.
        globalSolver = &m_solver;
    }
    void TearDown() override
    {
        // The pointer must go before m_solver is destroyed with the fixture, or it would dangle
        // into the next test.
        globalSolver = nullptr;
        InspectionCheckTest::TearDown();
    }
    // A rule bound to the abutment, owned by the process-wide solver from then on.
    template <class Rule> Rule* place(AbutmentComp* abutment, std::unique_ptr<Rule> rule)
    {
        // Read before the move, which leaves rule empty. The pointer lets a test change the rule
        // afterwards and is good only while m_solver holds the rule.
        Rule* raw = rule.get();
        m_solver.addUnchecked(abutment, nullptr, std::move(rule));
        return raw;
    }
    // GoogleTest builds a new fixture object for each test, so rules do not carry over from one
    // test to the next.
    CSolver m_solver{false};
};

TEST_F(ShapeChecksTest, TaperTakesTheDraftAgainstTheAllowedAngleWithItsOutline)
{
    const struct
    {
        const char* automation; // "Allowed taper angle", none when null
        // Without the option the expected 3 and 6 match 4 - 1 and 4 + 2 of the AbutmentTaper
        // criterion in SetUp; the option "6" replaces them with 6 - 0.1 and 6 + 0.1. The draft of
        // 5.0 lies inside the first range and below the second, yet is reported unchanged in both
        // rows.
        double minimum, maximum;
    } cases[] = {{nullptr, 3.0, 6.0}, {"6", 5.9, 6.1}};
    for (const auto& c : cases)
    {
        CheckTree tree(19);
        if (c.automation)
            tree.abutment->useAutomation({automationOption("Allowed taper angle", c.automation)});
        AbutmentParameters parameters;
        parameters.setPoiDraft(5.0);
        parameters.setCuspHeightFacial(6.5);
        tree.abutment->setAbutmentParameters(parameters);
        // The parameters go to the abutment and, where getAbutmentParameters returns an object,
        // into that one too; the pointer may be null.
        if (AbutmentParameters* unit = tree.abutment->getAbutmentParameters())
            unit->assign(parameters);
        tree.tool->inspectTaper(tree.abutment);
        InspectionResult& result = tree.tool->getResult();
        EXPECT_EQ(result.getValue(22), 5.0);
        double ideal, min, max;
        result.getLimits(22, ideal, min, max);
        EXPECT_NEAR(min, c.minimum, 1e-12) << (c.automation ? c.automation : "criterion");
        EXPECT_NEAR(max, c.maximum, 1e-12);
        const std::vector<Point3>& polygon = tree.tool->getTool()->getPolygons().at(22);
        // Stops the test here if the size is off, since the loop below indexes eight points. They
        // form two upright outlines of four points each, the first in the local x-y plane, the
        // second in the y-z plane, both rising towards -y.
        ASSERT_EQ(polygon.size(), 8u);
        // Widths 7 (mesial-distal) and 8 (facial-lingual) of the fixture's margin, height 6.5.
        const Point3 local[8] = {{-3.5, 0, 0}, {-3.5, -6.5, 0}, {3.5, -6.5, 0}, {3.5, 0, 0},
                                 {0, 0, -4},   {0, -6.5, -4},   {0, -6.5, 4},   {0, 0, 4}};
        // Point i must match corner i, so the order of the outline is tested as well as its shape;
        // the corners are taken to world coordinates first.
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(polygon[std::size_t(i)].distance(tree.abutment->localToWorldPoint(local[i], true)),
                        0.0, 1e-12);
    }
}

TEST_F(ShapeChecksTest, ScrewHeadExposureComesFromTheToothsRule)
{
    CheckTree tree(19), other(20);
    tree.tool->inspectScrewHeadExposure(tree.abutment);
    EXPECT_EQ(tree.tool->getResult().getValue(27), -9999.0) << "without a rule the item is untouched";

    // The other tooth's rule is placed first on purpose: a lookup that took the first
    // ScrewExposure would report 0.8 instead of 0.3.
    auto* foreign = place(other.abutment, std::make_unique<ScrewExposure>());
    foreign->maxExposure = 0.8;
    auto* own = place(tree.abutment, std::make_unique<ScrewExposure>());
    own->maxExposure = 0.3;
    tree.tool->inspectScrewHeadExposure(tree.abutment);
    InspectionResult& result = tree.tool->getResult();
    EXPECT_EQ(result.getValue(27), 0.3) << "the rule of this tooth, not the first in the list";
    double ideal, min, max;
    result.getLimits(27, ideal, min, max);
    // -9999.0 stands for a value that is not set: this item has neither an ideal nor a minimum,
    // only a maximum just above zero, so 0.3 fails and 0.0 passes.
    EXPECT_EQ(ideal, -9999.0);
    EXPECT_EQ(min, -9999.0);
    EXPECT_EQ(max, 1e-6);
    EXPECT_EQ(result.getItem(27).computeStatus(), InspectionStatus::Failed);
    // Changes the placed rule through the raw pointer; the next check writes into the same result
    // object, which the reference already shows.
    own->maxExposure = 0.0;
    tree.tool->inspectScrewHeadExposure(tree.abutment);
    EXPECT_EQ(result.getItem(27).computeStatus(), InspectionStatus::Passed);
}

// Runs three rows: no rule, a rule alone, and a rule with both width options. The difference items
// 34 and 35 are expected in each row, while the width items 36 and 37 depend on the rule and the
// options.
TEST_F(ShapeChecksTest, ShoulderDifferencesAndWidthsWithTheirWidenedRanges)
{
    const struct
    {
        bool withRule;
        std::vector<AutomationCPP> automation;
        bool facialEnabled, othersEnabled;
        // The range expected for item 36. With the options 0.3 and 0.6 it is widened by 0.1 on
        // both sides, to 0.2 and 0.7.
        double othersMin, othersMax;
    } cases[] = {
        {false, {}, false, false, 0.0, 0.0},
        {true, {}, false, false, 0.4, 1.0},
        {true,
         {automationOption("Min shoulder width", "0.3"), automationOption("Max shoulder width", "0.6")},
         true,
         true,
         0.2,
         0.7},
    };
    for (const auto& c : cases)
    {
        CheckTree tree(19);
        tree.abutment->useAutomation(c.automation);
        AbutmentParameters parameters;
        parameters.setShoulderFacial(0.8);
        parameters.setShoulderLeft(0.5);
        parameters.setShoulderLingual(0.6);
        parameters.setShoulderRight(0.9);
        tree.abutment->setAbutmentParameters(parameters);
        if (c.withRule)
            place(tree.abutment, std::make_unique<Shoulder>());
        tree.tool->inspectShoulders(tree.abutment);
        m_solver.clear(); // its rule is bound to this row's abutment
        InspectionResult& result = tree.tool->getResult();
        const std::string row = c.withRule ? (c.automation.empty() ? "rule" : "rule and options") : "no rule";
        EXPECT_NEAR(result.getValue(34), 0.4, 1e-12) << "|0.5 - 0.9|";
        EXPECT_NEAR(result.getValue(35), 0.3, 1e-12) << "|0.6 - 0.9|";
        double ideal, min, max;
        result.getLimits(34, ideal, min, max);
        EXPECT_EQ(max, 0.35);
        result.getLimits(35, ideal, min, max);
        EXPECT_EQ(max, 0.25);
        // A rule alone is not enough to enable the widths: in the second row both items are
        // disabled, although their values and the limits of item 36 are still written and tested
        // below.
        EXPECT_EQ(result.isEnabled(37), c.facialEnabled) << row;
        EXPECT_EQ(result.isEnabled(36), c.othersEnabled) << row;
        EXPECT_EQ(result.getItem(37).adjusted, c.facialEnabled) << row;
        EXPECT_EQ(result.getItem(36).adjusted, c.othersEnabled) << row;
        // Without a rule the width check writes no value, so there is nothing more to compare in
        // this row.
        if (!c.withRule)
        {
            EXPECT_EQ(result.getValue(36), -9999.0);
            continue;
        }
        EXPECT_EQ(result.getValue(37), 0.8) << row;
        // The limits are read back because the choice below needs them exactly. In the second row
        // 0.9 - 1.0 and 0.4 - 0.5 both come to about -0.1, so rounding could tip a comparison made
        // with the table's numbers. In the third row 0.9 - 0.7 = 0.2 beats 0.2 - 0.5 = -0.3,
        // giving 0.9.
        result.getLimits(36, ideal, min, max);
        EXPECT_NEAR(min, c.othersMin, 1e-12) << row;
        EXPECT_NEAR(max, c.othersMax, 1e-12) << row;
        // Largest 0.9 and smallest 0.5 of left, lingual and right: the one farther outside.
        EXPECT_EQ(result.getValue(36), 0.9 - max > min - 0.5 ? 0.9 : 0.5) << row;
    }
}

TEST_F(ShapeChecksTest, CuspAngleLimitsAroundTheTarget)
{
    const struct
    {
        double target;
        bool uniform;
        // The range is symmetric about the ideal, not about the target: target 10 has ideal 9 with
        // 6 on either side, or 3 when uniform, and target -14 has ideal -11 with 4 on either side.
        double ideal, minimum, maximum;
    } cases[] = {
        {10, false, 9, 3, 15}, {10, true, 9, 6, 12}, {-14, false, -11, -15, -7}, {0, true, 0, -4, 4}};
    for (const auto& c : cases)
    {
        double ideal, minimum, maximum;
        detail::cuspAngleLimits(c.target, c.uniform, ideal, minimum, maximum);
        EXPECT_EQ(ideal, c.ideal) << c.target << " uniform " << c.uniform;
        EXPECT_EQ(minimum, c.minimum) << c.target;
        EXPECT_EQ(maximum, c.maximum) << c.target;
    }
}

TEST_F(ShapeChecksTest, CuspAngleNeedsTheToothsRuleAndItsTarget)
{
    CheckTree tree(19), other(20);
    place(other.abutment, std::make_unique<CuspAngle>(0, nullptr));
    tree.tool->inspectCuspAngle(tree.abutment);
    EXPECT_FALSE(tree.tool->getResult().isEnabled(33)) << "another tooth's rule does not count";

    // A second tree with a result of its own, as item 33 of the first is already disabled and
    // would hide whether this rule enables it.
    CheckTree withRule(19);
    CuspAngle* rule = place(withRule.abutment, std::make_unique<CuspAngle>(0, nullptr));
    withRule.tool->inspectCuspAngle(withRule.abutment);
    InspectionResult& result = withRule.tool->getResult();
    EXPECT_TRUE(result.isEnabled(33));
    // The target may be unset for a rule built this way, so both outcomes are accepted: the item
    // stays enabled either way, but a value is written only when there is a target.
    if (rule->getSuggestedAngle() == -9999.0)
    {
        EXPECT_EQ(result.getValue(33), -9999.0) << "no target, nothing written";
        return;
    }
    double ideal, min, max, expectedIdeal, expectedMin, expectedMax;
    result.getLimits(33, ideal, min, max);
    // The expected limits come from the same function, so this tests that the check hands it the
    // rule's angle with uniform off; the numbers themselves are covered by the test above.
    detail::cuspAngleLimits(rule->getSuggestedAngle(), false, expectedIdeal, expectedMin, expectedMax);
    EXPECT_EQ(min, expectedMin);
    // The value is the abutment's own cusp angle; the rule's suggested angle only shapes the
    // limits.
    EXPECT_EQ(result.getValue(33), withRule.abutment->getParams().getCuspAngle());
}

} // namespace
