/*
 * Checks the rule that compares the margin's radius with the top boundary of the abutment base,
 * point by point. The difference is base radius less margin radius, so a positive value means that
 * the base sticks out beyond the margin. Initialised with a margin, the rule fills penalties for
 * the optimiser and reports nothing; initialised with an abutment, it leaves the penalties empty,
 * logs the violations and marks the part's shift invalid. The tests build a round margin of radius
 * 4 and replace the base boundary with points at chosen offsets, so each difference is known in
 * advance.
 */
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/margin/MarginWidthLimitValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::test::AbutmentTooth;

// Above -0.01 the penalty is 2 + 20 * diff, so 0.05 gives 3 and 0.2 gives 6. From -0.01 down it is
// 0.1 + diff, not less than 0, so -0.05 gives 0.05. The value therefore jumps from 0.09 to about
// 1.8 at that knee. A violation is a separate test and needs more than 0.05; exactly 0.05 still
// passes.
TEST(MarginWidthLimit, PenaltyKneesAndTheViolationTolerance)
{
    const struct
    {
        double diff;
        bool violates;
        double penalty;
    } rows[] = {
        {0.05, false, 3.0},   {0.0500001, true, 3.000002}, {0.0, false, 2.0},
        {-0.01, false, 0.09}, {-0.0099, false, 1.802},     {-0.05, false, 0.05},
        {-0.1, false, 0.0},   {-0.5, false, 0.0},          {0.2, true, 6.0},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(KTV::detail::marginWidthViolates(row.diff), row.violates) << row.diff;
        EXPECT_NEAR(KTV::detail::marginWidthPenalty(row.diff), row.penalty, 1e-9) << row.diff;
    }
}

// A round margin of radius 4 at one height, and a base top boundary of n points at radius
// 4 + offsets[i] (offsets repeat).
struct RoundTooth
{
    RoundTooth(int n, const std::vector<double>& offsets, const std::vector<std::string>& lines = {})
        : tooth(8, lines)
    {
        KTV::MarginParameters m = tooth.margin->getParams();
        m.setWidthFl(8.0);
        m.setWidthMd(8.0);
        m.setHeightFacial(2.0);
        m.setHeightLingual(2.0);
        m.setHeightLeft(2.0);
        m.setHeightRight(2.0);
        tooth.margin->setMarginParameters(m);
        tooth.margin->getMarginModel()->elliptic = true;
        tooth.margin->getMarginModel()->update();
        // The base surface built first, its top boundary then replaced: the rule's own update
        // finds nothing to recompute.
        tooth.tree.abutment->getBaseSurface()->update();
        // The reference edits the surface's own boundary in place, so the update above has to come
        // first or it would overwrite these points.
        std::vector<Point3>& top = tooth.tree.abutment->getBaseSurface()->profileEndPoints;
        top.clear();
        for (int i = 0; i < n; ++i)
        {
            const double a = 2.0 * M_PI * i / n;
            // The offsets are reused in turn: 20 points with 4 offsets go round five times. The
            // list must not be empty, as its size is the divisor.
            const double r = 4.0 + offsets[static_cast<std::size_t>(i) % offsets.size()];
            top.emplace_back(r * std::cos(a), -2.0, r * std::sin(a));
        }
    }
    AbutmentTooth tooth;
};

TEST(MarginWidthLimit, OptimisationPenalisesEveryPairInOrder)
{
    RoundTooth round(20, {0.0, 0.2, -0.5, -0.05});
    KTV::OptWeightConfig weights("Margin.Default", 1.0);
    KTV::MarginWidthLimitValidator rule(1, &weights);
    rule.weight = 1.0;
    rule.init(round.tooth.margin, nullptr);
    rule.solve();
    ASSERT_EQ(rule.penalties.size(), 20u);
    // These are the penalties for the offsets 0, 0.2, -0.5 and -0.05 at weight 1. The small
    // tolerance allows for the margin being a sampled circle.
    const double expected[4] = {2.0, 6.0, 0.0, 0.05};
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_NEAR(rule.penalties[i], expected[i % 4], 2e-3) << i;
    // An optimisation pass reports nothing.
    EXPECT_TRUE(round.tooth.tree.abutment->shiftValid());
    rule.solve();
    // Still 20 and not 40: a second solve replaces the penalties.
    EXPECT_EQ(rule.penalties.size(), 20u);
}

TEST(MarginWidthLimit, PairsAreThinnedToEveryNthBaseTopPoint)
{
    // The counts match a step of n / 40 in whole numbers, but at least 1: 80 points give step 2
    // and 40 pairs, 100 points also give step 2 and so 50 pairs, and 39 points are all kept.
    for (const auto& [n, pairs] : {std::pair<int, std::size_t>{39, 39u}, {40, 40u}, {80, 40u}, {100, 50u}})
    {
        RoundTooth round(n, {-0.5});
        KTV::OptWeightConfig weights("Margin.Default", 1.0);
        KTV::MarginWidthLimitValidator rule(1, &weights);
        rule.init(round.tooth.margin, nullptr);
        rule.solve();
        EXPECT_EQ(rule.penalties.size(), pairs) << n;
    }
}

TEST(MarginWidthLimit, ValidationReportsOnceAtTheLastViolatingPair)
{
    for (const std::string checkInBase : {"Yes", "No"})
    {
        SCOPED_TRACE(checkInBase);
        // Of every five offsets, 0.2 and 0.3 exceed the tolerance, so 8 of the 20 pairs violate.
        // Both values of the setting must lead to the same report.
        RoundTooth round(20, {0.0, 0.2, 0.0, 0.3, 0.0}, {"*Model*MarginLimitCheckInBase: " + checkInBase});
        // An invalid part is checked too.
        round.tooth.tree.abutment->setShiftActive(false);
        // The capture has to exist before solve, which is when the messages are logged.
        KTV::test::LogCapture log("morvane.zpr.constraints.marginsofttissuevalidator");
        KTV::MarginWidthLimitValidator rule;
        rule.init(round.tooth.tree.abutment, nullptr);
        rule.solve();
        EXPECT_TRUE(rule.penalties.empty());
        EXPECT_FALSE(round.tooth.tree.abutment->shiftValid());
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        // Eight pairs violate, yet there is one violation line and one action line, so the warning
        // is given once per solve.
        ASSERT_EQ(warnings.size(), 2u);
        EXPECT_EQ(warnings[0], "VIOLATION (Tooth 8): margin width too small");
        EXPECT_EQ(warnings[1], "   ACTION (Tooth 8): increase margin width");
        // One DEBUG line per violating pair: eight of twenty.
        EXPECT_EQ(log.messagesAt("DEBUG").size(), 8u);
    }
    // Within the tolerance: no report.
    RoundTooth round(20, {0.04, -0.2});
    KTV::MarginWidthLimitValidator rule;
    rule.init(round.tooth.tree.abutment, nullptr);
    rule.solve();
    EXPECT_TRUE(round.tooth.tree.abutment->shiftValid());
    EXPECT_FALSE(rule.allowDuplicate());
}

} // namespace
