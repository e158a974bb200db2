/*
 * Exercises the rule that keeps a cement-retained or temporary crown within the milling blank, as
 * a validation that reports violations and as an optimisation that fills penalties. A test builds
 * a tooth whose crown shares the unit crown's model, chooses the blank diameter (in most cases
 * from the crown's own fit radius), then runs init before solve and reads the penalties, the
 * captured log and the crown's flags. The blank diameter is a setting that outlives a test, so the
 * tests that change it put 13.0 back at the end.
 */
#include "design/constraints/crown/CementedCrownBlankValidator.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "geometry/tests/LogCapture.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace blank_checks
{

const int kBlankCase = 10003206;

// Tooth 19 with abutment, the unit crown holding a statistical crown of the templates and the
// cement-retained or temporary crown sharing it, with a message child.
template <class Comp> struct BlankTooth
{
    // Stored material answers are cleared before the crown is built and again on destruction, so
    // no test sees another's answers; a test that needs one must store it after construction.
    // Without a statistical unit crown the model stays null and the component is built on that
    // null model.
    explicit BlankTooth(bool statisticalUnitCrown = true) : tree(kBlankCase, 19, true)
    {
        KTV::DetermineMaterial::clearAnswers();
        KTV::test::crownShapeData();
        if (statisticalUnitCrown)
        {
            model = new KTV::LSMCrown(19, 2, 0, false);
            tree.crown->setModel(model);
            model->update();
        }
        crown = new Comp("CementedCrown", tree.id, 19, model);
        tree.unit->addChild(crown);
        if (!crown->getConstraintMessageComp())
            new KTV::ConstraintMessageComp("ConstraintMessage", tree.id, 19, crown);
    }
    ~BlankTooth() { KTV::DetermineMaterial::clearAnswers(); }

    // The radius of the circle around the crown that the component fits.
    double fitRadius()
    {
        // The fit runs first because the radius read back is the one it computes.
        crown->fitBlank();
        return crown->getBlankFitRadius();
    }

    KTV::test::ToothTree tree;
    KTV::LSMCrown* model = nullptr;
    Comp* crown = nullptr;
};

// Changes the setting for whatever runs afterwards, not only for the calling test.
void setBlankDiameter(double diameter)
{
    KTV::test::addSetting("CementedCrown", "BlankDiameter", KTV::toString(diameter));
}

TEST(CementedCrownBlankValidator, EnclosingCircleBeyondTheBlankIsReportedWithoutScanning)
{
    // The circle's radius just over or under the blank radius minus 0.05 (as 6.46 and 6.44 mm are
    // for the 13.0 mm blank).
    for (double over : {0.01, -0.01})
    {
        // With over = 0.01 and a fit radius of 6.46 the diameter becomes 2 x (6.46 + 0.04) = 13.0,
        // whose limit of 6.45 the circle exceeds by 0.01. With over = -0.01 a radius of 6.44 gives
        // the same 13.0 and stays 0.01 inside.
        BlankTooth<KTV::CementedCrownComp> tooth;
        const double r = tooth.fitRadius();
        ASSERT_GT(r, 0.0);
        setBlankDiameter(2.0 * (r + 0.05 - over));
        KTV::test::LogCapture log("morvane.zpr.constraints.srcblankvalidator");
        KTV::CementedCrownBlankValidator rule;
        rule.init(tooth.crown, tooth.tree.crown);
        rule.solve();
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        const bool reported =
            std::find(warnings.begin(), warnings.end(),
                      "VIOLATION (Tooth 19): cemented crown exceeds blank width") != warnings.end();
        if (over > 0.0)
        {
            EXPECT_TRUE(reported);
            EXPECT_FALSE(tooth.crown->shiftValid());
            // No scan, so no closing total.
            EXPECT_TRUE(log.messagesAt("DEBUG").empty());
        }
        // Validation leaves the penalties empty whether or not the circle fits.
        EXPECT_TRUE(rule.penalties.empty());
    }
    setBlankDiameter(13.0);
}

TEST(CementedCrownBlankValidator, OptimisationGivesEightSectorsAndOneHeightPenalty)
{
    struct Case
    {
        const char* name;
        double diameter; // 0: twice the fit radius (every sample near the rim)
        bool zeroSectors;
    };
    const Case cases[] = {{"wide blank", 13.0, true}, {"tight blank", 0.0, false}};
    for (const Case& c : cases)
    {
        BlankTooth<KTV::CementedCrownComp> tooth;
        const double r = tooth.fitRadius();
        // The tight blank has exactly the crown's fit radius, so the outermost samples fall inside
        // the 0.1 margin and must cost something, while the 13.0 blank leaves the sectors at zero.
        setBlankDiameter(c.diameter > 0.0 ? c.diameter : 2.0 * r);
        KTV::OptWeightConfig weights("CementedCrownBlankValidatorTest.Sectors", 1.0);
        KTV::CementedCrownBlankValidator rule(1, &weights);
        EXPECT_TRUE(rule.parallelSafe);
        rule.init(tooth.crown, tooth.tree.crown);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 9u) << c.name;
        const double sectorSum = [&]
        {
            double sum = 0.0;
            for (int k = 0; k < 8; ++k)
                sum += rule.penalties[static_cast<std::size_t>(k)];
            return sum;
        }();
        if (c.zeroSectors)
            EXPECT_EQ(sectorSum, 0.0) << c.name;
        else
        {
            EXPECT_GT(sectorSum, 0.0) << c.name;
            // Each sector's value is its largest excess, never more than the 0.1 margin plus the
            // overshoot of the farthest point.
            for (int k = 0; k < 8; ++k)
                EXPECT_LE(rule.penalties[static_cast<std::size_t>(k)], 0.2) << k;
        }
        // The crown stays far below the blank height of 16.5 mm.
        EXPECT_EQ(rule.penalties[8], 0.0) << c.name;
        // The same layout on the next pass.
        rule.solve();
        // Nine again and not eighteen: a second solve must replace the earlier penalties, not
        // append to them.
        EXPECT_EQ(rule.penalties.size(), 9u);
    }
    setBlankDiameter(13.0);
}

TEST(CementedCrownBlankValidator, TemporaryCrownRaisesItsFlagAndReportsOnlyWhileValid)
{
    // The flag and the report are separate: a crown that is already invalid still gets its flag
    // raised, but the warning is left out.
    for (bool alreadyInvalid : {false, true})
    {
        BlankTooth<KTV::TempCrownComp> tooth;
        const double r = tooth.fitRadius();
        setBlankDiameter(2.0 * r);
        if (alreadyInvalid)
            tooth.crown->setShiftActive(false);
        KTV::test::LogCapture log("morvane.zpr.constraints.srcblankvalidator");
        KTV::CementedCrownBlankValidator rule;
        rule.init(tooth.crown, tooth.tree.crown);
        rule.solve();
        EXPECT_TRUE(tooth.crown->exceedsBlank());
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        const bool reported =
            std::find(warnings.begin(), warnings.end(),
                      "VIOLATION (Tooth 19): temp crown exceeds blank width") != warnings.end();
        EXPECT_EQ(reported, !alreadyInvalid);

        // A pass that fits clears the flag again.
        setBlankDiameter(13.0);
        // A fresh rule on the same crown shows that the flag follows the latest pass, even though
        // the crown was refused before.
        KTV::CementedCrownBlankValidator fitting;
        fitting.init(tooth.crown, tooth.tree.crown);
        fitting.solve();
        EXPECT_FALSE(tooth.crown->exceedsBlank());
    }
    setBlankDiameter(13.0);
}

TEST(CementedCrownBlankValidator, TemporaryCrownOutOfOcclusionWithoutUnitModelGivesNineZeros)
{
    BlankTooth<KTV::TempCrownComp> tooth(false);
    // Stored after the fixture is built, because its constructor clears the answers.
    KTV::DetermineMaterial::storeAnswer(kBlankCase, 19, KTV::DetermineMaterial::OutOfOcclusionTempCrown,
                                        true);
    ASSERT_TRUE(tooth.crown->isOutOfOcclusion());
    KTV::test::LogCapture log("morvane.zpr.constraints.srcblankvalidator");
    KTV::OptWeightConfig weights("CementedCrownBlankValidatorTest.NoModel", 1.0);
    KTV::CementedCrownBlankValidator optimising(1, &weights);
    optimising.init(tooth.crown, tooth.tree.crown);
    optimising.solve();
    // With no model to scan, the eight sectors and the height value are still filled with zeros,
    // so the layout equals that of a scanned crown. The single debug message shows that the pass
    // ran to its closing total.
    EXPECT_EQ(optimising.penalties, std::vector<double>(9, 0.0));
    EXPECT_EQ(log.messagesAt("DEBUG").size(), 1u);

    KTV::CementedCrownBlankValidator validating;
    validating.init(tooth.crown, tooth.tree.crown);
    validating.solve();
    EXPECT_TRUE(validating.penalties.empty());
    // The capture spans both passes, so neither the optimising nor the validating one may have
    // warned.
    EXPECT_TRUE(log.messagesAt("WARN").empty());
    EXPECT_FALSE(tooth.crown->exceedsBlank());
}

} // namespace blank_checks
