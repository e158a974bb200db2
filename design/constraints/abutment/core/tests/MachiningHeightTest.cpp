/*
 * Checks the rule that objects to abutments too tall to machine. A row fixes the material answer,
 * interface diameter and cusp heights, then runs init and solve and compares penalties, validity
 * and log lines. The rule decides on its first solve whether the limit applies and keeps that
 * decision, so material and interface must be in place before then. Validation reports and
 * invalidates the abutment, while optimisation only returns a penalty. Material answers live in a
 * store shared between tests, which is why they are cleared around each use.
 */
#include "data/material/DetermineMaterial.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/core/MachiningHeightLimitValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/AbutmentOcclusion.h"
#include "geometry/tests/LogCapture.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// Mode 0 validates and mode 1 optimises, so a row can expect a report or penalties but not both.
// An empty list means that the limit does not apply or that the row validates, which differs from
// a single penalty of 0.
struct MachiningRow
{
    const char* what;
    int tooth;
    bool zirconia;
    double interface;
    double facial, lingual; // cusp heights
    int mode;
    bool reported;                 // validation
    std::vector<double> penalties; // optimisation, weight 1
};

// Validation reports from 13 upwards, inclusive. The penalty starts 0.1 earlier: 12.9 costs 0,
// 12.95 costs 0.05 and 13.5 costs 0.6. For tooth 19 the higher cusp counts, so a lingual 13.2 is
// reported, while tooth 8 looks at the facial cusp alone and passes with the same heights.
TEST(MachiningHeightLimit, HeightAtTheLimitIsReportedAndPenalisedFromJustBelow)
{
    const std::vector<MachiningRow> rows = {
        {"zirconia: never limited", 8, true, 3.5, 14.0, 14.0, 0, false, {}},
        {"zirconia, optimisation: no penalty", 8, true, 3.5, 14.0, 14.0, 1, false, {}},
        {"interface 3.6: not limited", 8, false, 3.6, 14.0, 14.0, 0, false, {}},
        {"interface 3.5, exactly 13", 8, false, 3.5, 13.0, 13.0, 0, true, {}},
        {"12.95 passes", 8, false, 3.5, 12.95, 12.95, 0, false, {}},
        {"optimisation 12.9", 8, false, 3.5, 12.9, 12.9, 1, false, {0.0}},
        {"optimisation 12.95", 8, false, 3.5, 12.95, 12.95, 1, false, {0.05}},
        {"optimisation 13.5", 8, false, 3.5, 13.5, 13.5, 1, false, {0.6}},
        {"molar: the higher lingual cusp counts", 19, false, 3.5, 12.0, 13.2, 0, true, {}},
        {"central: the facial cusp only", 8, false, 3.5, 12.0, 13.2, 0, false, {}},
    };
    for (const MachiningRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Removes the previous row's answer, since the store is static and outlives the fixture.
        KTV::DetermineMaterial::clearAnswers();
        KTV::DetermineMaterial::storeAnswer(10003206, row.tooth, KTV::DetermineMaterial::Zirconia,
                                            row.zirconia);
        AbutmentTooth tooth(row.tooth);
        tooth.tree.abutment->interface().interfaceDia = row.interface;
        KTV::AbutmentParameters a = tooth.record();
        a.setCuspHeightFacial(row.facial);
        a.setCuspHeightLingual(row.lingual);
        tooth.tree.abutment->setAbutmentParameters(a);
        KTV::test::LogCapture log("morvane.zpr.constraints.machiningheightlimitvalidator");
        KTV::OptWeightConfig weights("Abutment.Default", 20.0);
        std::unique_ptr<KTV::MachiningHeightLimitValidator> rule =
            row.mode == 0 ? std::make_unique<KTV::MachiningHeightLimitValidator>()
                          : std::make_unique<KTV::MachiningHeightLimitValidator>(1, &weights);
        // Replaces the 20.0 taken from the weight table, so that the penalties equal the plain
        // excess in height.
        rule->weight = 1.0;
        rule->init(tooth.tree.abutment, nullptr);
        rule->solve();
        // Has to stop the test on a mismatch, because the loop below indexes both lists.
        ASSERT_EQ(rule->penalties.size(), row.penalties.size());
        for (std::size_t k = 0; k < row.penalties.size(); ++k)
            EXPECT_NEAR(rule->penalties[k], row.penalties[k], 1e-9);
        // Only a report invalidates the abutment; at 13.5 in optimisation it stays valid despite
        // the penalty.
        EXPECT_EQ(tooth.tree.abutment->shiftValid(), !row.reported);
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        if (row.reported)
        {
            ASSERT_EQ(warnings.size(), 2u);
            EXPECT_EQ(warnings[0],
                      "VIOLATION (Tooth " + std::to_string(row.tooth) + "): abutment too high for machining");
            EXPECT_EQ(warnings[1],
                      "   ACTION (Tooth " + std::to_string(row.tooth) + "): lower abutment height");
        }
        else
        {
            EXPECT_TRUE(warnings.empty());
        }
        // Configured once, with its four lines.
        const std::vector<std::string> debug = log.messagesAt("DEBUG");
        ASSERT_GE(debug.size(), 4u);
        EXPECT_EQ(debug[0], "height limit: " + KTV::toString(13.0));
        EXPECT_EQ(debug[1], std::string("isZirconia: ") + (row.zirconia ? "1" : "0"));
        EXPECT_EQ(debug[2], "interfaceDiameter: " + KTV::toString(row.interface));
        // Both conditions are needed, and a diameter of exactly 3.5 still counts: 3.6 is already
        // free of the limit.
        const bool applies = !row.zirconia && row.interface <= 3.5;
        EXPECT_EQ(debug[3], std::string("meet criteria?: ") + (applies ? "1" : "0"));
    }
    // A failed ASSERT returns before reaching this line, so the clear at the start of each test is
    // needed as well.
    KTV::DetermineMaterial::clearAnswers();
}

// Starts with a 3.5 interface, where the limit applies, and then widens it to 5.0, where a new
// rule would not apply it. The existing rule must keep its decision, otherwise the single penalty
// would vanish between solves and change the number of residuals.
TEST(MachiningHeightLimit, ConfiguredOnceForTheRulesLife)
{
    KTV::DetermineMaterial::clearAnswers();
    KTV::DetermineMaterial::storeAnswer(10003206, 8, KTV::DetermineMaterial::Zirconia, false);
    AbutmentTooth tooth(8);
    tooth.tree.abutment->interface().interfaceDia = 3.5;
    KTV::OptWeightConfig weights("Abutment.Default", 20.0);
    KTV::MachiningHeightLimitValidator rule(1, &weights);
    EXPECT_EQ(rule.weight, 20.0);
    EXPECT_TRUE(rule.parallelSafe);
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    ASSERT_TRUE(rule.configured);
    ASSERT_TRUE(rule.limitApplies);
    // A wider implant later does not switch the limit off.
    tooth.tree.abutment->interface().interfaceDia = 5.0;
    rule.solve();
    EXPECT_TRUE(rule.limitApplies);
    EXPECT_EQ(rule.penalties.size(), 1u);
    EXPECT_TRUE(rule.needsSolve());
    EXPECT_TRUE(rule.allowDuplicate());
    KTV::DetermineMaterial::clearAnswers();
}

// Both overrides have to take effect for the abutment to become invalid: 4.5 lies above the
// default diameter bound of 3.5 but within 5.0, and 9.5 exceeds 9.0 but not the default 13.
TEST(MachiningHeightLimit, LimitComesFromTheSettings)
{
    KTV::DetermineMaterial::clearAnswers();
    KTV::DetermineMaterial::storeAnswer(10003206, 8, KTV::DetermineMaterial::Zirconia, false);
    AbutmentTooth tooth(8, {"*Occlusal*HeightLimitValue: 9.0", "*Occlusal*MaxInterfaceDiameter: 5.0"});
    tooth.tree.abutment->interface().interfaceDia = 4.5;
    KTV::AbutmentParameters a = tooth.record();
    a.setCuspHeightFacial(9.5);
    tooth.tree.abutment->setAbutmentParameters(a);
    KTV::MachiningHeightLimitValidator rule;
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    EXPECT_EQ(rule.heightLimit, 9.0);
    EXPECT_TRUE(rule.limitApplies);
    EXPECT_FALSE(tooth.tree.abutment->shiftValid());
    KTV::DetermineMaterial::clearAnswers();
}

} // namespace
