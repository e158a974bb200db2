/*
 * Exercises the margin profile solver at two levels. The static solveProfile is run on bare
 * parameter records, where it pushes papillae away from the facial segment or narrows the lingual
 * one until the landmark spacing check passes, or reports failure. The rule object is then run on
 * a margin inside a case tree, checking when it acts, what it logs and whether the margin keeps
 * its parameters. Positions run from the facial centre at 0 to the lingual centre at 1, and widths
 * are full widths, so each segment reaches half its width to either side.
 */
#include "design/constraints/crown/margin/MarginProfile.h"
#include "data/records/MarginParameters.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/models/Margin.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::MarginParameters;

// Heights facial, lingual, left, right; the layout of the record's defaults otherwise (lingual
// width 0.3, facial width 0.5 at 0, papillae 0.25 wide at 0.5).
MarginParameters profileRecord(double hF, double hLg, double hL, double hR)
{
    MarginParameters p;
    p.setHeightFacial(hF);
    p.setHeightLingual(hLg);
    p.setHeightLeft(hL);
    p.setHeightRight(hR);
    return p;
}

// One solver case. The three expected values are compared only when solved is true, so an
// unsolvable row fills them with zeros.
struct ProfileRow
{
    const char* name;
    MarginParameters record;
    bool solved;
    double leftLoc;
    double rightLoc;
    double lingualWidth;
};

std::vector<ProfileRow> profileRows()
{
    std::vector<ProfileRow> rows;
    // Facial ends at 0.25, the papilla spans 0.375 to 0.625 and lingual starts at 0.85, so nothing
    // has to move.
    rows.push_back({"equal heights, apart", profileRecord(2, 2, 2, 2), true, 0.5, 0.5, 0.3});
    {
        // The facial-left gap is 0.1 x sqrt(2), under the maximum of 0.2.
        MarginParameters p = profileRecord(2.0, 0.0, 0.0, 2.0);
        // At 0.3 the papilla starts at 0.175, inside the facial segment that ends at 0.25. The
        // solved centre is facial half width 0.25 + gap 0.141 + papilla half width 0.125, about
        // 0.516.
        p.getLeftPapilla().setLoc(0.3);
        rows.push_back(
            {"left papilla moves by the 0.141 gap", p, true, 0.125 + 0.25 + 0.1 * std::sqrt(2.0), 0.5, 0.3});
    }
    {
        MarginParameters p = profileRecord(2, 2, 2, 2);
        // Facial now ends at 0.9, so even without a gap the papilla centre would need 0.9 + 0.125
        // = 1.025.
        p.setWidthFacial(1.8);
        rows.push_back({"left papilla past 0.95", p, false, 0.0, 0.0, 0.0});
    }
    {
        // The right papilla ends at 0.96: the lingual width converges to 0.08.
        MarginParameters p = profileRecord(2, 2, 2, 2);
        // 0.835 + 0.125 = 0.96 leaves 0.04 up to the lingual centre, hence a full width of 2 x
        // 0.04 = 0.08.
        p.getRightPapilla().setLoc(0.835);
        rows.push_back({"lingual width narrowed", p, true, 0.5, 0.835, 0.08});
    }
    return rows;
}

TEST(MarginProfile, SolveProfileMovesPapillaeAndNarrowsTheLingualSegment)
{
    for (const ProfileRow& row : profileRows())
    {
        SCOPED_TRACE(row.name);
        MarginParameters p = row.record;
        // Flags are cleared on the record and both papillae first, so that the final isModified
        // check reflects the solve and not the setters used to build the row.
        p.setModified(false);
        p.getLeftPapilla().setModified(false);
        p.getRightPapilla().setModified(false);
        // Must be taken before the solve, which changes p in place.
        const bool passedBefore = KTV::checkMarginLandmarkSpacing(p, 0.1, 0.2);
        ASSERT_EQ(KTV::MarginProfile::solveProfile(p), row.solved);
        if (!row.solved)
            continue;
        EXPECT_NEAR(p.getLeftPapilla().getLoc(), row.leftLoc, 1e-6);
        EXPECT_NEAR(p.getRightPapilla().getLoc(), row.rightLoc, 1e-6);
        // Looser tolerance than for the papillae, because this width is approached by iteration.
        EXPECT_NEAR(p.getWidthLingual(), row.lingualWidth, 1e-5);
        EXPECT_TRUE(KTV::checkMarginLandmarkSpacing(p, 0.1, 0.2));
        // A record that already met the spacing must come back unmodified.
        EXPECT_EQ(p.isModified(), !passedBefore);
    }
}

// A stored minimum width above the width the loop converges to used to keep the loop running
// for ever; the solve now fails after its pass limit and the margin keeps its parameters.
TEST(MarginProfile, MinimumWidthAboveTheConvergedWidthFailsTheSolve)
{
    // Set before the tree is built; the ASSERT below confirms that the margin's record carries it.
    // 0.1 lies above the 0.08 this layout converges to.
    KTV::test::addSetting("Model", "MinMarginWidth", "0.1");
    KTV::test::MarginTissueTree tree(8, {2, 2, 2, 2});
    MarginParameters p = tree.margin->getParams();
    p.getRightPapilla().setLoc(0.835);
    tree.margin->setMarginParameters(p);
    ASSERT_EQ(tree.margin->getParams().getMinMarginWidth(), 0.1);
    // Solving a copy leaves the tree's margin untouched for the rule run below.
    MarginParameters copy = tree.margin->getParams();
    EXPECT_FALSE(KTV::MarginProfile::solveProfile(copy));

    KTV::test::LogCapture log("morvane.zpr.constraints.marginprofile");
    KTV::MarginProfile rule;
    rule.init(tree.margin, nullptr);
    rule.solve();
    EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"MARGIN PROFILE CANNOT BE SOLVED!"});
    EXPECT_EQ(tree.margin->getParams().getWidthLingual(), 0.3);
    EXPECT_EQ(tree.margin->getParams().getRightPapilla().getLoc(), 0.835);
    // Settings outlive the test, so the minimum is put back to 0.01 for those that follow.
    KTV::test::addSetting("Model", "MinMarginWidth", "0.01");
}

TEST(MarginProfile, SolveAdjustsTheMarginOnlyWhenModifiedAndSolvable)
{
    struct Row
    {
        const char* name;
        MarginParameters record;
        bool modified;
        double leftLoc;
        // The exact INFO messages expected, in order; an empty list requires silence.
        std::vector<std::string> info;
    };
    MarginParameters crowded = profileRecord(2.0, 0.0, 0.0, 2.0);
    crowded.getLeftPapilla().setLoc(0.3);
    MarginParameters blocked = profileRecord(2, 2, 2, 2);
    blocked.setWidthFacial(1.8);
    const std::vector<Row> rows = {
        {"apart: nothing to do", profileRecord(2, 2, 2, 2), true, 0.5, {}},
        {"crowded but not modified", crowded, false, 0.3, {}},
        {"crowded",
         crowded,
         true,
         0.125 + 0.25 + 0.1 * std::sqrt(2.0),
         {"MARGIN PROFILE WAS SOLVED AND PAPILLA PARAMETERS WERE ADJUSTED!"}},
        {"unsolvable", blocked, true, 0.5, {"MARGIN PROFILE CANNOT BE SOLVED!"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        KTV::test::MarginTissueTree tree;
        tree.margin->setMarginParameters(row.record);
        // Comes after the record is set, since the record brings its own flags; the row then
        // decides alone whether the margin counts as modified.
        tree.clearModified();
        if (row.modified)
            tree.margin->getParams().setModified(true);
        KTV::test::LogCapture log("morvane.zpr.constraints.marginprofile");
        KTV::MarginProfile rule;
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(tree.margin, nullptr);
        rule.solve();
        EXPECT_EQ(log.messagesAt("INFO"), row.info);
        EXPECT_NEAR(tree.margin->getParams().getLeftPapilla().getLoc(), row.leftLoc, 1e-9);
        // The margin model holds its own parameters, so an adjustment has to reach both them and
        // the component's record.
        EXPECT_NEAR(tree.margin->getMarginModel()->parameters.getLeftPapilla().getLoc(), row.leftLoc, 1e-9);
    }
}

} // namespace
