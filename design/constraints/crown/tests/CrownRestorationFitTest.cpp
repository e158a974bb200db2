// The crown restoration fit: when it runs, its optimisations and what comes back into the crown.
#include "design/constraints/crown/CrownRestoration.h"

#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace restoration_fit_checks
{

using KTV::Point3;

// Sets the process-wide fit flags for one test, back to off afterwards.
struct FitFlags
{
    FitFlags(bool requested, bool all, int active)
    {
        KTV::restorationFitRequested = requested;
        KTV::fitAllCrowns = all;
        KTV::activeToothNumber = active;
    }
    ~FitFlags()
    {
        KTV::restorationFitRequested = false;
        KTV::fitAllCrowns = false;
        KTV::activeToothNumber = 0;
    }
};

// Statistical crown 19 with its gap output and, when asked, a restoration target: a plane 1 mm
// facial of the crown frame's origin.
struct FitTooth
{
    explicit FitTooth(bool withTarget) : crown(19)
    {
        output = new KTV::Dfd2OutputComp("Dfd2Output", crown.tree.id, 0, nullptr, 1);
        output->setTeeth({19});
        crown.tree.root->addChild(output);
        if (withTarget)
        {
            KTV::PointMatrix grid(3, 3);
            KTV::PointMatrix colors(3, 3);
            for (unsigned i = 0; i < 3; ++i)
                for (unsigned j = 0; j < 3; ++j)
                    grid.getPoint(i, j) = crown.tree.crown->localToWorldPoint(
                        Point3(-30.0 + 30.0 * i, -30.0 + 30.0 * j, -6.0), false);
            output->addChild(
                new KTV::RestorationTargetComp("RestorationTarget", crown.tree.id, 0, grid, colors));
        }
    }
    // The optimiser modes run, in order, as the optimiser names them.
    std::vector<std::string> fit(bool contralateral)
    {
        KTV::test::LogCapture log("morvane.lib.crownoptimizer.toothpartoptimizer");
        KTV::CrownRestoration rule(contralateral);
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(crown.tree.crown, nullptr);
        rule.solve();
        std::vector<std::string> modes;
        parameterLines = 0;
        for (const std::string& line : log.messagesAt("INFO"))
        {
            if (line.rfind("[Mode]: ", 0) == 0)
                modes.push_back(line);
            if (line.rfind("Parameters: ", 0) == 0)
                ++parameterLines;
        }
        return modes;
    }
    KTV::test::StatisticalCrownTooth crown;
    KTV::Dfd2OutputComp* output = nullptr; // owned by the case
    int parameterLines = 0;
};

TEST(CrownRestorationFit, RunsOnlyOnRequestForTheActiveToothWithItsReference)
{
    {
        FitTooth t(true);
        FitFlags flags(false, false, 19);
        EXPECT_TRUE(t.fit(false).empty());
    }
    {
        // Another tooth is active and not every crown is fitted.
        FitTooth t(true);
        FitFlags flags(true, false, 3);
        EXPECT_TRUE(t.fit(false).empty());
    }
    {
        // No restoration target: the target fit has no reference.
        FitTooth t(false);
        FitFlags flags(true, false, 19);
        EXPECT_TRUE(t.fit(false).empty());
    }
}

TEST(CrownRestorationFit, ContralateralFitIsOneOptimisationTargetFitTwo)
{
    {
        // The contralateral fit needs no restoration target; fitAllCrowns overrides the active tooth.
        FitTooth t(false);
        FitFlags flags(true, true, 3);
        EXPECT_EQ(t.fit(true), std::vector<std::string>{"[Mode]: Using mirrored cast..."});
        EXPECT_EQ(t.parameterLines, 1);
    }
    {
        FitTooth t(true);
        FitFlags flags(true, false, 19);
        const KTV::TransformParameters before = *t.crown.tree.crown->getTransformParameters();
        EXPECT_EQ(t.fit(false),
                  (std::vector<std::string>{"[Mode]: Using restoration...",
                                            "[Mode]: Fitting occlusal area using restoration..."}));
        EXPECT_EQ(t.parameterLines, 1);
        // The fitted placement is the crown's and the model's update state is back.
        const KTV::TransformParameters& after = *t.crown.tree.crown->getTransformParameters();
        const bool moved = std::fabs(after.getAngleFl() - before.getAngleFl()) > 1e-9 ||
                           std::fabs(after.getAngleMd() - before.getAngleMd()) > 1e-9 ||
                           std::fabs(after.getHexRotation() - before.getHexRotation()) > 1e-9;
        EXPECT_TRUE(moved);
        EXPECT_FALSE(t.crown.model->updatesSuspended);
        EXPECT_TRUE(t.crown.model->morphingOn);
    }
}

TEST(CrownRestorationFit, ModelCoefficientsAndTheirBoundsInTheSnapshot)
{
    KTV::test::StatisticalCrownTooth statistical(19);
    KTV::ToothPartSnapshot snapshot;
    statistical.tree.crown->prepareModelCoefficients(snapshot, false);
    std::vector<double> coefficients;
    statistical.model->getModelCoefficients(coefficients);
    EXPECT_EQ(snapshot.crownParameters.getPcaCoef(), coefficients);
    ASSERT_EQ(snapshot.values1.size(), statistical.model->eigenvalueList.size());
    for (std::size_t i = 0; i < snapshot.values1.size(); ++i)
    {
        const double spread = 1.5 * std::sqrt(statistical.model->eigenvalueList[i]);
        EXPECT_NEAR(snapshot.values1[i], -spread, 1e-12);
        EXPECT_NEAR(snapshot.values2[i], spread, 1e-12);
    }
    // A parametric crown has no coefficients: the snapshot stays as it was.
    KTV::test::ParametricCrownTooth parametric(19);
    KTV::ToothPartSnapshot untouched;
    untouched.values1 = {4.0};
    parametric.tree.crown->prepareModelCoefficients(untouched, false);
    EXPECT_EQ(untouched.values1, std::vector<double>{4.0});
    EXPECT_TRUE(untouched.crownParameters.getPcaCoef().empty());
}

} // namespace restoration_fit_checks
