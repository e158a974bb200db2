// The core height, wall height and core completion checks on a real abutment whose cusp heights
// and margin heights give known core heights.
#include "components/teeth/SoftTissueComp.h"
#include "data/inspection/InspectionResult.h"
#include "data/inspection/InspectionTool.h"
#include "data/records/AbutmentParameters.h"
#include "design/features/FeatureBox.h"
#include "services/Conversions.h"

#include "InspectionCheckFixture.h"
#include "data/tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace KTV;
using KTV::test::automationOption;
using KTV::test::CheckTree;
using KTV::test::flatGrid;

// Checks the core height (item 23), wall height (item 24) and core completion (items 25 and 26) on
// a CheckTree's abutment. The height tests first set the abutment parameters through
// setCoreHeights so that the expected heights are plain numbers, then run one inspection and read
// the value and limits from the result. expectLine compares the drawn segment with one rebuilt
// from the margin point and the abutment's axis. Automation options are applied before the
// inspection, since they change the limits it writes.
class CoreChecksTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        // For these two criteria the first number serves as the minimum itself and is not taken
        // off the ideal: the core height minimum is 0.5, not 5.0 - 0.5.
        useCriteria({{"AbutmentHeight", "Default", 0.5, 0.75, 5.0},
                     {"AbutmentCoreCompletion", "Default", 0.95, 0.0, 1.0}});
    }
};

// Core heights above the margin: cusp height less margin height less the 0.2 offset (the fixture's
// margin heights are 1.0 facial and 1.2 lingual); the cusp angle 0 keeps the side heights plain.
void setCoreHeights(CheckTree& tree, double facial, double lingual, double top)
{
    AbutmentParameters parameters;
    parameters.setCuspAngle(0.0);
    parameters.setCuspHeightFacial(facial + 1.0 + 0.2);
    parameters.setCuspHeightLingual(lingual + 1.2 + 0.2);
    // The top height goes in as given, unlike the two cusp heights. A caller that wants a certain
    // left or right height has to allow for the margin height and the 0.2 itself, as the wall
    // height test does with 4.2.
    parameters.setFossaHeight(top);
    tree.abutment->setAbutmentParameters(parameters);
}

// Mapping two points and subtracting them cancels the translation and leaves the direction of the
// abutment's local y axis, which is then brought to length 1 so that it can be scaled by
// millimetre lengths.
Vector3 unitAxis(CheckTree& tree)
{
    return normalize(tree.abutment->localToWorldPoint(Point3(0, 1, 0), true) -
                     tree.abutment->localToWorldPoint(Point3(0, 0, 0), true));
}

// The segment starts 0.2 from the margin point and runs on by the measured height, so for a height
// of 5.0 its end lies 5.2 from the margin point. A wrong point count ends only this helper; the
// calling test carries on.
void expectLine(CheckTree& tree, int item, const Point3& marginPoint, double length)
{
    const auto& segment = tree.tool->getTool()->getSegments().at(item);
    ASSERT_EQ(segment.size(), 2u);
    const Vector3 axis = unitAxis(tree);
    const Point3 base = tree.abutment->localToWorldPoint(marginPoint, true) - axis * 0.2;
    EXPECT_NEAR(segment[0].distance(base), 0.0, 1e-9) << "0.2 from the margin point against the axis";
    EXPECT_NEAR(segment[1].distance(Point3(base - axis * length)), 0.0, 1e-9);
}

TEST_F(CoreChecksTest, CoreHeightIsTheLargerSideWithItsLineAndTheCriterionMinimum)
{
    // Each side is the larger one once, so a check that read a fixed side would fail one of the
    // rows in both the value and the line's starting point.
    const struct
    {
        double facial, lingual;
        bool lingualLarger;
    } cases[] = {{4.0, 5.0, true}, {5.5, 3.0, false}};
    for (const auto& c : cases)
    {
        CheckTree tree(19);
        setCoreHeights(tree, c.facial, c.lingual, 6.0);
        tree.tool->inspectCoreHeight(tree.abutment, tree.margin, nullptr, nullptr, nullptr);
        InspectionResult& result = tree.tool->getResult();
        EXPECT_NEAR(result.getValue(23), std::max(c.facial, c.lingual), 1e-12);
        double ideal, min, max;
        result.getLimits(23, ideal, min, max);
        EXPECT_EQ(ideal, -9999.0);
        EXPECT_EQ(min, 0.5) << "the criterion's lower tolerance";
        EXPECT_EQ(max, 9999.0) << "no neighbour cusps";
        Margin* model = tree.margin->getMarginModel();
        expectLine(tree, 23, c.lingualLarger ? model->getLingualPoint() : model->getFacialPoint(),
                   std::max(c.facial, c.lingual));
    }
}

// Neighbour cusp points at axis-frame height 7, tissue 0.5 below the lingual margin point: the gap
// is 7 - 1.2 = 5.8 and the lingual depth 0.5.
TEST_F(CoreChecksTest, NeighbourCuspsRaiseTheMinimumByTheToothRatio)
{
    // With tissue, the expected minimum is 0.5 + ratio * 5.3: 3.415 for tooth 7, 3.15 for tooth 13
    // and 2.885 for tooth 30. Tooth 13 takes its neighbours from the interstice points instead of
    // the cusp points.
    const struct
    {
        int tooth;
        double ratio;
        bool withTissue;
        bool asInterstices;
    } cases[] = {
        {7, 0.55, true, false}, {13, 0.5, true, true}, {30, 0.45, true, false}, {30, 0.45, false, false}};
    for (const auto& c : cases)
    {
        CheckTree tree(c.tooth);
        setCoreHeights(tree, 4.0, 5.0, 6.0);
        const std::vector<Point3> p = tree.marginPoints();
        auto tissue = std::make_unique<SoftTissueComp>("SoftTissue", brandel::CaseId(41), 0,
                                                       flatGrid(p[1].y - 0.5, 10.0));
        FeatureBox box;
        // The two points sit at heights 6.5 and 7.5, so the height 7 appears only when both are
        // averaged; reading either one alone would shift the gap by 0.5.
        const Point3 a = tree.abutment->localToWorldPoint(Point3(-4, 6.5, 1), false);
        const Point3 b = tree.abutment->localToWorldPoint(Point3(4, 7.5, -1), false);
        const Point3 far(50, 50, 50);
        // The used pair sits in slots 2 and 3 of the interstice list but in slots 0 and 1 of the
        // cusp list. The far points fill the other slots, so reading the wrong pair would give a
        // plainly wrong height.
        if (c.asInterstices)
            *box.pointList("facial interstice points") = {far, far, a, b};
        else
            *box.pointList("cusp points") = {a, b, far, far};
        KTV::test::LogCapture log;
        tree.tool->inspectCoreHeight(tree.abutment, tree.margin, c.withTissue ? tissue.get() : nullptr,
                                     nullptr, &box);
        double ideal, min, max;
        tree.tool->getResult().getLimits(23, ideal, min, max);
        const std::string row = std::to_string(c.tooth);
        if (!c.withTissue)
        {
            EXPECT_EQ(min, 0.5) << row << ": an unmeasured facial depth skips the neighbours";
            EXPECT_EQ(max, 9999.0) << row;
            continue;
        }
        const double expected = 0.5 + c.ratio * (5.8 - 0.5);
        EXPECT_NEAR(min, expected, 1e-9) << row;
        EXPECT_NEAR(max, 5.8, 1e-9) << row;
        bool logged = false;
        // The expected text is built from the minimum the check returned, not from the computed
        // expectation, so rounding in the last digits cannot break the text comparison.
        for (const auto& line : log.lines())
            logged =
                logged || line.message == "Minimum abutment core height based on cusp points of neighboring "
                                          "teeth: " +
                                              toString(min) + " mm.";
        EXPECT_TRUE(logged) << row;
    }
}

TEST_F(CoreChecksTest, AnAutomatedMinimumCoreHeightRaisesTheMinimum)
{
    CheckTree tree(19);
    tree.abutment->useAutomation({automationOption("Minimum core height", "6")});
    // Confirms that the abutment really answers the option; otherwise a minimum left at 0.5 could
    // come from the setup instead of the check.
    ASSERT_TRUE(tree.abutment->answersAutomation("Minimum core height"));
    setCoreHeights(tree, 4.0, 5.0, 6.0);
    tree.tool->inspectCoreHeight(tree.abutment, tree.margin, nullptr, nullptr, nullptr);
    double ideal, min, max;
    tree.tool->getResult().getLimits(23, ideal, min, max);
    EXPECT_EQ(min, 6.0);
    EXPECT_TRUE(tree.tool->getResult().getItem(23).adjusted);
}

TEST_F(CoreChecksTest, WallHeightIsTheSmallestSideAtItsMarginPoint)
{
    CheckTree tree(19);
    // Only the left and right heights of a copy are changed. Facial 1.0 and lingual 1.2 must stay,
    // because setCoreHeights has those two numbers built in.
    MarginParameters margin = tree.margin->getParams();
    margin.setHeightLeft(1.5);
    margin.setHeightRight(1.0);
    tree.margin->setMarginParameters(margin);
    // Facial 3.0, lingual 3.0, left 4.2 - 1.5 - 0.2 = 2.5, right 4.2 - 1.0 - 0.2 = 3.0.
    setCoreHeights(tree, 3.0, 3.0, 4.2);
    tree.tool->inspectMinimumWallHeight(tree.abutment, tree.margin);
    InspectionResult& result = tree.tool->getResult();
    // The other three sides are all 3.0, so the left side is the single smallest and both the
    // value and the line can only come from it.
    EXPECT_NEAR(result.getValue(24), 2.5, 1e-12);
    double ideal, min, max;
    result.getLimits(24, ideal, min, max);
    EXPECT_EQ(ideal, -9999.0);
    EXPECT_EQ(min, 1.0) << "the wall height threshold";
    EXPECT_EQ(max, 9999.0);
    expectLine(tree, 24, tree.margin->getMarginModel()->getLeftPoint(), 2.5);
}

TEST_F(CoreChecksTest, CoreCompletionLimitsByToothKindAndAutomation)
{
    // The maximize option lifts the cusp minimum by 0.06 for both teeth (0.7 to 0.76, 0.815 to
    // 0.875) and takes the core minimum from 0.95 to its cap of 1.
    const struct
    {
        int tooth;
        bool maximize;
        double coreMinimum, cuspMinimum;
    } cases[] = {
        {19, false, 0.95, 0.7}, {8, false, 0.95, 0.815}, {19, true, 1.0, 0.76}, {8, true, 1.0, 0.875}};
    for (const auto& c : cases)
    {
        CheckTree tree(c.tooth);
        if (c.maximize)
        {
            tree.abutment->useAutomation({automationOption("Maximize core completion", "1")});
            ASSERT_TRUE(tree.abutment->answersAutomation("Maximize core completion"));
        }
        std::vector<double> fractions;
        double cusp = 1.0;
        // The abutment's own computation supplies the expected values, so the test covers how they
        // are passed on to items 25 and 26, not whether the fractions themselves are right.
        const double completion = tree.abutment->computeCoreCompletion(fractions, cusp);
        tree.tool->inspectCoreCompletion(tree.abutment);
        InspectionResult& result = tree.tool->getResult();
        const std::string row = std::to_string(c.tooth) + (c.maximize ? " maximize" : "");
        EXPECT_EQ(result.getValue(25), completion) << row;
        EXPECT_EQ(result.getValue(26), cusp) << row;
        double ideal, min, max;
        result.getLimits(25, ideal, min, max);
        EXPECT_EQ(ideal, -9999.0);
        EXPECT_NEAR(min, c.coreMinimum, 1e-12) << row << ": at most 1";
        EXPECT_EQ(max, 9999.0);
        result.getLimits(26, ideal, min, max);
        EXPECT_NEAR(min, c.cuspMinimum, 1e-12) << row;
        EXPECT_EQ(result.getItem(25).adjusted, c.maximize) << row;
        EXPECT_EQ(result.getItem(26).adjusted, c.maximize) << row;
        ASSERT_EQ(tree.tool->getTool()->getGrids().count(25), 1u) << row;
        EXPECT_EQ(tree.tool->getTool()->getGrids().at(25).rows(), 2u) << row;
        // The location names the section of the largest fraction, none without fractions.
        int largest = -1;
        // The strict comparison keeps the first section when fractions tie, and an empty list
        // leaves -1.
        for (std::size_t s = 0; s < fractions.size(); ++s)
            if (largest < 0 || fractions[s] > fractions[std::size_t(largest)])
                largest = int(s);
        InspectionResult expected;
        // A scratch result formats the expected location through the same setLocation call, so the
        // test does not spell out the location text.
        expected.setLocation(25, largest, int(fractions.size()), c.tooth <= 8);
        EXPECT_EQ(result.getItem(25).location, expected.getItem(25).location) << row;
    }
}

} // namespace
