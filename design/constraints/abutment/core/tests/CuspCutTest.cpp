/*
 * Checks how the cusp cut rule limits the bevel heights of an abutment and what it charges for
 * their shape. A test builds a tooth, writes cusp and bevel heights to its record, binds the rule
 * with init and then runs solve, after which the record, the unit's resolve flag, the log and the
 * penalties are compared. A rule built without arguments corrects and logs; one built with a pass
 * number and weights may lower a bevel silently, and fills its penalties once the tooth has been
 * asked for bevels. Expected values are often measured on the same tooth, so they follow the
 * fixture's geometry.
 */
#include "design/constraints/abutment/core/CuspCut.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "geometry/tests/LogCapture.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// Changes a copy of the record and writes it back whole, so parameters other than these four
// heights keep their values. The resolve flag is cleared last; if it is set after solve, the rule
// set it.
void setBevels(AbutmentTooth& tooth, double facialCusp, double lingualCusp, double facialBevel,
               double lingualBevel)
{
    KTV::AbutmentParameters a = tooth.record();
    a.setCuspHeightFacial(facialCusp);
    a.setCuspHeightLingual(lingualCusp);
    a.setBevelFacial(facialBevel);
    a.setBevelLingual(lingualBevel);
    tooth.tree.abutment->setAbutmentParameters(a);
    tooth.tree.unit->setNeedsResolve(false);
}

TEST(CuspCut, CoreBevelStartsComeFromTheCoreOrTheMargin)
{
    AbutmentTooth tooth(19);
    KTV::CuspCut rule;
    rule.init(tooth.tree.abutment, nullptr);
    double refF = -1.0, refL = -1.0;
    rule.coreBevelHeights(refF, refL);
    // The facial start is the height of the bevel point with the smallest z. Heights are the
    // negated y of a point, here and in the margin fallback below.
    const std::vector<KTV::Point3>& points = tooth.tree.abutment->getCore()->bevelPoints;
    if (!points.empty())
    {
        double minZ = points.front().z, maxZ = points.front().z;
        for (const KTV::Point3& p : points)
        {
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
        for (const KTV::Point3& p : points)
        {
            // Exact comparison is sound because minZ was copied from one of these points. The
            // break takes the first of several points with equal z, so the rule must settle ties
            // the same way.
            if (p.z == minZ)
            {
                EXPECT_EQ(refF, -p.y);
                break;
            }
        }
    }
    else
    {
        EXPECT_EQ(refF, -tooth.margin->getMarginModel()->getFacialPoint().y);
        EXPECT_EQ(refL, -tooth.margin->getMarginModel()->getLingualPoint().y);
    }
    EXPECT_TRUE(std::isfinite(refF));
    EXPECT_TRUE(std::isfinite(refL));
}

struct BevelRow
{
    const char* what;
    double facialBevel;
    double expected; // facial bevel after the validation pass; NAN: the core's start height
    // Also the expected resolve flag: a bevel that is moved must both be logged and ask for a new
    // resolve, and one that is kept must do neither.
    bool logged;
};

TEST(CuspCut, ValidationKeepsTheBevelBetweenTheCoreStartAndTheCuspTip)
{
    // The core's start height is measured on a separate tooth of the same number, because the last
    // row needs it before its own tooth exists.
    AbutmentTooth probe(19);
    KTV::CuspCut probeRule;
    probeRule.init(probe.tree.abutment, nullptr);
    double refF = 0.0, refL = 0.0;
    probeRule.coreBevelHeights(refF, refL);
    // Without this the rows would lose their meaning: 4.5 has to lie above the core start to count
    // as inside the band.
    ASSERT_LT(refF, 4.0);
    // The upper limit is the cusp height less 0.2, so 6.0 - 0.2 = 5.8. A bevel of exactly 5.8 is
    // left alone and not logged.
    const std::vector<BevelRow> rows = {
        {"exactly at the cusp height minus the distance", 5.8, 5.8, false},
        {"above it: lowered", 5.9, 5.8, true},
        {"inside the band", 4.5, 4.5, false},
        {"below the core start: raised to it", refF - 0.5, refF, true},
    };
    for (const BevelRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        AbutmentTooth tooth(19);
        setBevels(tooth, 6.0, 6.0, row.facialBevel, 4.5);
        KTV::test::LogCapture log("morvane.zpr.constraints.cuspcut");
        KTV::CuspCut rule;
        EXPECT_TRUE(rule.runAfterInterrupt);
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        EXPECT_NEAR(tooth.record().getBevelFacial(), row.expected, 1e-12);
        const std::vector<std::string> info = log.messagesAt("INFO");
        if (row.logged)
        {
            ASSERT_EQ(info.size(), 1u);
            EXPECT_EQ(info[0], "PARAMETER IS ADJUSTED (FACIAL BEVEL VIOLATION): name=_BevelFacial, value=" +
                                   KTV::toString(tooth.record().getBevelFacial()));
        }
        else
        {
            EXPECT_TRUE(info.empty());
        }
        EXPECT_EQ(tooth.tree.unit->needsResolve(), row.logged);
        EXPECT_TRUE(rule.penalties.empty());
    }
}

TEST(CuspCut, OptimisationWithoutTheBevelOptionOnlyLowersATooHighBevel)
{
    AbutmentTooth tooth(19);
    setBevels(tooth, 6.0, 6.0, 6.5, 0.0);
    KTV::OptWeightConfig weights("Abutment.Default", 1.0);
    KTV::CuspCut rule(1, &weights);
    rule.init(tooth.tree.abutment, nullptr);
    KTV::test::LogCapture log("morvane.zpr.constraints.cuspcut");
    rule.solve();
    // No penalties are expected because askForBevels was not called; the tests below call it and
    // get their terms. The limit of 5.8 is applied all the same.
    EXPECT_TRUE(rule.penalties.empty());
    EXPECT_NEAR(tooth.record().getBevelFacial(), 5.8, 1e-12);
    // Never raised in optimisation, and nothing logged.
    EXPECT_EQ(tooth.record().getBevelLingual(), 0.0);
    EXPECT_TRUE(log.messagesAt("INFO").empty());
    EXPECT_TRUE(tooth.tree.unit->needsResolve());
}

TEST(CuspCut, ShapePenaltiesSwapTheCuspsBetweenTheJaws)
{
    for (const int tooth : {3, 19})
    {
        SCOPED_TRACE(tooth);
        AbutmentTooth t(tooth);
        setBevels(t, 6.0, 5.0, 4.0, 3.5);
        KTV::AbutmentParameters a = t.record();
        a.setFossaHeight(4.0);
        t.tree.abutment->setAbutmentParameters(a);
        KTV::OptWeightConfig weights("Abutment.Default", 1.0);
        KTV::CuspCut rule(1, &weights);
        rule.weight = 1.0;
        t.askForBevels();
        rule.init(t.tree.abutment, nullptr);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 11u);
        const bool upper = tooth < 17;
        // The 1.2 target belongs to the lingual cusp in the upper jaw and to the facial cusp in
        // the lower, while the doubled factor stays with the lingual cusp in both. For tooth 19
        // the terms are (6 - 4 - 1.2) * 2 = 1.6 and (5 - 4 - 0.8) * 2 * 2 = 0.8.
        const double hi = upper ? 5.0 : 6.0, lo = upper ? 6.0 : 5.0;
        EXPECT_NEAR(rule.penalties[8], (hi - 4.0 - 1.2) * 2.0 * (upper ? 2.0 : 1.0), 1e-12);
        EXPECT_NEAR(rule.penalties[9], (lo - 4.0 - 0.8) * 2.0 * (upper ? 1.0 : 2.0), 1e-12);
        // s = hL - hF upper (-1, below -0.2), hF - hL lower (1, above 0.2).
        EXPECT_NEAR(rule.penalties[10], upper ? (-0.2 + 1.0) * 10.0 : (1.0 - 0.2) * 8.0, 1e-12);
        // The bevel angles of the core, facial and lingual, against 12 +- 2 degrees.
        const double facialAngle = t.tree.abutment->getCuspCutAngle();
        const double lingualAngle = t.tree.abutment->getSecondCuspCutAngle();
        // The sign of the angle is ignored: 15 and -15 both miss 12 by 3, which is 1 beyond the
        // band and costs 0.3, while 13 costs nothing.
        auto anglePenalty = [](double angle)
        {
            const double e = std::fabs(std::fabs(angle) - 12.0);
            return e > 2.0 ? (e - 2.0) * 0.3 : 0.0;
        };
        EXPECT_NEAR(rule.penalties[6], anglePenalty(facialAngle), 1e-9);
        EXPECT_NEAR(rule.penalties[7], anglePenalty(lingualAngle), 1e-9);
        // Ideal bevel heights at 0.66 of the cusp above the margin.
        const KTV::MarginParameters& m = t.margin->getParams();
        // Both heights are counted from the facial margin. With a margin at 1.0 the ideal is 0.66
        // * 5 = 3.3 against a bevel of 3.0, which costs 0.3 * 2 = 0.6.
        EXPECT_NEAR(rule.penalties[4],
                    std::fabs(0.66 * (6.0 - m.getHeightFacial()) - (4.0 - m.getHeightFacial())) * 2.0, 1e-12);
    }
}

TEST(CuspCut, AnteriorAnglePenaltyBandFollowsTheSecondaryPlane)
{
    for (const bool secondary : {false, true})
    {
        SCOPED_TRACE(secondary);
        AbutmentTooth tooth(8);
        tooth.tree.abutment->setSecondaryOcclusalPlane(secondary, 10.0);
        setBevels(tooth, 6.0, 6.0, 4.0, 4.0);
        KTV::OptWeightConfig weights("Abutment.Default", 1.0);
        KTV::CuspCut rule(1, &weights);
        rule.weight = 1.0;
        tooth.askForBevels();
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        // An anterior tooth yields six terms instead of eleven, and its angle term is at index 5,
        // not 6.
        ASSERT_EQ(rule.penalties.size(), 6u);
        // The first pass re-read the anterior items with the plane's defaults.
        EXPECT_EQ(rule.bevelAngleAnterior, secondary ? 10.0 : 12.5);
        EXPECT_EQ(rule.bevelAngleAnteriorMax, rule.bevelAngleAnterior + 5.0);
        EXPECT_EQ(rule.idealBevelHeightAnterior, secondary ? 0.55 : 0.66);
        EXPECT_EQ(rule.bevelAngleWeightAnterior, secondary ? 4.0 : 0.4);
        // Unlike the posterior check, the angle keeps its sign. With the secondary plane 10 to 15
        // is free, 9 costs 4.0 and 16 costs 0.8; without it there is no lower limit, and 13.5
        // costs 0.4.
        const double angle = tooth.tree.abutment->getCuspCutAngle();
        double expected = 0.0;
        if (secondary)
            expected = angle < 10.0 ? (10.0 - angle) * 4.0 : angle > 15.0 ? (angle - 15.0) * 0.8 : 0.0;
        else
            expected = angle > 12.5 ? (angle - 12.5) * 0.4 : 0.0;
        EXPECT_NEAR(rule.penalties[5], expected, 1e-9);
    }
}

TEST(CuspCut, ConstructorsReadTheirItemsOrTheDefaults)
{
    // The settings have to be in place before the rules are built, since the constructors read
    // them.
    const KTV::test::AbutmentSettings settings(
        {"*OptimizationWeights*CuspCut.Abutment.Default.BevelAnglBufferPosterior: 3.5",
         "*OptimizationWeights*CuspCut.Abutment.Default.BevelAngleAnterior: 14"});
    KTV::OptWeightConfig weights("Abutment.Default", 1.0);
    KTV::CuspCut weighted(1, &weights);
    EXPECT_EQ(weighted.bevelAngleBufferPosterior, 3.5);
    EXPECT_EQ(weighted.bevelAngleAnterior, 14.0);
    // The maximum is not configured here; it follows the configured angle as 14 + 5.
    EXPECT_EQ(weighted.bevelAngleAnteriorMax, 19.0);
    EXPECT_EQ(weighted.bevelReduction, 5.0);
    EXPECT_EQ(weighted.cuspFossaIdealHeightDiffSmall, 0.8);
    EXPECT_EQ(weighted.cuspHeightMinDiff, -0.2);
    KTV::CuspCut plain;
    EXPECT_EQ(plain.bevelReduction, 0.0);
    EXPECT_EQ(plain.bevelAnglePosterior, 20.0);
    // The buffer of 3.5 configured above applies to the weighted rule only; the plain one keeps
    // its default.
    EXPECT_EQ(plain.bevelAngleBufferPosterior, 5.0);
    EXPECT_EQ(plain.cuspHeightMaxDiff, 0.2);
    EXPECT_FALSE(plain.allowDuplicate());
    plain.bevelAnglePosterior = 1.0;
    plain.resetSettings();
    EXPECT_EQ(plain.bevelAnglePosterior, 20.0);
}

} // namespace
