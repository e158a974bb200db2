/*
 * Tests the margin height rule in its two uses. Built with weights and tolerance vectors and given
 * the margin, it fills a list of penalties from the depth of each margin point under the tissue;
 * built with no arguments and given the abutment, it compares the margin with the start curve and
 * reports through the abutment's shift state and the log. Flat tissue and fixed margin heights
 * make each depth a plain subtraction. The penalty tests go through DepthRun, where tissue and
 * target depths have to be set on the tree before solve is called.
 */
#include "design/constraints/abutment/margin/MarginHeightValidator.h"
#include "components/outputs/InspectionReportComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"
#include "design/models/BaseSurface.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using KTV::test::MarginTissueTree;

// Margin points at the contour's side knots (the fixture's 100 points): facial, right, lingual, left.
const std::size_t kFacialPoint = 0;
// A quarter of the 100 points lies between neighbouring sides, so the knots fall on multiples of
// 25.
const std::size_t kRightPoint = 25;
const std::size_t kLingualPoint = 50;
const std::size_t kLeftPoint = 75;

// Holds a tree with the same margin height on all four sides, plus the weights. The weights are a
// member so that the pointer given to the rule stays valid for the whole solve.
struct DepthRun
{
    explicit DepthRun(int tooth = 8, double marginHeight = 1.0)
        : tree(tooth, {marginHeight, marginHeight, marginHeight, marginHeight})
    {
    }
    std::vector<double> solve(const std::vector<double>& lower, const std::vector<double>& upper,
                              const std::vector<double>& implant, bool dovren = false)
    {
        // A new rule is built for each call, so nothing is carried over from an earlier solve. The
        // 7.0 stored before solve shows whether the rule wrote its penalties or left the old ones.
        KTV::MarginHeightValidator rule(1, &weights, lower, upper, implant, dovren);
        rule.init(tree.margin, nullptr);
        rule.penalties = {7.0};
        rule.solve();
        return rule.penalties;
    }
    MarginTissueTree tree;
    KTV::OptWeightConfig weights{"MarginHeightValidatorTest", 1.0};
};

// Allowed deviation from the target depth: 0.3 towards shallow and 0.5 towards deep. Inside the
// band a deviation weighs 2.0 when shallow and 1.0 when deep; the part beyond it weighs twice as
// much, 4.0 and 2.0.
const std::vector<double> kLower = {0.3, 0.3, 0.3, 0.3};
const std::vector<double> kUpper = {0.5, 0.5, 0.5, 0.5};
const std::vector<double> kNoImplant = {0.0, 0.0, 0.0, 0.0};

// Margin height 1.0 under flat tissue: the depth of every point is tissue height - 1.0. At the
// side knots the shape weight is 2.0; the penalty is reduced by the 0.01 dead zone.
TEST(MarginHeightValidator, DepthPenaltiesFollowTheBandAroundTheTarget)
{
    struct Row
    {
        const char* name;
        double target;
        double depth;
        // For a depth of 1.6 against a target of 1.0, the first 0.5 counts once and the last 0.1
        // twice, giving 0.7; times the shape weight of 2.0 less 0.01 that is 1.39. In the clamped
        // row the limit would be 0.2 - 0.3 = -0.1, so it becomes 0: 0.2 x 2 + 0.1 x 4 = 0.8, and
        // the penalty is 1.59.
        double penalty;
    };
    const std::vector<Row> rows = {
        {"deeper, inside the band", 1.0, 1.5, 0.5 * 1.0 * 2.0 - 0.01},
        {"beyond the deep limit", 1.0, 1.6, (0.5 * 1.0 + 0.1 * 2.0) * 2.0 - 0.01},
        {"shallower, inside the band", 1.0, 0.7, 0.3 * 2.0 * 2.0 - 0.01},
        {"beyond the shallow limit", 1.0, 0.6, (0.3 * 2.0 + 0.1 * 4.0) * 2.0 - 0.01},
        {"within the dead zone", 1.0, 1.004, 0.0},
        {"on target", 1.0, 1.0, 0.0},
        {"shallow limit clamped to 0", 0.2, -0.1, (0.2 * 2.0 + 0.1 * 4.0) * 2.0 - 0.01},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        DepthRun run;
        run.tree.addTissue(1.0 + row.depth);
        run.tree.setOption(0, row.target, row.target, row.target, row.target);
        const std::vector<double> p = run.solve(kLower, kUpper, kNoImplant);
        ASSERT_EQ(p.size(), 100u) << "one penalty per margin point, no implant entries";
        for (std::size_t i : {kFacialPoint, kRightPoint, kLingualPoint, kLeftPoint})
            EXPECT_NEAR(p[i], row.penalty, 1e-6) << "point " << i;
        // Taking off the dead zone must not turn a small deviation negative: 0.004 x 2.0 - 0.01
        // would be -0.002.
        for (double value : p)
            EXPECT_GE(value, 0.0);
    }
}

TEST(MarginHeightValidator, SidesMapMesialAndDistalByToothAndReportFlags)
{
    struct Row
    {
        const char* name;
        int tooth;
        bool facialFlag;
        double facial, left, right;
    };
    // Depth 1.5 everywhere; mesial target 1.0 (inside), distal target 0.5 (deep beyond 1.0).
    const double inside = 0.5 * 2.0 - 0.01;
    // The distal deviation is 1.5 - 0.5 = 1.0, half inside the band and half beyond it, which
    // gives 2.99.
    const double beyond = (0.5 * 1.0 + 0.5 * 2.0) * 2.0 - 0.01;
    const std::vector<Row> rows = {
        {"tooth 8: left is mesial", 8, false, inside, inside, beyond},
        {"tooth 9: left is distal", 9, false, inside, beyond, inside},
        {"high implant placement facial weighs 0.1", 8, true, 0.5 * 0.2 - 0.01, inside, beyond},
    };
    for (const Row& row : rows)
    {
        // Which of left and right is mesial depends on the tooth number, so teeth 8 and 9 swap
        // their expected values with the same targets.
        SCOPED_TRACE(row.name);
        DepthRun run(row.tooth);
        run.tree.addTissue(2.5);
        run.tree.setOption(0, 1.0, 1.0, 1.0, 0.5);
        // The report is in the tree for every row, and only the last row sets its flag. That flag
        // cuts the facial weight from 2.0 to 0.2 and leaves the other sides alone.
        auto* report = new KTV::InspectionReportComp("Inspection Report", run.tree.id, 0);
        run.tree.root.addChild(report);
        if (row.facialFlag)
            report->getPreInspector().entries[row.tooth].highImplantPlacementFacial = true;
        const std::vector<double> p = run.solve(kLower, kUpper, kNoImplant);
        ASSERT_EQ(p.size(), 100u);
        EXPECT_NEAR(p[kFacialPoint], row.facial, 1e-6);
        EXPECT_NEAR(p[kLeftPoint], row.left, 1e-6);
        EXPECT_NEAR(p[kRightPoint], row.right, 1e-6);
    }
}

TEST(MarginHeightValidator, ImplantHeightPenaltiesAndDefaultVectors)
{
    {
        SCOPED_TRACE("implant weights 1: one more penalty per point, the height above the implant");
        DepthRun run;
        run.tree.addTissue(2.5);
        run.tree.setOption(0, 1.0, 1.0, 1.0, 1.0);
        // With implant weights the list is interleaved: entry 2i is the depth penalty of point i
        // and entry 2i + 1 its height above the implant.
        const std::vector<double> p = run.solve(kLower, kUpper, {1.0, 1.0, 1.0, 1.0});
        ASSERT_EQ(p.size(), 200u);
        std::vector<KTV::Point3> points;
        run.tree.margin->getMarginModel()->getMarginPoints(points, KTV::XForm());
        for (std::size_t i : {kFacialPoint, kRightPoint, kLingualPoint, kLeftPoint})
        {
            EXPECT_NEAR(p[2 * i], 0.99, 1e-6);
            const double above = run.tree.margin->computeHeightFromImplant(points[i]);
            EXPECT_GT(above, 0.0);
            EXPECT_NEAR(p[2 * i + 1], above, 1e-9);
        }
    }
    {
        SCOPED_TRACE("vectors not of length 4: tolerances 0.3 and 0.5, no implant penalty");
        DepthRun run;
        run.tree.addTissue(1.0 + 0.6);
        run.tree.setOption(0, 1.0, 1.0, 1.0, 1.0);
        // None of the three vectors has four values, so the defaults apply. The depth of 0.6 is
        // 0.4 too shallow: with the default 0.3 the penalty is 1.99, whereas a tolerance of 1.0
        // taken from the vector would give 1.59.
        const std::vector<double> p = run.solve({1.0, 1.0, 1.0}, {2.0}, {1.0, 1.0});
        ASSERT_EQ(p.size(), 100u);
        EXPECT_NEAR(p[kFacialPoint], (0.3 * 2.0 + 0.1 * 4.0) * 2.0 - 0.01, 1e-6);
    }
    {
        SCOPED_TRACE("no soft tissue: the previous penalties stay");
        DepthRun run;
        run.tree.setOption(0, 1.0, 1.0, 1.0, 1.0);
        EXPECT_EQ(run.solve(kLower, kUpper, kNoImplant), std::vector<double>{7.0});
    }
}

// A Dovren case targets the Dovren depths (2.0) and adds a lead-in and root term per point; a
// unit without a root outline gets the lead-in term only.
TEST(MarginHeightValidator, DovrenCaseAddsLeadInPenaltyPerPoint)
{
    // Tissue at 2.1 over a margin at 0.1 gives a depth of 2.0. The option's targets of 1.0 are set
    // as well, so a facial penalty of 0 proves that they are not used here.
    DepthRun run(8, 0.1);
    run.tree.addTissue(0.1 + 2.0);
    run.tree.setOption(0, 1.0, 1.0, 1.0, 1.0);
    const std::vector<double> p = run.solve(kLower, kUpper, kNoImplant, true);
    ASSERT_EQ(p.size(), 200u);
    EXPECT_NEAR(p[kFacialPoint], 0.0, 1e-6) << "on the Dovren target depth";
    // These terms follow as a block after the 100 depth penalties, unlike the interleaved implant
    // heights. Each is the missing 0.1 times 100, which is 10.
    for (std::size_t i = 100; i < 200; ++i)
        EXPECT_NEAR(p[i], (0.2 - 0.1) * 100.0, 1e-6) << "lead-in height 0 + 0.2 above the margin";
}

TEST(MarginHeightValidator, EpsStartCheckReportsTheFirstPointTooCloseToTheInterface)
{
    struct Row
    {
        const char* name;
        bool curved;
        bool modified;
        double lingual;
        // A start of 0.6 needs a margin of at least 0.8, and 0.9 needs 1.2. So 0.9 fails against a
        // height of 1.0 but passes against the lingual 2.0, and 0.6 fails against a lingual 0.5.
        std::vector<double> start;
        bool violated;
    };
    // Margin heights 1.0 but the lingual one; the ratio 0.75 makes the limit start / 0.75. Value i
    // of n is compared with margin point round(100 i / (n - 1)) of the closed contour: the third
    // of five with the lingual point 50.
    const std::vector<Row> rows = {
        {"well below", true, true, 1.0, {0.6, 0.6, 0.6, 0.6, 0.6}, false},
        {"third and fourth above", true, true, 1.0, {0.6, 0.6, 0.9, 0.95, 0.6}, true},
        {"third above a low lingual margin", true, true, 0.5, {0.6, 0.6, 0.6, 0.6, 0.6}, true},
        {"third below a high lingual margin", true, true, 2.0, {0.6, 0.6, 0.9, 0.6, 0.6}, false},
        {"first above at the facial point", true, true, 2.0, {0.9, 0.6, 0.6, 0.6, 0.6}, true},
        {"straight interface", false, true, 1.0, {0.9, 0.9, 0.9, 0.9, 0.9}, false},
        {"margin not modified", true, false, 1.0, {0.9, 0.9, 0.9, 0.9, 0.9}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MarginTissueTree tree(8, {1.0, row.lingual, 1.0, 1.0});
        tree.abutment->useCurvedInterface(row.curved);
        // The check runs only on a modified margin with a curved interface; the last two rows each
        // drop one of these conditions while every start value is too high.
        if (row.modified)
            tree.margin->getParams().setModified(true);
        KTV::BaseSurface* base = tree.abutment->getBaseSurface();
        ASSERT_NE(base, nullptr);
        // The curve is replaced by the row's values, with the start height as the third
        // coordinate.
        base->emergenceStartCurve.clear();
        for (double s : row.start)
            base->emergenceStartCurve.emplace_back(1.0, 0.0, s);
        KTV::test::LogCapture log("morvane.zpr.constraints.marginheightvalidator");
        KTV::MarginHeightValidator rule;
        EXPECT_TRUE(rule.allowDuplicate());
        rule.init(tree.abutment, nullptr);
        rule.solve();
        const std::vector<std::string> warn = log.messagesAt("WARN");
        EXPECT_EQ(tree.abutment->shiftValid(), !row.violated);
        if (!row.violated)
        {
            EXPECT_TRUE(warn.empty());
            continue;
        }
        // One violation logs two lines, the finding and the action. The row with two points above
        // the limit also expects two lines, so the check has to stop at the first.
        ASSERT_EQ(warn.size(), 2u) << "only the first violating point";
        EXPECT_NE(warn[0].find("VIOLATION (Tooth 8): margin too close to interface or EPS start level"),
                  std::string::npos);
        EXPECT_NE(warn[1].find("ACTION (Tooth 8): adjust margin height or EPS start height"),
                  std::string::npos);
    }
}

} // namespace
