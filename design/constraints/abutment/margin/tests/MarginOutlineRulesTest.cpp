// The margin optimisation's outline rules on a real tooth unit: profile order and scallop, curvature,
// radius, circumference, emergence angle, height above the implant and the POI clearance.
#include "components/teeth/AdjacentToothComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/ComputePoiClearances.h"
#include "design/constraints/abutment/margin/MarginAngleValidator.h"
#include "design/constraints/abutment/margin/MarginCircumference.h"
#include "design/constraints/abutment/margin/MarginCurvature.h"
#include "design/constraints/abutment/margin/MarginHeightFromImplant.h"
#include "design/constraints/abutment/margin/MarginPOIValidator.h"
#include "design/constraints/abutment/margin/MarginProfileValidator.h"
#include "design/constraints/abutment/margin/MarginRadius.h"
#include "design/constraints/abutment/margin/ScallopedMarginValidator.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"
#include "design/constraints/tests/AbutmentTooth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using KTV::MarginParameters;
using KTV::Point3;
using KTV::test::MarginTissueTree;

// The record's curve layout: lingual width, facial location and width, papilla locations and widths.
struct OutlineLayout
{
    // Locations and widths share one scale, and a segment covers its location plus and minus half
    // its width: a papilla at 0.6 with width 0.4 runs from 0.4 to 0.8. The lingual segment is
    // centred at 1, so a width of 0.4 starts it at 0.8. Both papilla locations are given as
    // positive numbers, although the left one lies on the negative side of the model's point
    // angles.
    double lingualWidth, facialLoc, facialWidth, leftLoc, leftWidth, rightLoc, rightWidth;
};

void applyLayout(MarginTissueTree& tree, const OutlineLayout& l)
{
    // The reference writes straight into the margin's own parameters. Neither setMarginParameters
    // nor the model's update is called here, and the heights stay as the tree was built.
    MarginParameters& m = tree.margin->getParams();
    m.setWidthLingual(l.lingualWidth);
    m.setLocFacial(l.facialLoc);
    m.setWidthFacial(l.facialWidth);
    m.getLeftPapilla().setLoc(l.leftLoc);
    m.getLeftPapilla().setWidth(l.leftWidth);
    m.getRightPapilla().setLoc(l.rightLoc);
    m.getRightPapilla().setWidth(l.rightWidth);
}

// A round margin of the given diameter at one height, so every point lies at radius diameter / 2.
void makeRound(MarginTissueTree& tree, double diameter, double height)
{
    // The widths and heights are changed on a copy and handed over in one call. The elliptic flag
    // comes next and the update last, so the rebuilt points reflect both. Tests call this between
    // solves of one rule to give it a new shape.
    MarginParameters m = tree.margin->getParams();
    m.setWidthFl(diameter);
    m.setWidthMd(diameter);
    m.setHeightFacial(height);
    m.setHeightLingual(height);
    m.setHeightLeft(height);
    m.setHeightRight(height);
    tree.margin->setMarginParameters(m);
    tree.margin->getMarginModel()->elliptic = true;
    tree.margin->getMarginModel()->update();
}

// The case reads its constants (32 check points) as a loaded case does.
void loadCaseConstants(MarginTissueTree& tree)
{
    // The settings object is a named local so that it lives through dbselect; a temporary would be
    // destroyed before the constants are read. Tests that expect 32 penalties call this before
    // they construct their rule.
    const KTV::test::AbutmentSettings settings({});
    KTV::test::AbutmentToothSelect select;
    tree.root.dbselect(select);
}

std::vector<Point3> marginPointsOf(MarginTissueTree& tree)
{
    // Callers use only the number of points, because the curvature rule adds one slope term for
    // each of them. Reading it from the model keeps the expected counts right if the sampling
    // changes.
    std::vector<Point3> points;
    tree.margin->getMarginModel()->getMarginPoints(points, KTV::XForm());
    return points;
}

// Terms 0 to 3 are overlaps between neighbouring segments: 0 is the left papilla running into the
// lingual segment, 1 and 2 are the facial segment running into the left and right papilla. Terms 4
// and 5 penalise a left or right papilla that starts too close to the facial side.
TEST(MarginOutlineRules, ProfileOrderingAndPapillaStartTerms)
{
    struct Row
    {
        const char* name;
        int tooth;
        OutlineLayout layout;
        // Values before weighting, in the order of the rule's penalties. With the left papilla at
        // 0.7 and 0.4 wide, its end at 0.9 passes the lingual start at 0.8 by 0.1, while its own
        // start moves from 0.4 to 0.5 and clears term 4. A facial width of 1.6 reaches 0.8 and
        // covers 0.2 of papillae that start at 0.6. In the last row the start moves by only 5e-7,
        // which already lowers term 4 from 10 to 9.9999.
        double expected[6];
    };
    // Facial segment centred with width 0.4: it stays clear of papillae at 0.6 and 0.7.
    const Row rows[] = {
        {"lingual start touches the left papilla",
         8,
         {0.4, 0.0, 0.4, 0.6, 0.4, 0.6, 0.4},
         {0, 0, 0, 0, 10, 10}},
        {"left papilla 0.1 into the lingual start",
         8,
         {0.4, 0.0, 0.4, 0.7, 0.4, 0.6, 0.4},
         {0.1, 0, 0, 0, 0, 10}},
        {"posterior papilla start factor", 19, {0.4, 0.0, 0.4, 0.6, 0.4, 0.6, 0.4}, {0, 0, 0, 0, 5, 5}},
        {"papillae clear of the ideal start", 8, {0.2, 0.0, 0.2, 0.7, 0.2, 0.7, 0.2}, {0, 0, 0, 0, 0, 0}},
        {"facial segment across both papillae",
         8,
         {0.2, 0.0, 1.6, 0.7, 0.2, 0.7, 0.2},
         {0, 0.2, 0.2, 0, 0, 0}},
        {"overlap of 1e-6 adds nothing",
         8,
         {0.4, 0.0, 0.4, 0.6000005, 0.4, 0.6, 0.4},
         {0, 0, 0, 0, 9.9999, 10}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MarginTissueTree tree(row.tooth);
        applyLayout(tree, row.layout);
        KTV::OptWeightConfig weights("Margin.Default", 1.0);
        KTV::MarginProfileValidator rule(1, &weights);
        EXPECT_TRUE(rule.parallelSafe);
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(tree.margin, nullptr);
        // The weight is replaced after init and before solve, so the factor 2 in the expectations
        // shows that solve multiplies every term by the current weight.
        rule.weight = 2.0;
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(rule.penalties[i], 2.0 * row.expected[i], 1e-6) << i;
    }
}

TEST(MarginOutlineRules, FacialSegmentOverlapsItsRightPapilla)
{
    // Facial 0.4 wide reaching 0.2 past 0; the right papilla 0.3 wide at 0.3 reaches back to 0.15.
    MarginTissueTree tree(8);
    // The left papilla starts at 0.6, well clear of the facial edge at 0.2, so the facial overlap
    // can only come from the right side.
    applyLayout(tree, {0.2, 0.0, 0.4, 0.7, 0.2, 0.3, 0.3});
    KTV::OptWeightConfig weights("Margin.Default", 1.0);
    KTV::MarginProfileValidator rule(1, &weights);
    rule.init(tree.margin, nullptr);
    rule.solve();
    ASSERT_EQ(rule.penalties.size(), 6u);
    // The facial edge at 0.2 less the papilla start at 0.15 leaves 0.05. This test keeps the
    // weight the rule was constructed with, so the expectation reads it back from the rule.
    EXPECT_NEAR(rule.penalties[2], 0.05 * rule.weight, 1e-9);
}

// Each proximal height should reach 0.3 above the higher of facial and lingual. In the first row
// that target is 1.0 + 0.3 = 1.3, so the left at 1.2 is 0.1 short and the right at 1.5 adds
// nothing.
TEST(MarginOutlineRules, ScallopAsksTheProximalHeightsAboveTheTop)
{
    const struct
    {
        std::array<double, 4> heights; // facial, lingual, left, right
        // A shortfall of up to 1.0 counts once, and a larger one counts twenty times. In the last
        // row the target is 1.5 + 0.3 = 1.8: the left at 1.0 is 0.8 short and gives 0.8, the right
        // at 0.7 is 1.1 short and gives 22. In the second row, 1.8 short gives 36.
        double left, right;
    } rows[] = {
        {{1.0, 0.8, 1.2, 1.5}, 0.1, 0.0},
        {{1.0, 1.0, -0.5, 1.3}, 36.0, 0.0},
        {{1.0, 1.0, 0.3, 2.0}, 1.0, 0.0},
        {{0.5, 1.5, 1.0, 0.7}, 0.8, 22.0},
    };
    for (const auto& row : rows)
    {
        MarginTissueTree tree(8, row.heights);
        KTV::OptWeightConfig weights("Margin.Default", 2.0);
        KTV::ScallopedMarginValidator rule(1, &weights);
        rule.init(tree.margin, nullptr);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 2u);
        EXPECT_NEAR(rule.penalties[0], row.left * rule.weight, 1e-9) << row.heights[2];
        EXPECT_NEAR(rule.penalties[1], row.right * rule.weight, 1e-9) << row.heights[3];
    }
}

// The rule's penalties start with eight fixed terms, followed by one slope term per margin point.
// This test looks at the fixed terms: term 0 depends on where the right papilla sits, and terms 4
// to 7 compare the paired curve weights of the papillae.
TEST(MarginOutlineRules, CurvatureOrderingAndBalanceTerms)
{
    const struct
    {
        double rightLoc;
        // Moving the right papilla 0.1 further from the facial segment takes 1 off the term: 2 at
        // 0.55, 1 at 0.65, and nothing left at 0.85.
        double first;
    } rows[] = {{0.55, 2.0}, {0.65, 1.0}, {0.85, 0.0}};
    for (const auto& row : rows)
    {
        MarginTissueTree tree(8);
        applyLayout(tree, {0.2, 0.0, 0.8, 0.6, 0.3, row.rightLoc, 0.3});
        KTV::PapillaParameters& left = tree.margin->getParams().getLeftPapilla();
        // Only this pair is unbalanced, 0.3 against 0.5, which gives the 0.2 expected in term 4.
        // The other three pairs are equal at 0.4, so terms 5 to 7 must be exactly 0.
        left.setWeightFace(0.3);
        left.setWeightFacePap(0.5);
        left.setWeightLing(0.4);
        left.setWeightLingPap(0.4);
        KTV::PapillaParameters& right = tree.margin->getParams().getRightPapilla();
        right.setWeightFace(0.4);
        right.setWeightFacePap(0.4);
        right.setWeightLing(0.4);
        right.setWeightLingPap(0.4);
        KTV::OptWeightConfig weights("Margin.Default", 1.0);
        KTV::MarginCurvature rule(1, &weights);
        rule.init(tree.margin, nullptr);
        rule.solve();
        const std::size_t n = marginPointsOf(tree).size();
        ASSERT_EQ(rule.penalties.size(), 8 + n);
        EXPECT_NEAR(rule.penalties[0], row.first, 1e-9) << row.rightLoc;
        EXPECT_NEAR(rule.penalties[4], 0.2, 1e-9);
        EXPECT_EQ(rule.penalties[5], 0.0);
        EXPECT_EQ(rule.penalties[6], 0.0);
        EXPECT_EQ(rule.penalties[7], 0.0);
    }
}

TEST(MarginOutlineRules, CurvatureSlopeTermsFollowTheQuadrantHeights)
{
    // A flat margin has no rise between neighbours: every slope term is 0.
    MarginTissueTree flat(8, {1.0, 1.0, 1.0, 1.0});
    KTV::OptWeightConfig weights("Margin.Default", 1.0);
    KTV::MarginCurvature flatRule(1, &weights);
    flatRule.init(flat.margin, nullptr);
    flatRule.solve();
    const std::size_t n = marginPointsOf(flat).size();
    ASSERT_EQ(flatRule.penalties.size(), 8 + n);
    for (std::size_t i = 8; i < flatRule.penalties.size(); ++i)
        EXPECT_NEAR(flatRule.penalties[i], 0.0, 1e-6) << i;

    // A scalloped margin: every term is a non-negative excess over its quadrant allowance, stable
    // between solves of the unchanged margin.
    MarginTissueTree scalloped(8, {0.5, 0.5, 3.0, 3.0});
    KTV::MarginCurvature scallopedRule(1, &weights);
    scallopedRule.init(scalloped.margin, nullptr);
    scallopedRule.solve();
    ASSERT_EQ(scallopedRule.penalties.size(), 8 + marginPointsOf(scalloped).size());
    for (std::size_t i = 8; i < scallopedRule.penalties.size(); ++i)
    {
        EXPECT_GE(scallopedRule.penalties[i], 0.0);
        EXPECT_LT(scallopedRule.penalties[i], 180.0);
    }
    // Solving again over the unchanged margin gives the same terms.
    const std::vector<double> first = scallopedRule.penalties;
    scallopedRule.solve();
    EXPECT_EQ(scallopedRule.penalties, first);
}

TEST(MarginOutlineRules, RadiusDeadBandAroundTheHealingDiameter)
{
    // D = 5, P = 10 %: target 2.5, tolerance 0.5, dead band 0.45.
    MarginTissueTree tree(8);
    loadCaseConstants(tree);
    KTV::OptWeightConfig weights("Margin.Default", 4.0);
    KTV::MarginRadius rule(1, &weights, 2.5, 0.5);
    rule.init(tree.margin, nullptr);
    // Distance is measured from the y axis in x and z, so y has no effect. The radius 2.9 is 0.4
    // off the target and inside the dead band; 3.0 and 2.0 are both 0.5 off and exceed 0.45 by
    // 0.05.
    EXPECT_NEAR(rule.radialDeviation(Point3(2.9, -1.0, 0.0)), 0.0, 1e-12);
    EXPECT_NEAR(rule.radialDeviation(Point3(0.0, -1.0, 3.0)), 0.05, 1e-12);
    EXPECT_NEAR(rule.radialDeviation(Point3(-2.0, -4.0, 0.0)), 0.05, 1e-12);

    // Sampled at the case's 32 check points.
    for (const auto& [diameter, expected] : {std::pair<double, double>{5.0, 0.0}, {6.0, 0.05}, {4.0, 0.05}})
    {
        // The rule is initialised once and the margin reshaped under it, so solve has to read the
        // current outline. Diameters 6 and 4 give radii 3 and 2, each 0.05 outside the dead band,
        // or 0.2 after the weight of 4.
        makeRound(tree, diameter, 1.0);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 32u);
        for (double p : rule.penalties)
            EXPECT_NEAR(p, expected * 4.0, 2e-3) << diameter;
    }
}

TEST(MarginOutlineRules, CircumferenceInterval)
{
    const double pi = std::acos(-1.0);
    const double lower = 5.0 * pi * 0.9;
    const double upper = 5.0 * pi * 1.1;
    EXPECT_NEAR(lower, 14.137, 1e-3);
    EXPECT_NEAR(upper, 17.279, 1e-3);
    MarginTissueTree tree(8);
    KTV::OptWeightConfig weights("Margin.Default", 8.0);
    KTV::MarginCircumference rule(1, &weights, lower, upper);
    rule.init(tree.margin, nullptr);
    for (const auto& [diameter, expected] :
         {std::pair<double, double>{5.0, 0.0}, {4.0, lower - 4.0 * pi}, {6.0, 6.0 * pi - upper}})
    {
        makeRound(tree, diameter, 1.5);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 1u);
        EXPECT_NEAR(rule.penalties[0], 8.0 * expected, 8.0 * 0.01) << diameter;
    }
}

// The angle at a point is atan2(v, d), where v is the margin height less the lead-in height and d
// is the margin radius less the lead-in radius, here 3 - 2 = 1. The penalty is the number of
// degrees by which this angle falls short of 45.5.
TEST(MarginOutlineRules, EmergenceAngleFromTheLeadIn)
{
    // Lead-in 1 mm high and 4 mm wide; a round margin of radius 3: d = 1 everywhere.
    const struct
    {
        double height;
        // At height 3.0 the angle is atan2(2, 1), about 63.4 degrees, so nothing is added. At 0.5
        // the margin lies below the lead-in, the angle is about -26.6 degrees and the shortfall
        // grows to about 72.1.
        double each; // per point
    } rows[] = {
        {1.0, 45.5},                                     // v = 0: angle 0
        {2.0, 0.0},                                      // v = 1 = d: 45 degrees, 0.5 short
        {3.0, 0.0},                                      // steeper than 45.5
        {0.5, 45.5 + std::atan2(0.5, 1.0) * 180 / M_PI}, // below the lead-in
    };
    for (const auto& row : rows)
    {
        KTV::test::AbutmentTooth tooth(8);
        tooth.tree.abutment->interface().leadinHeight = 1.0;
        tooth.tree.abutment->interface().leadinDia = 4.0;
        MarginParameters m = tooth.margin->getParams();
        m.setWidthFl(6.0);
        m.setWidthMd(6.0);
        m.setHeightFacial(row.height);
        m.setHeightLingual(row.height);
        m.setHeightLeft(row.height);
        m.setHeightRight(row.height);
        tooth.margin->setMarginParameters(m);
        tooth.margin->getMarginModel()->elliptic = true;
        KTV::OptWeightConfig weights("Margin.Default", 1.0);
        KTV::MarginAngleValidator rule(1, &weights);
        rule.init(tooth.margin, nullptr);
        rule.solve();
        std::vector<Point3> points;
        tooth.margin->getMarginModel()->getMarginPoints(points, KTV::XForm());
        ASSERT_EQ(rule.penalties.size(), points.size());
        // The row at height 2.0 takes its expectation from here and not from the table: 45.5 less
        // 45 degrees is 0.5.
        const double expected = row.height == 2.0 ? 0.5 : row.each;
        for (double p : rule.penalties)
            EXPECT_NEAR(p, expected, 0.05) << row.height;
    }
}

TEST(MarginOutlineRules, HeightAboveTheImplantAgainstTheSplineTargets)
{
    // A level margin 2 mm above the implant: 0.3 above every target adds 0.3, 0.3 below adds 0.45.
    for (const auto& [target, expected] : {std::pair<double, double>{1.7, 0.3}, {2.3, 0.45}, {2.0, 0.0}})
    {
        MarginTissueTree tree(8, {2.0, 2.0, 2.0, 2.0});
        loadCaseConstants(tree);
        KTV::OptWeightConfig weights("Margin.Default", 8.0);
        // With the same target on all four sides the spline between them is flat, so every check
        // point must give the same penalty. Being too low costs one and a half times the gap: 2.3
        // - 2.0 = 0.3 becomes 0.45, or 3.6 after weighting.
        KTV::MarginHeightFromImplant rule(1, &weights, target, target, target, target);
        rule.init(tree.margin, nullptr);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 32u);
        for (double p : rule.penalties)
            EXPECT_NEAR(p, 8.0 * expected, 8.0 * 1e-3) << target;
    }
}

TEST(MarginOutlineRules, HeightTargetsSwapMesialAndDistalBetweenTeethEightAndNine)
{
    // Targets facial 2, lingual 2, mesial 2, distal 3 on a level margin at 2 mm: only the distal
    // papilla is below its target, on the right of tooth 8 and on the left of tooth 9.
    for (const int tooth : {8, 9})
    {
        MarginTissueTree tree(tooth, {2.0, 2.0, 2.0, 2.0});
        loadCaseConstants(tree);
        KTV::OptWeightConfig weights("Margin.Default", 1.0);
        // The targets are passed as facial, lingual, mesial and distal, and the rule has to map
        // the last two to left or right from the tooth number. The distal papilla is 1 mm too low,
        // which costs about 1.5 at its centre.
        KTV::MarginHeightFromImplant rule(1, &weights, 2.0, 2.0, 2.0, 3.0);
        rule.init(tree.margin, nullptr);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 32u);
        const std::vector<double>& angles = tree.margin->getMarginModel()->pointAngles;
        const std::size_t n = angles.size();
        const double rightLoc = tree.margin->getParams().getRightPapilla().getLoc();
        // The left location is negated to put it on the same signed scale as the point angles,
        // where the right papilla is positive.
        const double leftLoc = -tree.margin->getParams().getLeftPapilla().getLoc();
        double nearRight = 0.0, nearLeft = 0.0, bestRight = 9.0, bestLeft = 9.0;
        for (int k = 0; k < 32; ++k)
        {
            // Check point k is matched to the margin point at k * n / 32, rounded down. The
            // multiplication comes first so that the samples spread over the whole outline: with n
            // = 100, k = 5 picks point 15.
            const double a = angles[std::size_t(k) * n / 32];
            if (std::fabs(a - rightLoc) < bestRight)
                bestRight = std::fabs(a - rightLoc), nearRight = rule.penalties[std::size_t(k)];
            if (std::fabs(a - leftLoc) < bestLeft)
                bestLeft = std::fabs(a - leftLoc), nearLeft = rule.penalties[std::size_t(k)];
        }
        // The nearest sample may lie slightly off the papilla centre, so the limits are looser
        // than the exact values of 1.5 and 0.
        EXPECT_GT(tooth == 8 ? nearRight : nearLeft, 1.0) << tooth;
        EXPECT_LT(tooth == 8 ? nearLeft : nearRight, 0.2) << tooth;
    }
}

// A vertical sheet of grid points at x over the given z range, 5 mm high.
KTV::PointMatrix neighbourSheet(double x, double zFrom, double zTo)
{
    // Rows step down in y by 1 mm from 0 to -5, and the nine columns divide the z range into eight
    // equal steps, for example 0.225 mm over a range of 1.8.
    const int rows = 6, cols = 9;
    KTV::PointMatrix grid(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.getPoint(unsigned(r), unsigned(c)) =
                Point3(x, -r * 1.0, zFrom + (zTo - zFrom) * c / (cols - 1));
    return grid;
}

// Sets up a tooth with an output component under the same root, to which neighbours can be
// attached. The extreme points are copied once at construction, after the model's update, so they
// go stale if a test changes the margin later.
struct PoiGap
{
    explicit PoiGap(int tooth = 19) : tree(tooth)
    {
        // No hex turn: the margin's frame is the case's.
        tree.unit->getAbutmentTransformParameters().setHexRotation(0.0);
        tree.restoration->setPoi(KTV::Vector3(0.0, 1.0, 0.0), false);
        output = new KTV::Dfd2OutputComp("Dfd2Output", tree.id, 0, nullptr, 1);
        output->setTeeth({tooth});
        tree.root.addChild(output);
        KTV::Margin* model = tree.margin->getMarginModel();
        model->update();
        left = model->getLeftmostPoint();
        right = model->getRightmostPoint();
    }
    // A neighbour on the side: 1 beyond the left-most point, 0 beyond the right-most.
    void addNeighbour(int side, const KTV::PointMatrix& grid)
    {
        auto* tooth = new KTV::AdjacentToothComp("AdjacentTooth", tree.id, 0, grid);
        tooth->setSide(side);
        output->addChild(tooth);
    }
    // The tree is declared first and is therefore built before the constructor body uses its id,
    // root and margin.
    MarginTissueTree tree;
    KTV::Dfd2OutputComp* output = nullptr;
    Point3 left, right;
};

TEST(MarginOutlineRules, PoiClearanceOfTheNeighboursFromThePlanes)
{
    const struct
    {
        const char* name;
        // The rule asks for 0.2 mm of clearance and penalises what is lacking: 0.15 lacks 0.05,
        // and a neighbour 0.1 across the plane lacks 0.3, which is 9 after the weight of 30.
        double gap; // beyond the extreme point, mm
        double expected;
    } rows[] = {{"0.15 clear", 0.15, 0.05},
                {"0.2 clear", 0.2, 0.0},
                {"1 mm clear", 1.0, 0.0},
                {"across by 0.1", -0.1, 0.3}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        PoiGap gap;
        // The left-most point has the smaller x, so a positive gap moves this sheet towards lower
        // x and the other towards higher x. The z range of 0.9 either way keeps all the points
        // inside the 1 mm band.
        gap.addNeighbour(1, neighbourSheet(gap.left.x - row.gap, gap.left.z - 0.9, gap.left.z + 0.9));
        gap.addNeighbour(0, neighbourSheet(gap.right.x + row.gap, gap.right.z - 0.9, gap.right.z + 0.9));
        double c1 = 0.0, c0 = 0.0;
        KTV::computePoiClearances(gap.tree.margin, nullptr, gap.output->getAdjacentTooth(1),
                                  gap.output->getAdjacentTooth(0), c1, c0);
        EXPECT_NEAR(c1, row.gap, 1e-6);
        EXPECT_NEAR(c0, row.gap, 1e-6);
        KTV::OptWeightConfig weights("Margin.Default", 1.0);
        KTV::MarginPOIValidator rule(1, &weights);
        EXPECT_EQ(rule.weight, 30.0) << "the rule's own weight item replaces the set's";
        rule.init(gap.tree.margin, nullptr);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 2u);
        EXPECT_NEAR(rule.penalties[0], 30.0 * row.expected, 1e-6);
        EXPECT_NEAR(rule.penalties[1], 30.0 * row.expected, 1e-6);
    }
}

TEST(MarginOutlineRules, PoiClearanceIgnoresPointsOutsideTheBandAndMissingTeeth)
{
    PoiGap gap;
    // Close to the plane but beyond the 1 mm band; farther away within it.
    KTV::PointMatrix sheet = neighbourSheet(gap.left.x - 0.05, gap.left.z + 1.0, gap.left.z + 3.0);
    sheet.append(neighbourSheet(gap.left.x - 0.5, gap.left.z - 0.5, gap.left.z + 0.5), 0);
    gap.addNeighbour(1, sheet);
    // An adjacent tooth without points counts as absent.
    gap.addNeighbour(0, KTV::PointMatrix());
    KTV::OptWeightConfig weights("Margin.Default", 1.0);
    KTV::MarginPOIValidator rule(1, &weights);
    rule.init(gap.tree.margin, nullptr);
    rule.solve();
    // Once an output exists both sides keep their penalty, even with a tooth absent. Here they are
    // 0 because 0.5 mm is more than the required clearance and the other side has no points.
    ASSERT_EQ(rule.penalties.size(), 2u);
    EXPECT_EQ(rule.penalties[0], 0.0);
    EXPECT_EQ(rule.penalties[1], 0.0);
    double c1 = 0.0, c0 = 0.0;
    KTV::computePoiClearances(gap.tree.margin, nullptr, gap.output->getAdjacentTooth(1), nullptr, c1, c0);
    EXPECT_NEAR(c1, 0.5, 1e-6);
    // An absent tooth gives the fixed clearance 100. The variable starts at 0.0, so this value
    // must have been written by the call.
    EXPECT_EQ(c0, 100.0);

    // No cast-feature output: no penalties at all.
    MarginTissueTree alone(19);
    KTV::MarginPOIValidator lonely(1, &weights);
    lonely.init(alone.margin, nullptr);
    lonely.solve();
    EXPECT_TRUE(lonely.penalties.empty());
}

} // namespace
