// The base surface against the tooth's gingival sulcus extension: the band of each profile, the
// relative heights of its samples and the cost of their offsets.
#include "components/outputs/Dfd2OutputComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/base/AnatomicalSupportTissueValidator.h"
#include "design/constraints/abutment/base/BaseEPSCurvatureValidator.h"
#include "design/constraints/abutment/base/BaseSurfaceFollowSulcusValidator.h"
#include "design/constraints/abutment/base/SulcusBand.h"
#include "design/constraints/crown/margin/CrownBaseSurfaceValidator.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"
#include "design/models/BaseSurface.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace
{

using KTV::test::MarginTissueTree;

TEST(FollowSulcusBand, BoundsWidenPastAnIdealBeyondThem)
{
    struct Row
    {
        double ideal;
        double lower, upper;
    };
    for (const Row& row :
         {Row{-0.3, -1.0, 0.05}, Row{-1.2, -1.25, 0.05}, Row{0.1, -1.0, 0.125}, Row{0.0, -1.0, 0.05}})
    {
        const KTV::detail::SulcusBand band = KTV::detail::sulcusBand(row.ideal, -1.0, 0.05);
        EXPECT_DOUBLE_EQ(band.ideal, row.ideal);
        EXPECT_NEAR(band.lower, row.lower, 1e-12) << row.ideal;
        EXPECT_NEAR(band.upper, row.upper, 1e-12) << row.ideal;
    }
}

TEST(FollowSulcusBand, RelativeHeightFromTheLeadInPulledDownInTheMiddle)
{
    EXPECT_EQ(KTV::detail::relativeHeight(0.5, 1.0, 4.0, 0.5), 0.0) << "below the lead-in";
    EXPECT_EQ(KTV::detail::relativeHeight(1.0, 1.0, 4.0, 0.5), 0.0) << "at the lead-in";
    EXPECT_NEAR(KTV::detail::relativeHeight(2.5, 1.0, 4.0, 0.5), 0.375, 1e-12) << "half-way up";
    EXPECT_NEAR(KTV::detail::relativeHeight(4.0, 1.0, 4.0, 0.5), 1.0, 1e-12) << "the top";
    EXPECT_NEAR(KTV::detail::relativeHeight(2.5, 1.0, 4.0, 0.0), 0.5, 1e-12) << "no gravity";
}

TEST(FollowSulcusBand, CostOfAnOffsetAgainstTheBand)
{
    const KTV::detail::SulcusBand band = KTV::detail::sulcusBand(-0.3, -1.0, 0.05);
    const double tol = (0.05 - -1.0) * 0.1;
    EXPECT_NEAR(tol, 0.105, 1e-12);
    // Inside the band at the top: the distance from the ideal.
    EXPECT_NEAR(KTV::detail::bandDeviation(-0.2, 1.0, band), 0.1, 1e-12);
    EXPECT_EQ(KTV::detail::bandPenalty(0.1, tol), 0.0) << "within the dead band";
    EXPECT_NEAR(KTV::detail::bandPenalty(-0.2, tol), 0.095, 1e-12);
    // Blanching beyond the lower bound: ten times the excess plus the band's span to the ideal.
    EXPECT_NEAR(KTV::detail::bandDeviation(-1.5, 1.0, band), 0.5 * 10.0 + (-0.3 + 1.0), 1e-12);
    // A gap beyond the upper bound.
    EXPECT_NEAR(KTV::detail::bandDeviation(0.25, 1.0, band), 0.2 * 10.0 + (0.05 + 0.3), 1e-12);
    // t = 0: every bound 0, any offset is beyond the band.
    EXPECT_NEAR(KTV::detail::bandDeviation(-0.1, 0.0, band), 1.0, 1e-12);
    EXPECT_NEAR(KTV::detail::bandDeviation(0.1, 0.0, band), 1.0, 1e-12);
    EXPECT_EQ(KTV::detail::bandDeviation(0.0, 0.0, band), 0.0);
}

// A vertical cylinder of the radius about the tooth's axis, from above the margin to below the
// interface, as the tooth's sulcus and its extension.
KTV::PointMatrix sulcusCylinder(double radius)
{
    const int rows = 16, cols = 36;
    KTV::PointMatrix grid(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
        {
            const double a = 2.0 * M_PI * c / (cols - 1);
            grid.getPoint(unsigned(r), unsigned(c)) =
                KTV::Point3(radius * std::cos(a), 2.0 - 0.6 * r, radius * std::sin(a));
        }
    return grid;
}

// The tree's cast outputs carry the cylinder as the tooth's sulcus extension.
void addSulcus(MarginTissueTree& tree, double radius)
{
    tree.features = KTV::test::buildDfd2Fixture(tree.id.id);
    auto* box = dynamic_cast<KTV::FeatureBox*>(tree.features->getGapFeature(0, 0, "box"));
    ASSERT_NE(box, nullptr);
    box->gingivalMargins.clear();
    box->gingivalSulci = {sulcusCylinder(radius)};
    box->gingivalSulciExtended = {sulcusCylinder(radius)};
    tree.features->gapTeeth[0].front() = {tree.abutment->getNumber()};
    for (KTV::Dfd2OutputComp* output : KTV::createGapOutputs(tree.id, 0, tree.features.get()))
        tree.root.addChild(output);
}

// The base-surface set-up's mapping: lower bound -B, upper bound the gap G.
std::vector<double> solveFollow(MarginTissueTree& tree, double blanching, double gap)
{
    const KTV::OptWeightConfig weights("BaseSurface.Default", 1.0);
    KTV::BaseSurfaceFollowSulcusValidator rule(1, &weights, -blanching, gap);
    EXPECT_TRUE(rule.parallelSafe);
    EXPECT_FALSE(rule.allowDuplicate());
    rule.init(tree.abutment, nullptr);
    rule.solve();
    return rule.penalties;
}

TEST(BaseSurfaceFollowSulcus, OneTermPerSampleOfEverySecondProfile)
{
    MarginTissueTree tree(8);
    addSulcus(tree, 6.0);
    KTV::Dfd2OutputComp* output = tree.root.getDfd2Output(8);
    ASSERT_NE(output, nullptr);
    ASSERT_NE(output->getSulcusExtension(0), nullptr);
    EXPECT_EQ(output->getSulcusExtension(1), nullptr) << "out of range";
    EXPECT_NE(output->getSulcusExtension(0), output->getExtendedSulcus(0));

    KTV::BaseSurface& base = *tree.abutment->getBaseSurface();
    KTV::PointMatrix grid;
    base.getSurfacePointMatrix(grid);
    ASSERT_GT(grid.rows(), 2u);
    const int s0 = base.getSulcusStartColumn();
    std::size_t perProfile = 0;
    for (int j = s0; j < int(grid.cols()) - 1; j += 2)
        ++perProfile;
    const std::size_t profiles = (grid.rows() + 1) / 2;
    const std::vector<double> near = solveFollow(tree, 1.0, 0.05);
    EXPECT_EQ(near.size(), profiles * perProfile);
    for (double p : near)
        EXPECT_TRUE(std::isfinite(p) && p >= 0.0);
}

// The ideal offset scales with the sample's height, so a sulcus twice as far costs the samples
// below the top more: their targets are their share of the top's gap, not the gap itself.
TEST(BaseSurfaceFollowSulcus, FartherSulcusCostsMore)
{
    MarginTissueTree nearTree(8);
    addSulcus(nearTree, 5.0);
    MarginTissueTree farTree(8);
    addSulcus(farTree, 8.0);
    const std::vector<double> near = solveFollow(nearTree, 1.0, 0.05);
    const std::vector<double> far = solveFollow(farTree, 1.0, 0.05);
    ASSERT_EQ(near.size(), far.size());
    ASSERT_FALSE(near.empty());
    EXPECT_GT(std::accumulate(far.begin(), far.end(), 0.0), std::accumulate(near.begin(), near.end(), 0.0));
}

TEST(BaseSurfaceFollowSulcus, NoSulcusDataNoTerms)
{
    MarginTissueTree tree(8);
    tree.addCastOutputs(1.0); // no gingival surfaces
    EXPECT_TRUE(solveFollow(tree, 1.0, 0.05).empty());
    MarginTissueTree bare(8);
    EXPECT_TRUE(solveFollow(bare, 1.0, 0.05).empty()) << "no output at all";
}

// The base-surface optimisation's rules in one parallel pass over one base surface while the
// emergence profile moves: the same layout every pass and the single-threaded residuals.
TEST(BaseSurfaceRules, ParallelPassOverOneBaseSurfaceGivesTheSingleThreadedResiduals)
{
    MarginTissueTree single(8);
    MarginTissueTree multi(8);
    addSulcus(single, 6.0);
    addSulcus(multi, 6.0);
    const KTV::OptWeightConfig base("BaseSurface.Default", 5.0);
    KTV::CSolver singleSolver(false);
    KTV::CSolverMultiThreaded multiSolver(false);
    multiSolver.setThreadCount(4);
    for (auto [solver, tree] :
         {std::pair<KTV::CSolver*, MarginTissueTree*>{&singleSolver, &single}, {&multiSolver, &multi}})
    {
        solver->add(tree->abutment, nullptr,
                    std::make_unique<KTV::BaseSurfaceFollowSulcusValidator>(1, &base, -1.0, 0.05));
        solver->add(tree->abutment, nullptr,
                    std::make_unique<KTV::CrownBaseSurfaceValidator>(1, &base, true));
        solver->add(tree->abutment, nullptr, std::make_unique<KTV::BaseEPSCurvatureValidator>(1, &base));
        solver->add(tree->abutment, nullptr,
                    std::make_unique<KTV::AnatomicalSupportTissueValidator>(1, &base));
    }
    std::size_t layout = 0;
    for (int pass = 0; pass < 3; ++pass)
    {
        SCOPED_TRACE(pass);
        for (MarginTissueTree* tree : {&single, &multi})
        {
            KTV::AbutmentParameters a = tree->abutment->getParams();
            a.setEpsFacialWidth(2.4 + 0.2 * pass);
            a.setEpsLingualHeight(0.6 + 0.3 * pass);
            a.setEpsLeftRadius(0.5 + 0.1 * pass);
            tree->abutment->setAbutmentParameters(a);
        }
        singleSolver.solve(false);
        multiSolver.solve(false);
        if (pass == 0)
            layout = singleSolver.getResiduals().size();
        EXPECT_GT(layout, 0u);
        EXPECT_EQ(singleSolver.getResiduals().size(), layout);
        ASSERT_EQ(multiSolver.getResiduals().size(), layout);
        for (std::size_t k = 0; k < layout; ++k)
            EXPECT_NEAR(multiSolver.getResiduals()[k], singleSolver.getResiduals()[k], 1e-12) << k;
    }
}

} // namespace
