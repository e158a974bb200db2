// The anatomical screw-retained crown follows the unit's statistical crown: parameters, transform,
// model mode, placement and shape.
#include "components/crowns/AnatomicalSRCrownComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/abutment/CrownToAnatomicalSRCrownConvert.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/lsmcrown/LSMCrown.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Tooth 19: the unit's crown on a statistical crown, beside it an anatomical screw-retained crown
// on a statistical crown of its own (of the template type given, 0 for the tooth's own).
struct AnatomicalPair
{
    // The target hangs on the same unit as the source crown but gets an LSMCrown of its own, so a
    // test can change one model and see whether the rule carries the change to the other.
    explicit AnatomicalPair(int targetType = 0) : settings({}), source(19)
    {
        target = new KTV::AnatomicalSRCrownComp("AnatomicalSRCrown", source.tree.id, 19);
        source.tree.unit->addChild(target);
        targetModel = new KTV::LSMCrown(19, 2, 0, false);
        target->setModel(targetModel);
        // The mode has to be chosen before update() below, so that the first update already works
        // on the requested templates. With 0 the model keeps the mode it was constructed with.
        if (targetType != 0)
            targetModel->setModelMode(targetType);
        targetModel->update();
    }
    // Declared before source, so the settings are in place when the tooth is built and are
    // destroyed only after it.
    KTV::test::AbutmentSettings settings;
    KTV::test::StatisticalCrownTooth source;
    KTV::AnatomicalSRCrownComp* target = nullptr;
    KTV::LSMCrown* targetModel = nullptr; // owned by the target
};

// One init serves two solves with different values, so a rule that copied only at init or on the
// first solve would fail the second round.
TEST(CrownToAnatomicalSRCrownConvert, EditedCrownParametersAndTransformAreFollowed)
{
    AnatomicalPair pair;
    KTV::CrownToAnatomicalSRCrownConvert rule(0);
    EXPECT_TRUE(rule.runAfterInterrupt);
    EXPECT_TRUE(rule.name.empty());
    rule.init(pair.target, pair.source.tree.crown);
    EXPECT_TRUE(rule.isFor(pair.target));
    EXPECT_TRUE(rule.isFor(pair.source.tree.crown));
    EXPECT_FALSE(rule.isFor(pair.source.tree.unit));
    for (double round : {0.35, 0.8})
    {
        SCOPED_TRACE(round);
        // The edits are made after init, directly in the source crown's records, so solve() has to
        // read them at the time it runs.
        pair.source.tree.crown->getAnatomicalCrownParameters().setFacialLeftRound(round);
        KTV::TransformParameters* t = pair.source.tree.crown->getTransformParameters();
        ASSERT_NE(t, nullptr);
        t->setCenterFl(round);
        // The angle differs from both 90 and the other round: 0.35 gives 93.5 and 0.8 gives 98.
        t->setAngleMd(90.0 + 10.0 * round);
        rule.solve();
        EXPECT_NEAR(pair.target->getCrownParameters().getFacialLeftRound(), round, 1e-12);
        const KTV::TransformParameters* copied = pair.target->getTransformParameters();
        EXPECT_NEAR(copied->getCenterFl(), round, 1e-12);
        EXPECT_NEAR(copied->getAngleMd(), 90.0 + 10.0 * round, 1e-12);
    }
}

TEST(CrownToAnatomicalSRCrownConvert, PlacementAndShapeOfTheStatisticalCrown)
{
    AnatomicalPair pair;
    // Scaling the source first makes its coefficients its own. Otherwise two models of the same
    // tooth could agree without the rule doing anything.
    KTV::test::scaleAlongX(*pair.source.model, 1.2);
    std::vector<double> wanted;
    pair.source.model->getModelCoefficients(wanted);
    KTV::CrownToAnatomicalSRCrownConvert rule(0);
    rule.init(pair.target, pair.source.tree.crown);
    rule.solve();
    std::vector<double> got;
    pair.targetModel->getModelCoefficients(got);
    // The sizes must match before the loop, which indexes wanted by the length of got.
    ASSERT_EQ(got.size(), wanted.size());
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(got[k], wanted[k], 1e-9) << k;
    EXPECT_EQ(pair.targetModel->getModelMode(), pair.source.model->getModelMode());
}

// A target on the second molar's templates takes the first molar's before the placement.
TEST(CrownToAnatomicalSRCrownConvert, TargetSwitchesToTheCrownsModelMode)
{
    AnatomicalPair pair(7);
    // Both modes are asserted beforehand, because the switch from 7 to 6 proves nothing unless the
    // two models really start apart.
    ASSERT_EQ(pair.targetModel->getModelMode(), 7);
    ASSERT_EQ(pair.source.model->getModelMode(), 6);
    KTV::test::scaleAlongX(*pair.source.model, 0.9);
    std::vector<double> wanted;
    pair.source.model->getModelCoefficients(wanted);
    KTV::CrownToAnatomicalSRCrownConvert rule(0);
    rule.init(pair.target, pair.source.tree.crown);
    rule.solve();
    EXPECT_EQ(pair.targetModel->getModelMode(), 6);
    std::vector<double> got;
    pair.targetModel->getModelCoefficients(got);
    ASSERT_EQ(got.size(), wanted.size());
    // Only the first coefficient is compared here; the full list is compared in the test above,
    // where the modes agree from the start.
    EXPECT_NEAR(got[0], wanted[0], 1e-9) << "the scale copied after the switch";
}

TEST(CrownToAnatomicalSRCrownConvert, WithoutItsPartsNothingHappens)
{
    AnatomicalPair pair;
    // A copy rather than a reference, so it keeps the old values even if solve() were to write to
    // the target.
    const KTV::CrownParameters before = pair.target->getCrownParameters();
    // The edited source value gives a mistaken copy something to show: it would turn up in the
    // target as 0.77.
    pair.source.tree.crown->getAnatomicalCrownParameters().setFacialLeftRound(0.77);
    KTV::test::LogCapture log("morvane.zpr.constraints.constraint");
    KTV::CrownToAnatomicalSRCrownConvert rule(0);
    rule.init(pair.target, pair.source.tree.unit); // a context of another kind
    EXPECT_FALSE(rule.isFor(nullptr));
    rule.solve();
    EXPECT_NEAR(pair.target->getCrownParameters().getFacialLeftRound(), before.getFacialLeftRound(), 1e-12);
    // The capture opens before the rule exists, so the single DEBUG message is the total for init,
    // isFor and solve together.
    EXPECT_EQ(log.messagesAt("DEBUG").size(), 1u);
}

TEST(CrownToAnatomicalSRCrownConvert, LoneScrewRetainedCrownGetsNoConversion)
{
    AnatomicalPair pair;
    KTV::CSolver solver(false);
    // With the crown as its own context the solver keeps nothing, so the list stays empty. The
    // same rule type with the unit's crown as context is kept, which shows that the context
    // decides.
    solver.add(pair.target, pair.target, std::make_unique<KTV::CrownToAnatomicalSRCrownConvert>(0));
    EXPECT_TRUE(solver.getConstraints().empty());
    solver.add(pair.target, pair.source.tree.crown,
               std::make_unique<KTV::CrownToAnatomicalSRCrownConvert>(0));
    EXPECT_EQ(solver.getConstraints().size(), 1u);
}

} // namespace
