// The crown optimiser's arch fitting on a real combined arch (generated crown templates and dual
// shape model): the crown angles and the fit coefficients come from the tooth's crown on the arch.
#include "design/constraints/OptWeightConfig.h"
#include "design/optim/CrownOptParameters.h"
#include "design/optim/CrownOptimizer.h"
#include "design/optim/tests/KindFixtures.h"

#include "components/teeth/tests/DesignPoolTest.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/case/ACMComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "geometry/tests/LogCapture.h"
#include "tools/fixtures/DualArchModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using brandel::CombinedArchComponent;
using KTV::CrownOptimizer;
using KTV::CrownOptParameters;
using KTV::OptWeightConfig;
using KTV::SetupOptions;
using KTV::test::KindCase;

// Parameterised fixture: every test below runs once for each design back end. Arch data and tooth
// index entries must be in place before a Run is created, because its constructor already asks the
// arch for the crown of tooth 8.
class CrownOnArch : public KTV::test::DesignPoolTest
{
protected:
    void SetUp() override
    {
        DesignPoolTest::SetUp();
        KTV::fixtures::writeArchData(file("root"));
        // The case number has to match the one given to the arch in Run.
        indexTooth(10003206, 107);
        indexTooth(10003206, 108);
    }

    // Tooth 8 with the arch set on its optimiser; the unit placement is the arch crown's own
    // placement, so the crown sits upright at the unit's origin.
    struct Run
    {
        // Tree and arch are initialised before the constructor body, which uses both.
        KindCase tree{{8}};
        CombinedArchComponent arch{nullptr, brandel::CaseId(10003206), 0};
        KTV::LSMCrown* crown = nullptr;

        Run()
        {
            crown = arch.getCrownComponent(8)->getCrownModel();
            KTV::Vector3 scale, shift, angles;
            crown->getPlacement(scale, shift, angles);
            const KTV::XForm placement(angles[0], angles[1], angles[2],
                                       KTV::Triplet(shift[0], shift[1], shift[2]),
                                       KTV::Triplet(1.0, 1.0, 1.0));
            // The unit placement takes the crown's angles and shift but ones for the scales, so
            // the crown's own scales stay out of it and show up only in the fitted coefficients.
            tree.snapshots[8].xform = arch.getUpperArchTransform() * placement;
        }

        // The table and optimiser live only for this call, so results are read afterwards from the
        // snapshot and the component tree, which belong to Run.
        void apply(int mode = 8)
        {
            const SetupOptions options;
            CrownOptParameters table(&tree.snapshots, 0, mode, options);
            CrownOptimizer optimizer(true, &table, tree.root.get(), &mode, &options,
                                     OptWeightConfig("Default", 1.0));
            // The arch has to be set before apply, since the angles and fit values are taken from
            // the crown on it.
            optimizer.setArchComponent(&arch);
            optimizer.apply(8, tree.snapshots[8]);
        }
    };
};

INSTANTIATE_TEST_SUITE_P(BackEnds, CrownOnArch, KTV::test::designBackEnds(), KTV::test::backEndName);

TEST_P(CrownOnArch, UprightCrownTakesTheArchScalesAndTheExtraFitValues)
{
    Run run;
    KTV::ToothPartSnapshot& s = run.tree.snapshots[8];
    // Starts away from upright, so the 90 degrees expected later must have been written by the
    // fit.
    s.crownTransform.setAngleFl(70.0);
    s.scale1 = 1.1;
    s.scale2 = 1.2;
    s.scale3 = 0.95;
    s.shift1 = 0.25;
    s.shift2 = -0.5;
    s.shift3 = 0.75;
    // The model mode decides which coefficient list is filled and checked: mode 2 uses the PCA
    // list, any other the ACM list.
    const bool pca = run.crown->getModelMode() == 2;
    // Eight entries leave two beyond the six fit values, and the marker 9.0 shows whether the fit
    // wrote past its range.
    std::vector<double> coefficients(8, 9.0);
    if (pca)
        s.crownParameters.setPcaCoef(coefficients);
    else
        s.crownParameters.setAcmCoef(coefficients);
    KTV::Vector3 scale, shift, angles;
    // Read before the fit, so the expected values rest on the arch crown's own scales.
    run.crown->getPlacement(scale, shift, angles);

    run.apply();

    EXPECT_NEAR(s.crownTransform.getAngleFl(), 90.0, 1e-6);
    EXPECT_NEAR(s.crownTransform.getAngleMd(), 90.0, 1e-6);
    // The remainder folds full turns away, so a rotation just under 360 degrees counts as almost
    // 0.
    EXPECT_NEAR(std::remainder(s.crownTransform.getHexRotation(), 360.0), 0.0, 1e-6);
    const std::vector<double> fitted = pca ? s.crownParameters.getPcaCoef() : s.crownParameters.getAcmCoef();
    ASSERT_EQ(fitted.size(), 8u);
    // Each scale is the snapshot's extra factor times the arch crown's scale. The shifts come out
    // as set, because the unit placement already coincides with the crown's.
    EXPECT_NEAR(fitted[0], 1.1 * scale[0], 1e-9);
    EXPECT_NEAR(fitted[1], 1.2 * scale[1], 1e-9);
    EXPECT_NEAR(fitted[2], 0.95 * scale[2], 1e-9);
    EXPECT_NEAR(fitted[3], 0.25, 1e-6);
    EXPECT_NEAR(fitted[4], -0.5, 1e-6);
    EXPECT_NEAR(fitted[5], 0.75, 1e-6);
    EXPECT_EQ(fitted[6], 9.0) << "only the six fit values change";
    // The crown component took the fitted angles.
    EXPECT_NEAR(run.tree.units[8]->getCrownTransformParameters().getAngleFl(), 90.0, 1e-6);
}

// Both lists are emptied, so the test holds whichever one the model mode selects. An empty list is
// tolerated: the coefficients are skipped while the angles are still updated.
TEST_P(CrownOnArch, EmptyCoefficientListIsLeftAloneWithOneWarning)
{
    Run run;
    KTV::ToothPartSnapshot& s = run.tree.snapshots[8];
    s.crownParameters.setPcaCoef({});
    s.crownParameters.setAcmCoef({});
    // The capture has to exist before apply runs, or the warning would be missed.
    KTV::test::LogCapture log("morvane.lib.crownoptimizer.toothpartoptimizer");
    run.apply();
    EXPECT_TRUE(s.crownParameters.getPcaCoef().empty());
    EXPECT_TRUE(s.crownParameters.getAcmCoef().empty());
    // Comparing the whole list also fails on a second warning. The expected text names the ACM
    // list for every back end.
    EXPECT_EQ(log.messagesAt("WARN"),
              std::vector<std::string>{"info._cparam.GetACMCoef() returned acm_coef vector with no elements. "
                                       "Skipping update of acm_coef values."});
    EXPECT_NEAR(s.crownTransform.getAngleFl(), 90.0, 1e-6) << "the angles are still taken";
}

// Three entries cannot hold the six fit values. Unlike an empty list, which only logs a warning, a
// partly filled one must throw.
TEST_P(CrownOnArch, TooShortCoefficientListIsRefused)
{
    Run run;
    KTV::ToothPartSnapshot& s = run.tree.snapshots[8];
    s.crownParameters.setPcaCoef({1.0, 1.0, 1.0});
    s.crownParameters.setAcmCoef({1.0, 1.0, 1.0});
    EXPECT_THROW(run.apply(), std::invalid_argument);
}

} // namespace
