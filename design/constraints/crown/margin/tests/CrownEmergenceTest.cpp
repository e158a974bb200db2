/*
 * Checks two rules on one fixture tooth. The first carries the crown's four side angles into the
 * abutment record, capped by what the lead-in allows and floored at 0; the second penalises the
 * gap between base surface and crown at 16 positions. A crown subclass supplies the side angles,
 * and CrownTooth ties it to the margin and the unit's placement before a rule is initialised. The
 * flags on record and unit are cleared before solve, so what they show afterwards is the rule's
 * doing.
 */
#include "data/material/DetermineMaterial.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/margin/CrownEmergenceAngles.h"
#include "design/constraints/crown/margin/CrownEmergenceAnglesValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/AnteriorCrown.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// The real parametric crown with its four side angles (facial, lingual, left, right) given.
class GivenAnglesCrown : public KTV::AnteriorCrown
{
public:
    void getEmergenceAngles(double& facial, double& lingual, double& left, double& right) override
    {
        facial = angles[0];
        lingual = angles[1];
        left = angles[2];
        right = angles[3];
    }
    // The order is facial, lingual, left, right, while computeLeadInAngles fills facial, left,
    // lingual, right. Left is therefore index 2 here but index 1 in the limits.
    std::array<double, 4> angles = {20.0, 20.0, 20.0, 20.0};
};

// The fixture tooth with a crown model over its margin.
struct CrownTooth
{
    CrownTooth()
    {
        crown = new GivenAnglesCrown();
        // The component gets the same raw pointer that the struct keeps; the struct does not
        // delete it and the tests use it to set or read angles.
        tooth.tree.crown->setModel(crown);
        crown->setMargin(tooth.margin->getMarginModel());
        crown->setTransformParameters(&tooth.tree.unit->getCrownTransformParameters());
    }
    AbutmentTooth tooth;
    GivenAnglesCrown* crown = nullptr;
};

TEST(CrownEmergenceAngles, CrownAnglesLimitedByTheLeadInBecomeTheAbutmentAngles)
{
    for (const bool overdenture : {false, true})
    {
        SCOPED_TRACE(overdenture);
        // The answers are static and outlive a loop pass, so they are cleared before each pass and
        // once more at the end of the test.
        KTV::DetermineMaterial::clearAnswers();
        KTV::DetermineMaterial::storeAnswer(10003206, 8, KTV::DetermineMaterial::ConusOverdenture,
                                            overdenture);
        CrownTooth t;
        KTV::CrownEmergenceAngles rule;
        rule.init(t.tooth.tree.crown, nullptr);
        // What the lead-in allows per side (facial, left, lingual, right).
        std::array<double, 4> allowed{};
        rule.computeLeadInAngles({89.0, 89.0, 89.0, 89.0}, allowed);
        // Limits above 5 keep the left request, allowed[1] - 5, positive. Otherwise the floor at 0
        // would interfere and the left side would no longer show an angle passing through
        // unchanged.
        for (double a : allowed)
            ASSERT_GT(a, 5.0);
        // Facial above its limit, left below, lingual negative, right exactly at it.
        t.crown->angles = {allowed[0] + 5.0, -5.0, allowed[1] - 5.0, allowed[3]};
        KTV::AbutmentParameters& record = t.tooth.record();
        record.setBaseChanged(false);
        t.tooth.tree.unit->setNeedsResolve(false);
        t.tooth.tree.abutment->setShiftActive(false); // the validity is not asked

        KTV::test::LogCapture log("morvane.zpr.constraints.emergenceangle");
        rule.solve();
        if (overdenture)
        {
            // With the overdenture answer the record is left alone: lingual reads 20 although the
            // crown asks for -5, and the base flag stays clear.
            EXPECT_EQ(record.getEmergAngleFace(), 20.0);
            EXPECT_EQ(record.getEmergAngleLing(), 20.0);
            EXPECT_FALSE(record.isBaseChanged());
            continue;
        }
        EXPECT_NEAR(record.getEmergAngleFace(), allowed[0], 1e-9);
        EXPECT_NEAR(record.getEmergAngleLeft(), allowed[1] - 5.0, 1e-9);
        EXPECT_EQ(record.getEmergAngleLing(), 0.0);
        EXPECT_NEAR(record.getEmergAngleRight(), allowed[3], 1e-9);
        EXPECT_TRUE(record.isBaseChanged());
        // Written without a log line and without asking for another pass.
        EXPECT_TRUE(log.lines().empty());
        EXPECT_FALSE(t.tooth.tree.unit->needsResolve());
        EXPECT_EQ(t.tooth.tree.abutment->getBaseSurface()->abutmentParameters.getEmergAngleLeft(),
                  record.getEmergAngleLeft());

        // The same angles again change nothing.
        record.setBaseChanged(false);
        // The record now holds the limited values. Comparing it with the raw crown angles would
        // see facial 5 degrees apart again and flag the base on every pass.
        rule.solve();
        EXPECT_FALSE(record.isBaseChanged());
    }
    KTV::DetermineMaterial::clearAnswers();
}

TEST(CrownEmergenceAnglesValidator, SixteenPenaltiesAlongTheMarginInEveryPass)
{
    CrownTooth t;
    KTV::OptWeightConfig weights("Default", 1.0);
    for (const int mode : {1, 0})
    {
        KTV::CrownEmergenceAnglesValidator rule(mode, &weights);
        rule.weight = 1.0;
        rule.init(t.tooth.tree.crown, nullptr);
        KTV::test::LogCapture log("morvane.zpr.constraints.crownemergenceanglesvalidator");
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 16u) << mode;
        EXPECT_EQ(rule.name.rfind("CrownEmergenceAnglesValidator [", 0), 0u);
        KTV::BaseSurface& base = *t.tooth.tree.abutment->getBaseSurface();
        for (int k = 0; k < 16; ++k)
        {
            // The positions run from 0 to 15/16, so k = 4 is 0.25. Position 1 is left out.
            const double at = k / 16.0;
            EXPECT_NEAR(rule.penalties[k],
                        std::fabs(base.getEmergenceAngleAt(at) - t.crown->getEmergenceAngle(at)), 1e-12)
                << k;
        }
        EXPECT_TRUE(log.messagesAt("WARN").empty());
        EXPECT_EQ(log.messagesAt("DEBUG").back().rfind(rule.name + " - TOTAL PENALTY =", 0), 0u);
        // A second pass keeps the layout.
        rule.solve();
        // A pass replaces the penalties instead of appending to them, so the count is 16 and not
        // 32.
        EXPECT_EQ(rule.penalties.size(), 16u);
    }
    // This rule has been through neither init nor solve, so its name still lacks the bracketed
    // part checked above.
    KTV::CrownEmergenceAnglesValidator rule(1, &weights);
    EXPECT_EQ(rule.name, "CrownEmergenceAnglesValidator");
    EXPECT_FALSE(rule.allowDuplicate());
    KTV::CrownEmergenceAngles adjuster;
    EXPECT_EQ(adjuster.name, "CrownEmergenceAngles");
    EXPECT_FALSE(adjuster.parallelSafe);
    EXPECT_FALSE(adjuster.allowDuplicate());
}

TEST(CrownEmergenceAnglesValidator, ToothWithoutACrownModelKeepsTheLayout)
{
    AbutmentTooth tooth;
    tooth.tree.crown->setModel(nullptr);
    KTV::OptWeightConfig weights("Default", 1.0);
    KTV::CrownEmergenceAnglesValidator rule(1, &weights);
    rule.init(tooth.tree.crown, nullptr);
    rule.solve();
    // Sixteen zeros rather than an empty list: the number of penalties does not depend on a crown
    // model being there.
    EXPECT_EQ(rule.penalties, std::vector<double>(16, 0.0));
}

} // namespace
