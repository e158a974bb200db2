// The emergence-profile curvature terms of the base surface by shape code and tissue option, the
// bone terms of the listed interfaces, the bulge of a profile over its neighbours' tops.
#include "data/records/Preference.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/base/BaseEPSCurvatureValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/BaseSurface.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// The preference's emergence shape that gives the shape code: 0 concave (code 1), 1 convex
// (code 2), 2 straight (code 0).
void useShape(AbutmentTooth& tooth, int emergenceShape, int marginWidthOption = 0)
{
    KTV::Preference preference;
    preference.setEmergenceShape(emergenceShape);
    preference.setMarginWidthOption(marginWidthOption);
    tooth.tree.abutment->usePreference(preference);
}

struct CurvatureRun
{
    std::vector<double> penalties;
    std::vector<double> concavity; // the base surface's lists of the same update
    std::vector<double> convexity;
};

CurvatureRun runCurvature(AbutmentTooth& tooth, const char* set = "BaseSurface.Default")
{
    const KTV::OptWeightConfig weights(set, 1.0);
    KTV::BaseEPSCurvatureValidator rule(1, &weights);
    EXPECT_TRUE(rule.keepOnCallingThread);
    EXPECT_TRUE(rule.parallelSafe);
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    EXPECT_FALSE(rule.keepOnCallingThread);
    CurvatureRun run;
    run.penalties = rule.penalties;
    KTV::Preference preference;
    tooth.tree.abutment->getPreference(preference);
    tooth.tree.abutment->getBaseSurface()->updateAndRead(preference, false,
                                                         [&](const KTV::BaseSurface& model)
                                                         {
                                                             run.concavity = model.reflexCornerDepths;
                                                             run.convexity = model.cornerDepths;
                                                         });
    return run;
}

TEST(EpsCurvature, TermsByShapeCode)
{
    struct Row
    {
        const char* what;
        int shape;
        bool concavityTerms, convexityTerms;
        std::size_t late; // surface concavity (8) or convex targets (0 or 12)
    };
    for (const Row& row : {Row{"concave (1): convexity and surface concavity", 0, false, true, 8},
                           Row{"straight (0): balance and reference only", 2, false, false, 0}})
    {
        SCOPED_TRACE(row.what);
        AbutmentTooth tooth(19);
        useShape(tooth, row.shape);
        const CurvatureRun run = runCurvature(tooth);
        const std::size_t measured =
            (row.concavityTerms ? run.concavity.size() : 0) + (row.convexityTerms ? run.convexity.size() : 0);
        EXPECT_EQ(run.penalties.size(), measured + 4 + 8 + row.late);
    }
    // Convex (2): the concavity values, then the convex targets when two margin sides stand above
    // 1 mm (the fixture's do).
    AbutmentTooth tooth(19);
    useShape(tooth, 1);
    const CurvatureRun run = runCurvature(tooth);
    const std::size_t early = run.concavity.size() + 4 + 8;
    ASSERT_TRUE(run.penalties.size() == early || run.penalties.size() == early + 12) << run.penalties.size();
    for (std::size_t k = 0; k < run.concavity.size(); ++k)
        EXPECT_NEAR(run.penalties[k], 5.0 * run.concavity[k], 1e-12) << k;
}

TEST(EpsCurvature, KeepOutZoneDoublesTheConvexityWeight)
{
    for (bool keepOut : {false, true})
    {
        SCOPED_TRACE(keepOut);
        AbutmentTooth tooth(19);
        useShape(tooth, 0);
        tooth.tree.abutment->interface().koHeight = keepOut ? 1.0 : 0.0;
        const CurvatureRun run = runCurvature(tooth);
        ASSERT_GE(run.penalties.size(), run.convexity.size());
        for (std::size_t k = 0; k < run.convexity.size(); ++k)
            EXPECT_NEAR(run.penalties[k], (keepOut ? 10.0 : 5.0) * run.convexity[k], 1e-12) << k;
    }
}

// Balance and reference terms: weighted 1.0 for a concave or convex shape, 0.2 for a straight one,
// none with tissue option 3.
TEST(EpsCurvature, BalanceAndReferenceWeights)
{
    struct Row
    {
        const char* what;
        int shape, option;
        double balance, reference;
    };
    for (const Row& row : {Row{"concave", 0, 0, 0.3, 1.0}, Row{"straight", 2, 0, 0.3, 0.2},
                           Row{"no tissue displacement", 0, 3, 0.0, 0.0}})
    {
        SCOPED_TRACE(row.what);
        AbutmentTooth tooth(19);
        useShape(tooth, row.shape, row.option);
        KTV::AbutmentParameters a = tooth.record();
        a.setEpsFacialHeight(1.0);
        a.setEpsLingualHeight(1.5);
        a.setEpsLeftHeight(0.5);
        a.setEpsRightHeight(2.0);
        tooth.tree.abutment->setAbutmentParameters(a);
        const CurvatureRun run = runCurvature(tooth);
        const std::size_t start = row.shape == 0 ? run.convexity.size() : 0;
        ASSERT_GE(run.penalties.size(), start + 12);
        const double balance[4] = {0.5, 1.0, 1.0, 0.5};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(run.penalties[start + k], row.balance * balance[k], 1e-12) << k;
        KTV::AbutmentParameters reference = tooth.record();
        tooth.tree.abutment->deriveEpsFromMargin(&reference, row.shape == 0);
        const KTV::AbutmentParameters& r = tooth.record();
        EXPECT_NEAR(run.penalties[start + 4],
                    row.reference * std::hypot(r.getEpsFacialWidth() - reference.getEpsFacialWidth(),
                                               r.getEpsFacialHeight() - reference.getEpsFacialHeight()),
                    1e-12);
        EXPECT_NEAR(run.penalties[start + 8],
                    row.reference * 0.1 * std::fabs(r.getEpsFacialRadius() - reference.getEpsFacialRadius()),
                    1e-12);
    }
}

TEST(EpsCurvature, BoneTermsOnlyForTheListedInterfaces)
{
    std::vector<std::size_t> counts;
    for (int id : {76, 78})
    {
        AbutmentTooth tooth(19);
        useShape(tooth, 2);
        tooth.tree.abutment->interface().interfaceId = id;
        counts.push_back(runCurvature(tooth).penalties.size());
    }
    EXPECT_EQ(counts[1], counts[0] + 8);
}

// 40 profiles from radius 2 to 3 rising to height 4 (y = -4), profile 0 to height 4.5 (heights
// are -y).
KTV::PointMatrix bulgingGrid()
{
    const int rows = 40, cols = 9;
    KTV::PointMatrix grid(rows, cols);
    for (int r = 0; r < rows; ++r)
    {
        const double a = 2.0 * M_PI * r / rows;
        for (int c = 0; c < cols; ++c)
        {
            const double radius = 2.0 + (3.0 - 2.0) * c / (cols - 1);
            const double top = r == 0 ? 4.5 : 4.0;
            grid.getPoint(unsigned(r), unsigned(c)) =
                KTV::Point3(radius * std::sin(a), -top * c / (cols - 1), radius * std::cos(a));
        }
    }
    return grid;
}

TEST(EpsCurvature, BulgeOfAProfileOverItsNeighboursTops)
{
    const KTV::PointMatrix grid = bulgingGrid();
    // q = 10: profile 0 against the tops of 1..9 and of 30..39, x flattened.
    const double left = KTV::BaseEPSCurvatureValidator::measureProfileBulge(0, 1, 9, 0, grid);
    const double right = KTV::BaseEPSCurvatureValidator::measureProfileBulge(0, 30, 39, 0, grid);
    EXPECT_GT(left, 0.0);
    EXPECT_GT(right, 0.0);
    // A profile no higher than its neighbours' tops has none.
    EXPECT_EQ(KTV::BaseEPSCurvatureValidator::measureProfileBulge(20, 21, 29, 0, grid), 0.0);
    // A polyline of one point uses that point; of none answers 0.
    const double single = KTV::BaseEPSCurvatureValidator::measureProfileBulge(0, 1, 1, 0, grid);
    EXPECT_GE(single, 0.0);
    EXPECT_EQ(KTV::BaseEPSCurvatureValidator::measureProfileBulge(0, 5, 4, 0, grid), 0.0);
    // Only points whose nearest polyline point has the greater y count; the largest distance wins.
    KTV::PointMatrix flat(2, 2);
    flat.getPoint(0, 0) = KTV::Point3(0.0, 0.0, 1.0);
    flat.getPoint(0, 1) = KTV::Point3(0.0, 1.0, 1.0);
    flat.getPoint(1, 0) = KTV::Point3(0.0, 0.0, 2.0);
    flat.getPoint(1, 1) = KTV::Point3(0.0, 3.0, 2.0);
    EXPECT_NEAR(KTV::BaseEPSCurvatureValidator::measureProfileBulge(0, 1, 1, 0, flat), std::sqrt(10.0), 1e-12)
        << "profile 0's first point against the single top (0, 3, 2)";
    flat.getPoint(1, 1) = KTV::Point3(0.0, 0.5, 2.0);
    EXPECT_NEAR(KTV::BaseEPSCurvatureValidator::measureProfileBulge(0, 1, 1, 0, flat), std::hypot(0.5, 1.0),
                1e-12)
        << "the point above the top is no candidate";
}

TEST(EpsCurvature, RadiusOfTheFirstPointAboveAHeight)
{
    const KTV::PointMatrix grid = bulgingGrid();
    KTV::Transformer upright;
    KTV::makePoiTransform(0.0, 0.0, 90.0, 90.0, upright);
    // Profile 10 rises 0.5 per column (4 over 8 steps) from radius 2 to 3.
    EXPECT_NEAR(KTV::BaseEPSCurvatureValidator::radiusAtHeight(grid, upright, 10, 1.2), 2.0 + 3.0 / 8.0,
                1e-12);
    EXPECT_EQ(KTV::BaseEPSCurvatureValidator::radiusAtHeight(grid, upright, 10, 3.6), 0.0)
        << "the last column is not examined";
    EXPECT_EQ(KTV::BaseEPSCurvatureValidator::radiusAtHeight(grid, upright, 40, 1.0), 0.0)
        << "no such profile";
}

} // namespace
