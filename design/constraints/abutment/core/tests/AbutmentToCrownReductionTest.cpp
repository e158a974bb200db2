/*
 * Checks the rule that scores the distance between an abutment's core and its crown, from the
 * single band penalty up to whole solver passes. The tests build a tooth tree, link its models,
 * attach a rule with init and then call either one step of the rule or solve. The configured tests
 * load their own criteria rows into a table and point the rule at it before configure or solve
 * runs. Expected penalties are worked out again from the crown's contact points and the core
 * points, and the last test compares a threaded solver with a single-threaded one.
 */
#include "data/inspection/InspectionCriteria.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/core/AbutmentToCrownReductionValidator.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"
#include "design/inspection/InspectionToolComp.h"
#include "design/inspection/tests/InspectionCheckFixture.h"
#include "design/models/AnteriorCrown.h"
#include "design/models/PosteriorCrown.h"
#include "design/models/tests/OnEllipseMargin.h"
#include "geometry/octree/Octree.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::test::MarginTissueTree;

// The rule takes the process-wide criteria table: a design pool of the test's own serves it.
class AbutmentToCrownReductionTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the criteria follow, so they are in place before a
        // test body builds its rule.
        InspectionCheckTest::SetUp();
        useCriteria(KTV::test::allCheckCriteria());
    }
};

TEST_F(AbutmentToCrownReductionTest, BandPenaltyIsSteeperOutsideItsLimits)
{
    struct Row
    {
        double x;
        double penalty;
    };
    // Low 1.0, ideal 1.5, high 2.0, slopes 2 and 1, factors 1.2 and 1.2.
    const std::vector<Row> rows = {
        {1.5, 0.0}, {1.2, 0.6}, {0.8, 0.2 * 2.4 + 0.5 * 2.0}, {2.5, 0.5 * 1.2 + 0.5}, {1.0, 1.0},
        {2.0, 0.5}, {1.8, 0.3},
    };
    // With a weight other than 1, a penalty stored without the weight fails the comparison below.
    KTV::OptWeightConfig weights("Abutment.Anterior", 1.3);
    KTV::AbutmentToCrownReductionValidator rule(1, &weights);
    EXPECT_TRUE(rule.parallelSafe);
    EXPECT_FALSE(rule.allowDuplicate());
    // The arguments after x are low, ideal, high, the slope below the ideal, the slope above it,
    // and the extra factors beyond low and high. At x = 0.8 this gives 0.2 * 2 * 1.2 + 0.5 * 2 =
    // 1.48 before the weight, and 1.924 after it.
    for (const Row& row : rows)
        rule.addBandPenalty(row.x, 1.0, 1.5, 2.0, 2.0, 1.0, 1.2, 1.2);
    // Each call adds exactly one penalty, even a zero one at the ideal, so penalties and rows
    // share an index in the loop below.
    ASSERT_EQ(rule.penalties.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_NEAR(rule.penalties[i], rule.weight * rows[i].penalty, 1e-12) << rows[i].x;
    EXPECT_EQ(rule.weight, 1.3);
}

// The real core of a margin 7 mm mesial-distal and 8 mm facial-lingual wide, facial towards -z.
TEST_F(AbutmentToCrownReductionTest, CorePointsLieOnTheirSidesOfTheCore)
{
    MarginTissueTree tree;
    // The link gives the core its margin points. CoreWithoutMarginGivesOriginPoints leaves this
    // call out and gets the origin for every point.
    tree.linkAbutmentModels();
    KTV::OptWeightConfig weights("Abutment.Anterior", 1.3);
    KTV::AbutmentToCrownReductionValidator rule(1, &weights);
    rule.init(tree.abutment, nullptr);

    const KTV::Point3 facial = rule.facialCorePoint();
    const KTV::Point3 lingual = rule.lingualCorePoint();
    EXPECT_LT(facial.z, -1.0);
    EXPECT_GT(lingual.z, 1.0);
    EXPECT_LT(std::fabs(facial.x), 0.5);
    EXPECT_LT(std::fabs(lingual.x), 0.5);

    // The start value 9 lies outside the margin, so an output that is not written is noticed. An
    // untouched right point would still pass the x > 1 check, but it fails the search on the
    // margin.
    KTV::Point3 left(9, 9, 9), right(9, 9, 9);
    rule.lateralCorePoints(left, right);
    EXPECT_LT(left.x, -1.0);
    EXPECT_GT(right.x, 1.0);
    const std::vector<KTV::Point3>& margin = tree.abutment->getCore()->marginPoints;
    ASSERT_FALSE(margin.empty());
    // The tolerance of 1e-12 means that a lateral point has to be one of the margin's own samples;
    // a point interpolated between two samples would not be found.
    const auto onMargin = [&margin](const KTV::Point3& p)
    {
        for (const KTV::Point3& m : margin)
            if (m.distance(p) < 1e-12)
                return true;
        return false;
    };
    EXPECT_TRUE(onMargin(left));
    EXPECT_TRUE(onMargin(right));
}

TEST_F(AbutmentToCrownReductionTest, CoreWithoutMarginGivesOriginPoints)
{
    MarginTissueTree tree;
    KTV::OptWeightConfig weights("Abutment.Posterior", 1.3);
    KTV::AbutmentToCrownReductionValidator rule(1, &weights);
    rule.init(tree.abutment, nullptr);
    // Starting away from the origin shows that the call writes both points even when there is no
    // margin, instead of returning early and leaving them as they were.
    KTV::Point3 left(9, 9, 9), right(9, 9, 9);
    rule.lateralCorePoints(left, right);
    EXPECT_EQ(left.distance(KTV::Point3(0, 0, 0)), 0.0);
    EXPECT_EQ(right.distance(KTV::Point3(0, 0, 0)), 0.0);
    EXPECT_EQ(rule.facialCorePoint().distance(KTV::Point3(0, 0, 0)), 0.0);
}

} // namespace

namespace
{

// Exposes the configured values.
class ConfiguredReduction : public KTV::AbutmentToCrownReductionValidator
{
public:
    using AbutmentToCrownReductionValidator::AbutmentToCrownReductionValidator;
    using AbutmentToCrownReductionValidator::anteriorFacialReductionLow;
    using AbutmentToCrownReductionValidator::anteriorLingualLowSlope;
    using AbutmentToCrownReductionValidator::criteria;
    using AbutmentToCrownReductionValidator::facialReductionIdeal;
    using AbutmentToCrownReductionValidator::facialReductionLowTolerance;
    using AbutmentToCrownReductionValidator::lateralReductionHighTolerance;
    using AbutmentToCrownReductionValidator::lateralReductionIdeal;
    using AbutmentToCrownReductionValidator::lateralReductionLowTolerance;
    using AbutmentToCrownReductionValidator::lingualReductionIdeal;
    using AbutmentToCrownReductionValidator::lingualReductionLowTolerance;
    using AbutmentToCrownReductionValidator::minimumReduction;
    using AbutmentToCrownReductionValidator::posteriorFacialBevelReduction;
    using AbutmentToCrownReductionValidator::posteriorFacialReductionIdeal;
    using AbutmentToCrownReductionValidator::posteriorLingualReductionIdeal;
    using AbutmentToCrownReductionValidator::reductionNames;
    using AbutmentToCrownReductionValidator::reductionValues;
};

// The value stays text, so a test can also pass something that is not a number, such as "0,3 mm",
// and see how the rule treats it.
KTV::AutomationCPP note(const std::string& name, const std::string& value)
{
    KTV::AutomationCPP item;
    item.setId(7);
    item.setName(name);
    item.setValue(value);
    return item;
}

// Criteria 17 (incisal 1.2), 18 (facial 1.5, -0.3 / +0.4), 19 (lingual 1.0, -0.5 / +0.4), 20 and 21 (lateral
// 0.5 and 0.7, -0.1 / +0.2 and -0.3 / +0.4).
const std::vector<KTV::test::CriterionRow> kReductionRows = {
    {"IncisalReduction", "Default", 0.3, 0.4, 1.2},
    {"IncisalClearance", "Default", 0.3, 0.4, 1.2},
    {"OcclusalClearance", "Default", 0.3, 0.4, 1.5},
    {"OcclusalReduction", "Default", 0.3, 0.4, 1.5},
    {"LateralReductionFacial", "Default", 0.3, 0.4, 1.5},
    {"LateralReductionLingual", "Default", 0.5, 0.4, 1.0},
    {"LateralClearanceMesial", "Default", 0.1, 0.2, 0.5},
    {"LateralClearanceDistal", "Default", 0.3, 0.4, 0.7},
};

// The process-wide criteria table is loaded once per program: these tests read their own rows
// into a table of their own.
class ReductionConfigureTest : public KTV::test::InspectionCheckTest
{
protected:
    void useReductionRows()
    {
        // The order matters: the rows have to be installed before load reads them into the table.
        useCriteria(kReductionRows);
        table.load();
    }
    // Rules hold a plain pointer to this table. As a fixture member it outlives the rules declared
    // in a test body, and each test gets a fresh one.
    KTV::InspectionCriteria table;
};

TEST_F(ReductionConfigureTest, CriteriaAndDesignNotesSetTheIdealsOnce)
{
    useReductionRows();
    struct Row
    {
        const char* name;
        int tooth;
        std::vector<KTV::AutomationCPP> notes;
        double facial, lingual, lingualLow, lateral, posteriorFacial, bevel, facialSlope, lingualSlope;
        int warnings;
    };
    // The lateral note of 0.3 lowers the facial ideals by the full amount, 1.5 to 1.2, but the
    // lingual one by half, 1.0 to 0.85, which leaves a low tolerance of 0.85 - 0.78 = 0.07. The
    // porcelain note moves the facial ideal up by 0.2 and the lingual one down by 0.1, multiplies
    // the facial slope by 1.7 and leaves the posterior values alone.
    const std::vector<Row> rows = {
        // The lingual low tolerance 0.45 would leave 0.55 < 0.78: it is cut to 1.0 - 0.78.
        {"no notes, upper anterior", 8, {}, 1.5, 1.0, 0.22, 0.6, 1.5, 1.7, 3.2, 3.2, 0},
        {"no notes, lower anterior", 24, {}, 1.5, 1.0, 0.22, 0.6, 1.5, 1.7, 3.2, 2.5, 0},
        {"lateral clearance reduced by 0.3",
         8,
         {note("Reduce ideal lateral clearance", "0.3")},
         1.2,
         0.85,
         0.07,
         0.3,
         1.2,
         1.4,
         3.2,
         3.2,
         0},
        {"lateral note not a number: kept, and said",
         8,
         {note("Reduce ideal lateral clearance", "0,3 mm")},
         1.5,
         1.0,
         0.22,
         0.6,
         1.5,
         1.7,
         3.2,
         3.2,
         1},
        {"facial room for porcelain",
         8,
         {note("Favor facial room for porcelain on anteriors", "yes")},
         1.7,
         0.9,
         0.12,
         0.6,
         1.5,
         1.7,
         3.2 * 1.7,
         3.2,
         0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MarginTissueTree tree(row.tooth);
        tree.abutment->useAutomation(row.notes);
        if (!row.notes.empty())
        {
            // If the abutment did not answer to the note, the row would fail on its numbers for
            // the wrong reason, so this is settled first.
            ASSERT_TRUE(tree.abutment->answersAutomation(row.notes.front().getName()));
        }
        KTV::OptWeightConfig weights("Abutment.Anterior", 1.3);
        ConfiguredReduction rule(1, &weights);
        rule.criteria = &table;
        rule.init(tree.abutment, nullptr);
        // The capture starts after init, so the warnings counted below come from configure alone.
        KTV::test::LogCapture log("morvane.zpr.constraints.abutmenttocrownreductionvalidator");
        rule.configure();
        EXPECT_NEAR(rule.facialReductionIdeal, row.facial, 1e-9);
        // This is 0.05 less than the 0.3 in the criteria row. The rows here are anterior teeth;
        // the posterior check further down works with the full 0.3.
        EXPECT_NEAR(rule.facialReductionLowTolerance, 0.25, 1e-9);
        EXPECT_NEAR(rule.lingualReductionIdeal, row.lingual, 1e-9);
        EXPECT_NEAR(rule.lingualReductionLowTolerance, row.lingualLow, 1e-9);
        EXPECT_NEAR(rule.lateralReductionIdeal, row.lateral, 1e-9);
        EXPECT_NEAR(rule.lateralReductionLowTolerance, 0.2, 1e-9);
        EXPECT_NEAR(rule.lateralReductionHighTolerance, 0.3, 1e-9);
        EXPECT_NEAR(rule.posteriorFacialReductionIdeal, row.posteriorFacial, 1e-9);
        // The posterior lingual ideal has no column of its own because it stays 0.5 below the
        // facial one: 1.0 for 1.5, and 0.7 for 1.2.
        EXPECT_NEAR(rule.posteriorLingualReductionIdeal, row.posteriorFacial - 0.5, 1e-9);
        EXPECT_NEAR(rule.posteriorFacialBevelReduction, row.bevel, 1e-9);
        EXPECT_NEAR(rule.anteriorFacialReductionLow, row.facialSlope, 1e-9);
        EXPECT_NEAR(rule.anteriorLingualLowSlope, row.lingualSlope, 1e-9);
        const std::vector<std::string> warn = log.messagesAt("WARN");
        // The count is asserted, not just expected, because warn[0] is read below whenever a
        // warning is due.
        ASSERT_EQ(int(warn.size()), row.warnings);
        if (row.warnings)
        {
            EXPECT_NE(warn[0].find("Reduce ideal lateral clearance"), std::string::npos);
        }
    }
}

} // namespace

namespace
{

// Recomputes the expected penalty without the rule's weight: a and b are the slopes below and
// above the ideal, g and h the extra factors beyond low and high. The outer branches add the cost
// of the whole inner side, so the curve is continuous. For the band 0.4, 0.6, 0.9 with slopes 6
// and 4 and factors 1.4 and 1.2, x = 0.3 gives 0.1 * 6 * 1.4 + 0.2 * 6 = 2.04.
double reductionBand(double x, double low, double ideal, double high, double a, double b, double g, double h)
{
    if (x < low)
        return (low - x) * a * g + (ideal - low) * a;
    if (x < ideal)
        return (ideal - x) * a;
    if (x < high)
        return (x - ideal) * b;
    return (x - high) * b * h + (high - ideal) * b;
}

// A posterior tooth under a parametric crown on the 7 x 9 mm ellipse margin, both in one frame.
TEST_F(ReductionConfigureTest, LateralAndFacialLingualChecksMeasureAgainstTheCrownPlanes)
{
    useReductionRows();
    MarginTissueTree tree(19);
    tree.linkAbutmentModels();
    KTV::CrownComp* crown = tree.addCrown(new KTV::test::OnEllipseMargin<KTV::PosteriorCrown>());
    // The weight of 1.0 lets the penalties be compared with reductionBand directly.
    KTV::OptWeightConfig weights("Abutment.Posterior", 1.0);
    ConfiguredReduction rule(1, &weights);
    rule.criteria = &table;
    rule.init(tree.abutment, nullptr);
    rule.configure();
    KTV::Transformer same;
    KTV::makePoiTransform(0.0, 0.0, 90.0, 90.0, same);

    rule.checkLateralReduction(same);
    KTV::Point3 left, right;
    rule.lateralCorePoints(left, right);
    KTV::Crown* model = crown->getModel();
    // Left is towards negative x, so the two subtractions run in opposite directions; both
    // distances are positive while the core lies inside the crown's planes.
    const double dL = left.x - model->getLeftContactPoint().x;
    const double dR = model->getRightContactPoint().x - right.x;
    ASSERT_EQ(rule.penalties.size(), 2u);
    // Lateral ideal 0.6, -0.2 / +0.3; posterior slopes 6 and 4; factors 1.4 and 1.2.
    EXPECT_NEAR(rule.penalties[0], reductionBand(dL, 0.4, 0.6, 0.9, 6.0, 4.0, 1.4, 1.2), 1e-9);
    EXPECT_NEAR(rule.penalties[1], reductionBand(dR, 0.4, 0.6, 0.9, 6.0, 4.0, 1.4, 1.2), 1e-9);

    // The checks append and do not reset the list, so the facial and lingual penalties land at 2
    // and 3, behind the lateral pair.
    rule.checkFacialLingualReduction(same);
    // Facial is towards -z, so here too the order of subtraction is swapped between the sides to
    // make a core inside the crown give positive distances.
    const double dF = rule.facialCorePoint().z - model->getFacialContactPoint().z;
    const double dG = model->getLingualContactPoint().z - rule.lingualCorePoint().z;
    ASSERT_EQ(rule.penalties.size(), 4u);
    // Posterior facial ideal 1.5 (-0.3 / +0.4), lingual 1.0 (-0.5 / +0.4); slopes 1.5 x 1.5, 1.8 x 1.5.
    EXPECT_NEAR(rule.penalties[2], reductionBand(dF, 1.2, 1.5, 1.9, 2.25, 2.7, 1.2, 1.2), 1e-9);
    EXPECT_NEAR(rule.penalties[3], reductionBand(dG, 0.5, 1.0, 1.4, 2.25, 2.7, 1.2, 1.2), 1e-9);

    EXPECT_EQ(rule.reductionNames, (std::vector<std::string>{"left_reduction", "right_reduction",
                                                             "face_reduction", "ling_reduction"}));
    ASSERT_EQ(rule.reductionValues.size(), 4u);
    // The named values are deviations from the ideal, negative when the room is too small, whereas
    // minimumReduction keeps the plain distance.
    EXPECT_NEAR(rule.reductionValues[0], dL - 0.6, 1e-9);
    EXPECT_NEAR(rule.reductionValues[2], dF - 1.5, 1e-9);
    EXPECT_NEAR(rule.minimumReduction, std::min({dL, dR, dF, dG}), 1e-9);
    // The core lies inside the crown on every side.
    EXPECT_GT(std::min({dL, dR, dF, dG}), 0.0);
}

} // namespace

namespace
{

// A tooth under a parametric crown with the abutment's inspection tool, its models linked.
struct ReducedTooth
{
    template <class Model> ReducedTooth(int tooth, Model* model) : tree(tooth)
    {
        // The models are linked before the crown is added, and the inspection tool comes last. The
        // rule needs both tool and crown: without them solve adds no penalties.
        tree.linkAbutmentModels();
        crown = tree.addCrown(model);
        tree.abutment->addChild(new KTV::InspectionToolComp("InspectionTool", tree.id, tooth));
    }
    MarginTissueTree tree;
    KTV::CrownComp* crown = nullptr;
};

// Solves each tooth twice and checks the number of penalties, the names and the smallest distance
// handed to the abutment. The last + 2 in the lateral rows is the left and right pair, so tooth 19
// goes from 33 to 35 and tooth 8 from 18 to 20.
TEST_F(ReductionConfigureTest, SolveCountsByToothClassAndTheLateralFlags)
{
    useReductionRows();
    const struct
    {
        int tooth;
        bool lateral;
        std::size_t count;
    } rows[] = {
        {19, false, 31 + 2}, {19, true, 31 + 2 + 2}, {5, false, 31 + 2}, {8, false, 18}, {8, true, 18 + 2},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.tooth);
        std::unique_ptr<ReducedTooth> tooth;
        if (row.tooth == 8)
            tooth = std::make_unique<ReducedTooth>(8, new KTV::test::OnEllipseMargin<KTV::AnteriorCrown>());
        else
            tooth = std::make_unique<ReducedTooth>(row.tooth,
                                                   new KTV::test::OnEllipseMargin<KTV::PosteriorCrown>());
        std::vector<bool> flags(15, false);
        // Option 12 switches the lateral check on; the count of "left_reduction" below follows it.
        flags[12] = row.lateral;
        tooth->tree.abutment->setOptimizationOptions(flags);
        // The fixture's anterior crown model builds no surface: every ray misses it.
        KTV::OptWeightConfig weights(row.tooth == 8 ? "Abutment.Anterior" : "Abutment.Posterior", 1.3);
        ConfiguredReduction rule(1, &weights);
        rule.criteria = &table;
        rule.init(tooth->tree.abutment, nullptr);
        // The second pass has to give the same count as the first, so solve must not pile its
        // penalties on top of the earlier ones.
        for (int pass = 0; pass < 2; ++pass)
        {
            // Values and names on the abutment are emptied before each pass, so that the
            // comparison with reductionNames sees the names of this pass only.
            tooth->tree.abutment->measureValues().clear();
            tooth->tree.abutment->measureNames().clear();
            KTV::test::LogCapture log("morvane.zpr.constraints.abutmenttocrownreductionvalidator");
            rule.solve();
            ASSERT_EQ(rule.penalties.size(), row.count);
            if (row.tooth == 8)
            {
                const std::vector<std::string> lines = log.messagesAt("DEBUG");
                // An anterior solve casts ten rays that find nothing. The capture is opened anew
                // in each pass, so the ten are not summed over both.
                EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                        [](const std::string& l)
                                        { return l.find(" NO INTERSECTION FOUND") != std::string::npos; }),
                          10);
                if (!row.lateral)
                {
                    EXPECT_EQ(rule.minimumReduction, 100.0) << "the lateral planes measure without rays";
                }
            }
            // The fixture's crowns build no surface: a closest-point search that finds nothing
            // counts as 100 mm, as a missed ray does, never as the octree's empty bound.
            for (double p : rule.penalties)
            {
                EXPECT_TRUE(std::isfinite(p));
                EXPECT_LT(std::abs(p), 1e4);
            }
            // The smallest measured distance and the named values reach the abutment.
            EXPECT_NEAR(tooth->tree.abutment->minCrownReduction(), rule.minimumReduction, 1e-12);
            if (row.tooth != 8)
            {
                // Even without a crown surface a posterior tooth gets at least one real distance,
                // so the 100 used for a miss must not be the minimum.
                EXPECT_LT(rule.minimumReduction, 100.0);
            }
            EXPECT_EQ(tooth->tree.abutment->measureNames(), rule.reductionNames);
            const std::vector<std::string>& names = rule.reductionNames;
            EXPECT_EQ(std::count(names.begin(), names.end(), "left_reduction"), row.lateral ? 1 : 0);
            if (row.tooth == 8)
            {
                // The names follow the order of measurement, which the fixed indices below rely
                // on; the size is asserted first because index 9 is read.
                ASSERT_GE(names.size(), 10u);
                EXPECT_EQ(names[0], "cusp facial");
                EXPECT_EQ(names[4], "facial blend-bevel mid-point");
                EXPECT_EQ(names[9], "bevel lingual");
            }
            // An optimiser's step moves the abutment; the count stays.
            tooth->tree.abutment->getParams().setCuspHeightFacial(
                tooth->tree.abutment->getParams().getCuspHeightFacial() - 0.2);
        }
    }
}

TEST_F(ReductionConfigureTest, WithoutToolOrCrownNothingIsMeasured)
{
    useReductionRows();
    MarginTissueTree tree(19);
    tree.linkAbutmentModels();
    KTV::OptWeightConfig weights("Abutment.Posterior", 1.3);
    ConfiguredReduction rule(1, &weights);
    rule.criteria = &table;
    rule.init(tree.abutment, nullptr);
    // The value 0.3 is planted so that the 100.0 expected below proves solve overwrites an old
    // minimum even when it measures nothing.
    tree.abutment->setMinCrownReduction(0.3);
    rule.solve();
    EXPECT_TRUE(rule.penalties.empty());
    EXPECT_EQ(tree.abutment->minCrownReduction(), 100.0);
    // A tool without a crown measures nothing either.
    tree.abutment->addChild(new KTV::InspectionToolComp("InspectionTool", tree.id, 19));
    rule.solve();
    EXPECT_TRUE(rule.penalties.empty());
}

} // namespace

namespace
{

TEST_F(ReductionConfigureTest, MultiThreadedPassGivesTheSingleThreadedResiduals)
{
    useReductionRows();
    // The teeth are declared before the solvers and so are destroyed after them, which keeps each
    // abutment alive as long as the rule that was moved into a solver.
    std::vector<std::unique_ptr<ReducedTooth>> single, multi;
    KTV::CSolver one(false);
    KTV::CSolverMultiThreaded many(false);
    many.setThreadCount(4);
    KTV::OptWeightConfig weights("Abutment.Posterior", 1.3);
    // Every tooth is built twice, once per solver, so that the solvers never work on the same
    // abutment. The weights and the criteria table are shared by all the rules, also across the
    // threads.
    for (int tooth : {3, 14, 19, 30})
        for (auto* set : {&single, &multi})
        {
            set->push_back(
                std::make_unique<ReducedTooth>(tooth, new KTV::test::OnEllipseMargin<KTV::PosteriorCrown>()));
            // The solver takes over the rule. The cast below gives both branches of the choice the
            // common base type, so that one add call serves either solver.
            auto rule = std::make_unique<ConfiguredReduction>(1, &weights);
            rule->criteria = &table;
            (set == &single ? static_cast<KTV::CSolver&>(one) : many)
                .add(set->back()->tree.abutment, nullptr, std::move(rule));
        }
    for (int pass = 0; pass < 2; ++pass)
    {
        one.solve(false);
        many.solve(false);
        // Four teeth give 31 + 2 penalties each, as in the counting test with the lateral flag
        // off. The residuals are then compared index by index, so the threads may not change their
        // order either.
        ASSERT_EQ(one.getResiduals().size(), 4u * 33u);
        ASSERT_EQ(many.getResiduals().size(), one.getResiduals().size());
        for (std::size_t k = 0; k < one.getResiduals().size(); ++k)
            ASSERT_DOUBLE_EQ(many.getResiduals()[k], one.getResiduals()[k]) << k;
        for (std::size_t i = 0; i < single.size(); ++i)
            EXPECT_EQ(multi[i]->tree.abutment->minCrownReduction(),
                      single[i]->tree.abutment->minCrownReduction());
        // Both sets take the same step of 0.2, so the second pass compares the solvers on changed
        // geometry and would reveal results kept from the first.
        for (auto* set : {&single, &multi})
            for (auto& t : *set)
                t->tree.abutment->getParams().setCuspHeightFacial(
                    t->tree.abutment->getParams().getCuspHeightFacial() - 0.2);
    }
}

} // namespace
