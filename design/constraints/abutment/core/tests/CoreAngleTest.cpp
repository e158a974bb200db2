/*
 * Checks the rule that limits the tilt of a core against its implant axis and demands a minimum
 * taper that depends on the crown. A table drives each case through both forms of the rule: the
 * default one, which validates, logs and invalidates the abutment, and the weighted one, which
 * fills two penalties and logs nothing. The crown kind reaches the rule through material answers
 * held in static storage, so they have to be stored before the rule is solved and cleared
 * afterwards.
 */
#include "design/constraints/abutment/core/CoreAngle.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// The expected penalties are the amounts by which a limit is missed, in the units noted. For
// example, angle 125 tilts 35 degrees from upright, 5 over the limit of 30, so 5 * deg is
// expected.
struct CoreAngleRow
{
    const char* what;
    double angleFl, angleMd;
    int material; // a DetermineMaterial question answered yes, or -1
    double draft;
    double anglePenalty; // radians
    double taperPenalty; // degrees
    std::vector<std::string> reported;
};

TEST(CoreAngle, AxisLimitAndMinimumTaperByCrownKind)
{
    const double deg = M_PI / 180.0;
    // With no crown on top the taper limit is 0, so a draft of -1 is short by 1. The three crown
    // kinds need 3: a draft of 2 is short by 1, and 0.5 by 2.5. Both limits are inclusive, as the
    // rows at exactly 30 degrees and at taper 3 show.
    const std::vector<CoreAngleRow> rows = {
        {"upright, no crown on top", 90, 90, -1, 3.0, 0.0, 0.0, {}},
        {"exactly 30 degrees", 120, 90, -1, 3.0, 0.0, 0.0, {}},
        {"35 degrees facial-lingual",
         125,
         90,
         -1,
         3.0,
         5.0 * deg,
         0.0,
         {"core to implant angle exceeds limit", "move FL or BL angle towards 90deg."}},
        {"35 degrees mesial-distal",
         90,
         55,
         -1,
         3.0,
         5.0 * deg,
         0.0,
         {"core to implant angle exceeds limit", "move FL or BL angle towards 90deg."}},
        {"negative taper, no crown on top",
         90,
         90,
         -1,
         -1.0,
         0.0,
         1.0,
         {"taper angle below limit for cemented crown", "increase taper angle."}},
        {"cemented crown, taper 2",
         90,
         90,
         KTV::DetermineMaterial::HardCementedCrown,
         2.0,
         0.0,
         1.0,
         {"taper angle below limit for cemented crown", "increase taper angle."}},
        {"cemented crown, taper 3", 90, 90, KTV::DetermineMaterial::HardCementedCrown, 3.0, 0.0, 0.0, {}},
        {"Dovren crown, taper 1",
         90,
         90,
         KTV::DetermineMaterial::HardDovren,
         1.0,
         0.0,
         2.0,
         {"taper angle below limit for cemented crown", "increase taper angle."}},
        {"temporary crown, taper 0.5",
         90,
         90,
         KTV::DetermineMaterial::TempCrown,
         0.5,
         0.0,
         2.5,
         {"taper angle below limit for temp crown", "increase taper angle."}},
    };
    for (const CoreAngleRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Mode 0 is validation, mode 1 the weighted optimisation pass. Everything is rebuilt for
        // each, because a violation leaves the abutment invalid and would affect the next run.
        for (const int mode : {0, 1})
        {
            KTV::DetermineMaterial::clearAnswers();
            // Each question gets an explicit yes or no, so nothing depends on answers from an
            // earlier row; a material of -1 leaves them all at no. The answers have to be stored
            // for the same tooth, 8, that the fixture builds.
            for (int q : {KTV::DetermineMaterial::HardCementedCrown, KTV::DetermineMaterial::HardDovren,
                          KTV::DetermineMaterial::TempCrown, KTV::DetermineMaterial::DovrenCrown})
                KTV::DetermineMaterial::storeAnswer(10003206, 8, q, q == row.material);
            AbutmentTooth tooth;
            tooth.tree.unit->getAbutmentTransformParameters().setAngleFl(row.angleFl);
            tooth.tree.unit->getAbutmentTransformParameters().setAngleMd(row.angleMd);
            tooth.record().setPoiDraft(row.draft);
            // The capture has to exist before the rule runs, since it collects what is logged
            // during init and solve.
            KTV::test::LogCapture log("morvane.zpr.constraints.toothpartdesign");
            KTV::OptWeightConfig weights("Abutment.Default", 1.0);
            std::unique_ptr<KTV::CoreAngle> rule = mode == 0 ? std::make_unique<KTV::CoreAngle>()
                                                             : std::make_unique<KTV::CoreAngle>(1, &weights);
            rule->weight = 1.0;
            rule->init(tooth.tree.abutment, nullptr);
            rule->solve();
            const bool axisViolated = row.anglePenalty > 0.0;
            if (mode == 1)
            {
                // The order is fixed: the axis penalty first, the taper penalty second, and both
                // are present even when zero.
                ASSERT_EQ(rule->penalties.size(), 2u);
                EXPECT_NEAR(rule->penalties[0], row.anglePenalty, 1e-9);
                EXPECT_NEAR(rule->penalties[1], row.taperPenalty, 1e-9);
                EXPECT_TRUE(log.messagesAt("WARN").empty());
                // Too steep a core is invalid in both passes.
                EXPECT_EQ(tooth.tree.abutment->shiftValid(), !axisViolated);
                continue;
            }
            EXPECT_TRUE(rule->penalties.empty());
            // Validation invalidates the abutment for a taper shortfall as well, whereas the
            // weighted pass above does so only for the axis.
            EXPECT_EQ(tooth.tree.abutment->shiftValid(), row.reported.empty());
            std::vector<std::string> expected;
            // The reported texts come in pairs of violation and action, so a row needs an even
            // number of them.
            for (std::size_t k = 0; k < row.reported.size(); k += 2)
            {
                expected.push_back("VIOLATION (Tooth 8): " + row.reported[k]);
                expected.push_back("   ACTION (Tooth 8): " + row.reported[k + 1]);
            }
            EXPECT_EQ(log.messagesAt("WARN"), expected);
        }
    }
    KTV::DetermineMaterial::clearAnswers();
}

TEST(CoreAngle, InvalidAbutmentIsNotCheckedInValidation)
{
    AbutmentTooth tooth;
    // A tilt of 40 degrees would be reported on a valid abutment, so an empty log shows that the
    // rule stopped before checking.
    tooth.tree.unit->getAbutmentTransformParameters().setAngleFl(130.0);
    tooth.tree.abutment->setShiftActive(false);
    KTV::test::LogCapture log("morvane.zpr.constraints.toothpartdesign");
    KTV::CoreAngle rule;
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    EXPECT_TRUE(log.messagesAt("WARN").empty());
    EXPECT_TRUE(rule.allowDuplicate());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(rule.name.rfind("CoreAngle", 0), 0u);
}

} // namespace
