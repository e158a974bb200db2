/*
 * Checks that an abutment follows later changes of its crown: widths move the shoulders, cusp
 * values reshape the top, and a turn of the crown turns the abutment. The rule works on
 * differences, so its first pass only records the crown and a later pass applies what has changed
 * since. FollowingTooth sets known crown values and runs that first pass; a test then edits the
 * crown, solves again and compares the abutment with the state saved before. The final test covers
 * a statistical crown whose centre moves while its parameters stay the same.
 */
#include "design/constraints/AbutmentFollowCrown.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/bus/DesignFlags.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// The followed tooth with the rule switched on and its first (recording) pass run.
struct FollowingTooth
{
    // The crown values must be set before the first solve, because that pass makes them the
    // reference for later differences; the expected numbers in the tables below start from them.
    // The parameter hides the member of the same name, hence this->tooth in the body.
    explicit FollowingTooth(int tooth, const std::string& enabled = "on")
        : tooth(tooth, {"*Abutment*AbutmentFollowCrownEnabled: " + enabled})
    {
        KTV::CrownParameters& crown = crownRecord();
        crown.setContactWidthMd(8.0);
        crown.setContactWidthFl(9.0);
        crown.setCuspHeightFacial(7.0);
        crown.setCuspHeightLingual(6.0);
        crown.setCuspWidthMd(5.0);
        crown.setCuspWidthFl(4.0);
        crown.setCuspLocFacial(2.0);
        crown.setCuspLocLingual(3.0);
        crown.setLingualExtent(4.0);
        rule.init(this->tooth.tree.abutment, nullptr);
        // Saved after init but before the first solve, so that a change made by the recording pass
        // would show up in the tests.
        before = this->tooth.record();
        rule.solve();
    }
    // The switch is a global, so it is reset here to keep a later test from inheriting it.
    ~FollowingTooth() { KTV::abutmentFollowCrownEnabled = false; }
    KTV::CrownParameters& crownRecord() { return *tooth.tree.unit->getCrownParametersOfUnit(); }

    // The tooth is declared before the rule and so is destroyed after it, which keeps the tree
    // alive for as long as the rule that was initialised with it.
    AbutmentTooth tooth;
    KTV::AbutmentFollowCrown rule;
    KTV::AbutmentParameters before;
};

TEST(AbutmentFollowCrown, FirstPassOnlyRecordsTheCrown)
{
    FollowingTooth t(19);
    // An enabled rule stays due even after a pass that found nothing to do.
    EXPECT_TRUE(t.rule.needsSolve());
    EXPECT_TRUE(t.tooth.record().equals(t.before));
    EXPECT_TRUE(t.rule.followedCrownParameters.equals(t.crownRecord()));
    // Nothing changed: a second pass leaves the abutment as it is too.
    t.rule.solve();
    EXPECT_TRUE(t.tooth.record().equals(t.before));
}

// The contact width drops from 8 to 2, a change that moves the shoulders when the rule is on, yet
// the abutment must stay equal to its saved state.
TEST(AbutmentFollowCrown, SwitchedOffTheRuleIsNeverDueAndDoesNothing)
{
    FollowingTooth t(19, "off");
    EXPECT_FALSE(t.rule.needsSolve());
    t.crownRecord().setContactWidthMd(2.0);
    t.rule.solve();
    EXPECT_TRUE(t.tooth.record().equals(t.before));
}

// One row of the shoulder table. The widths are absolute values replacing the fixture's 8.0 and
// 9.0, while facialExtent is added to the crown's current extent.
struct ShoulderRow
{
    const char* what;
    int tooth;
    double widthMd, widthFl, facialExtent;
    double left, right, facial, lingual; // expected, before the fixture's 0.5 shoulders
};

// Half of a width change goes to each side, with the opposite sign, and the result is held between
// 0.2 and 1.5. For the slightly narrower molar the width falls from 8.0 to 7.6, so the left and
// right shoulders grow by 0.2 to 0.7; from 9.0 to 8.8 the facial and lingual ones grow by 0.1 to
// 0.6. On the central tooth the facial shoulder follows the extent instead: 0.5 - 0.3 = 0.2.
TEST(AbutmentFollowCrown, ShouldersFollowTheContactWidthsWithinTheirRange)
{
    const std::vector<ShoulderRow> rows = {
        // Wider by 2 mm: each side grows 1 mm beyond the crown, the shoulders shrink to the minimum.
        {"much wider molar", 19, 12.0, 13.0, 0.0, 0.2, 0.2, 0.2, 0.2},
        {"much narrower molar", 19, 2.0, 3.0, 0.0, 1.5, 1.5, 1.5, 1.5},
        {"slightly narrower molar", 19, 7.6, 8.8, 0.0, 0.7, 0.7, 0.6, 0.6},
        {"central: facial from the extent", 8, 7.6, 9.0, 0.3, 0.7, 0.7, 0.2, 0.5},
    };
    for (const ShoulderRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A new tooth per row, since a solved pass moves the reference and the next row would
        // otherwise start from this row's crown.
        FollowingTooth t(row.tooth);
        t.crownRecord().setContactWidthMd(row.widthMd);
        t.crownRecord().setContactWidthFl(row.widthFl);
        t.crownRecord().setFacialExtent(t.crownRecord().getFacialExtent() + row.facialExtent);
        t.rule.solve();
        const KTV::AbutmentParameters& a = t.tooth.record();
        EXPECT_NEAR(a.getShoulderLeft(), row.left, 1e-9);
        EXPECT_NEAR(a.getShoulderRight(), row.right, 1e-9);
        EXPECT_NEAR(a.getShoulderFacial(), row.facial, 1e-9);
        EXPECT_NEAR(a.getShoulderLingual(), row.lingual, 1e-9);
        EXPECT_TRUE(a.isCoreChanged());
        // The models draw the followed record and the rule now follows the new crown.
        EXPECT_EQ(t.tooth.tree.abutment->getCore()->abutmentParameters.getShoulderLeft(),
                  a.getShoulderLeft());
        // Unless the reference moves on with the crown, the next pass would apply the same
        // difference a second time.
        EXPECT_TRUE(t.rule.followedCrownParameters.equals(t.crownRecord()));
    }
}

// One row of the shape table: edit changes the crown after the recording pass, and check compares
// the abutment before and after the following pass.
struct ShapeRow
{
    const char* what;
    std::function<void(KTV::CrownParameters&)> edit;
    std::function<void(const KTV::AbutmentParameters& before, const KTV::AbutmentParameters& after)> check;
    // Optional change to the abutment ahead of that pass. Rows that leave it out get an empty
    // function, which tests as false in the loop.
    std::function<void(KTV::AbutmentParameters&)> abutment = {};
};

// Results beyond a limit are held at it, such as 0.97 for the round width and 1 for the cingulum
// radius. Where a divisor becomes zero, the step is skipped and the abutment keeps its value.
TEST(AbutmentFollowCrown, ShapeStepsClampAndSkipVanishingDenominators)
{
    const std::vector<ShapeRow> rows = {
        {"cusp angle carried over", [](KTV::CrownParameters& c) { c.setCuspAngle(c.getCuspAngle() + 4.0); },
         [](const KTV::AbutmentParameters& b, const KTV::AbutmentParameters& a)
         { EXPECT_NEAR(a.getCuspAngle(), b.getCuspAngle() + 4.0, 1e-12); }},
        {"cusp much wider mesial-distal: round width at 0.97",
         [](KTV::CrownParameters& c) { c.setCuspWidthMd(50.0); },
         [](const KTV::AbutmentParameters&, const KTV::AbutmentParameters& a)
         { EXPECT_NEAR(a.getCuspRoundWidth(), 0.97, 1e-12); }},
        {"zero cusp width: round width kept, finite", [](KTV::CrownParameters& c) { c.setCuspWidthMd(0.0); },
         [](const KTV::AbutmentParameters& b, const KTV::AbutmentParameters& a)
         { EXPECT_EQ(a.getCuspRoundWidth(), b.getCuspRoundWidth()); }},
        {"zero facial-lingual cusp width: radius kept",
         [](KTV::CrownParameters& c) { c.setCuspWidthFl(0.0); },
         [](const KTV::AbutmentParameters& b, const KTV::AbutmentParameters& a)
         { EXPECT_EQ(a.getCuspRadius(), b.getCuspRadius()); }},
        {"cusp height at the margin height: facial bevel step skipped",
         [](KTV::CrownParameters& c)
         {
             // At 1.5 the cusp height equals the facial margin height, so their difference, the
             // divisor of the contact height step, is zero.
             c.setCuspHeightFacial(1.5);
             // The contact height has to change as well; otherwise the bevel would match even if
             // the step were not skipped.
             c.setContactHeightFacial(c.getContactHeightFacial() + 1.0);
         },
         [](const KTV::AbutmentParameters& b, const KTV::AbutmentParameters& a)
         {
             // Step 2 scales the bevel with the cusp height; step 6 (the contact height) is skipped.
             const double scaled =
                 b.getBevelFacial() * (1.5 - 7.0) / b.getCuspHeightFacial() + b.getBevelFacial();
             // The crown's cusp height fell from 7.0 to 1.5, so the bevel changes by -5.5 divided
             // by the abutment's own cusp height, as a share of the old bevel.
             EXPECT_NEAR(a.getBevelFacial(), scaled, 1e-9);
         }},
        {"lingual slope much deeper: cingulum radius at 1",
         [](KTV::CrownParameters& c) { c.setLingualSlopeDepth(c.getLingualSlopeDepth() + 10.0); },
         [](const KTV::AbutmentParameters&, const KTV::AbutmentParameters& a)
         { EXPECT_EQ(a.getCingulumRadius(), 1.0); }},
        {"abutment facial cusp height 0: bevel and height kept",
         [](KTV::CrownParameters& c) { c.setCuspHeightFacial(c.getCuspHeightFacial() + 1.0); },
         [](const KTV::AbutmentParameters& b, const KTV::AbutmentParameters& a)
         { EXPECT_EQ(a.getCuspHeightFacial(), b.getCuspHeightFacial()); },
         [](KTV::AbutmentParameters& a) { a.setCuspHeightFacial(0.0); }},
        {"abutment lingual cusp height 0: lingual bevel and height kept",
         [](KTV::CrownParameters& c) { c.setCuspHeightLingual(c.getCuspHeightLingual() + 1.0); },
         [](const KTV::AbutmentParameters& b, const KTV::AbutmentParameters& a)
         { EXPECT_EQ(a.getCuspHeightLingual(), b.getCuspHeightLingual()); },
         [](KTV::AbutmentParameters& a) { a.setCuspHeightLingual(0.0); }},
        {"lingual cusp at the margin height: lingual bevel step skipped",
         [](KTV::CrownParameters& c)
         {
             // The lingual counterpart: the cusp height goes from 6.0 to the margin height 2.0, so
             // the scaling uses a change of -4.0 and the contact height step is skipped.
             c.setCuspHeightLingual(2.0);
             c.setContactHeightLingual(c.getContactHeightLingual() + 1.0);
         },
         [](const KTV::AbutmentParameters& b, const KTV::AbutmentParameters& a)
         {
             const double scaled =
                 b.getBevelLingual() * (2.0 - 6.0) / b.getCuspHeightLingual() + b.getBevelLingual();
             EXPECT_NEAR(a.getBevelLingual(), scaled, 1e-9);
         }},
        {"cusp locations summing to 0: locations kept",
         [](KTV::CrownParameters& c)
         {
             // The two locations add up to -3.0 + 3.0 = 0, which would be the divisor for sharing
             // out the change.
             c.setCuspLocFacial(-3.0);
             c.setCuspLocLingual(3.0);
         },
         [](const KTV::AbutmentParameters& b, const KTV::AbutmentParameters& a)
         {
             // Exact equality is meant here: a skipped step leaves the stored value untouched, so
             // no rounding can occur.
             EXPECT_EQ(a.getCuspLocFacial(), b.getCuspLocFacial());
             EXPECT_EQ(a.getCuspLocLingual(), b.getCuspLocLingual());
         }},
    };
    for (const ShapeRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        FollowingTooth t(19);
        if (row.abutment)
        {
            // The record is copied, edited and handed back through the abutment component rather
            // than changed in place.
            KTV::AbutmentParameters a = t.tooth.record();
            row.abutment(a);
            t.tooth.tree.abutment->setAbutmentParameters(a);
            // The state saved by the fixture predates this edit, so it is taken again; otherwise
            // the check would compare against the wrong abutment.
            t.before = t.tooth.record();
        }
        row.edit(t.crownRecord());
        t.rule.solve();
        const KTV::AbutmentParameters& after = t.tooth.record();
        row.check(t.before, after);
        // Going through the whole list of double fields catches a NaN or infinity from a division
        // in a field that the row's own check does not look at.
        for (const auto& field : KTV::AbutmentParameters::doubleFields())
            EXPECT_TRUE(std::isfinite((after.*field.get)())) << field.name;
    }
}

TEST(AbutmentFollowCrown, CrownTurnTurnsTheAbutment)
{
    FollowingTooth t(19);
    KTV::TransformParameters& crown = t.tooth.tree.unit->getCrownTransformParameters();
    // Both angles are copied as plain numbers before the solve, because the record they come from
    // is the one the rule changes.
    const double abutmentFl = t.tooth.tree.unit->getAbutmentTransformParameters().getAngleFl();
    const double hex = t.tooth.tree.unit->getAbutmentTransformParameters().getHexRotation();
    // The crown's record is edited through a reference, so the rule sees the turn at its next
    // pass: 4 degrees of tilt and 10 of hex rotation, both expected to be added to the abutment's
    // own angles.
    crown.setAngleFl(crown.getAngleFl() + 4.0);
    crown.setHexRotation(crown.getHexRotation() + 10.0);
    t.rule.solve();
    const KTV::TransformParameters& abutment = t.tooth.tree.unit->getAbutmentTransformParameters();
    EXPECT_NEAR(abutment.getAngleFl(), abutmentFl + 4.0, 1e-6);
    EXPECT_NEAR(abutment.getHexRotation(), hex + 10.0, 1e-9);
    // The shape did not change.
    EXPECT_EQ(t.tooth.record().getShoulderLeft(), t.before.getShoulderLeft());
    EXPECT_TRUE(t.rule.followedCrownTransform.equals(crown));
    t.tooth.tree.abutment->setModelTransformParameters();
}

// The statistical crown with its mesial-distal centre moved by a given amount.
class MovedStatisticalCrown : public KTV::LSMCrown
{
public:
    explicit MovedStatisticalCrown(int tooth) : LSMCrown(tooth, 2, 0, false) {}
    // Shifting the computed centre moves the crown while its parameters stay equal, so a
    // comparison of parameters alone would miss the move.
    double computeCentreX() override { return LSMCrown::computeCentreX() + shift; }
    double shift = 0.0;
};

TEST(AbutmentFollowCrown, StatisticalCrownMovedWithoutAParameterChangeMovesTheShoulders)
{
    KTV::fixtures::DataRoot data("abutment-follow-crown");
    KTV::fixtures::writeArchTemplates(data.acm());
    FollowingTooth t(19);
    auto* model = new MovedStatisticalCrown(19);
    // The pointer is kept so that the shift can be changed after the crown has received the model.
    t.tooth.tree.crown->setModel(model);
    ASSERT_TRUE(t.tooth.tree.crown->isAnatomical());
    // The fixture's rule has already recorded the crown as it was before this model was set. A
    // fresh rule makes its own recording pass with the statistical crown in place.
    KTV::AbutmentFollowCrown rule;
    rule.init(t.tooth.tree.abutment, nullptr);
    rule.solve();
    EXPECT_TRUE(t.tooth.record().equals(t.before));
    // The closing flow rule records the centres of the completed pass.
    model->recordReferenceCenters();
    model->shift = 0.25;
    rule.solve();
    const KTV::AbutmentParameters& a = t.tooth.record();
    // The crown moves by 0.25 while the abutment stays, so one shoulder gains what the other
    // loses: 0.75 on the left and 0.25 on the right, with an unchanged sum.
    EXPECT_NEAR(a.getShoulderLeft(), 0.5 + 0.25, 1e-9);
    EXPECT_NEAR(a.getShoulderRight(), 0.5 - 0.25, 1e-9);
    // The followed centre moves along with the model, so the next pass measures from the new
    // position.
    EXPECT_NEAR(rule.followedCrownTransform.getCenterMd(), model->getCenterMD(), 1e-12);
}

} // namespace
