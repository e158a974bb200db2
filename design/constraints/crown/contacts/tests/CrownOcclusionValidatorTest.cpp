/*
 * Checks the penalty list that CrownOcclusionValidator builds for one crown, entry by entry.
 * solveOcclusion sets a parametric tooth to a common baseline, applies one case's change, runs
 * init and solve on a new rule and hands back the penalties. The tests read that list by position,
 * and positions depend on the tooth: a molar's cusp height terms start at index 1, a bicuspid's at
 * 0, and the option can add an entry. The last test sets up its rule itself, because it also needs
 * a centre offset, a setting and the log.
 */
#include "design/constraints/crown/contacts/CrownOcclusionValidator.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "geometry/tests/LogCapture.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using KTV::CrownParameters;
using KTV::test::ParametricCrownTooth;

// A posterior shape on which every placement term is 0 but for the ones a case changes: cusps
// 1.0 above the fossa, lingual 0.1 higher on an upper tooth, cusps 2.5 out of a centred fossa on
// a 7.5 mm wide crown.
void occlusionBaseline(CrownParameters& p)
{
    // 6.4 of 8.0 mm is exactly the ideal ratio of 0.8, so this term is 0 until a case changes one
    // of the two widths.
    p.setContactWidthMd(8.0);
    p.setCuspWidthMd(6.4);
    p.setContactWidthFl(7.5);
    p.setFossaHeight(7.0);
    p.setCuspHeightFacial(8.0);
    p.setCuspHeightLingual(8.0);
    // The two distances add up to a spread of 5.0, or 0.667 of the 7.5 mm width. Against the ideal
    // 0.67 that leaves about 0.033 after the factor of 10, so the width ratio terms are small but
    // not 0.
    p.setCuspLocFacial(2.5);
    p.setCuspLocLingual(2.5);
    p.setFossaWidth(0.0);
    p.setFossaLocation(0.0);
}

std::vector<double> solveOcclusion(ParametricCrownTooth& tooth, bool option,
                                   const std::function<void(CrownParameters&)>& change = {})
{
    tooth.edit(
        [&](CrownParameters& p)
        {
            // The baseline goes in first, so a change overrides single values while the others
            // stay known. An empty function must not be called, hence the test before it.
            occlusionBaseline(p);
            if (change)
                change(p);
        });
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    KTV::CrownOcclusionValidator rule(1, &weights, option);
    rule.init(tooth.tree.crown, tooth.tree.crown);
    rule.solve();
    return rule.penalties;
}

// The option adds one term for bicuspids and molars, none for the incisor, and a canine's list
// stays empty either way. Each run gets its own tooth, so the second solve does not start from a
// crown the first one has used.
TEST(CrownOcclusionValidator, PenaltyCountsFollowTheToothClass)
{
    struct Row
    {
        const char* name;
        int tooth;
        std::size_t plain;
        std::size_t withOption;
    };
    const std::vector<Row> rows = {
        {"canine", 6, 0, 0},     {"lower canine", 27, 0, 0},  {"central incisor", 8, 1, 1},
        {"bicuspid", 5, 11, 12}, {"lower molar", 19, 12, 13}, {"upper molar", 3, 12, 13},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ParametricCrownTooth plain(row.tooth);
        EXPECT_EQ(solveOcclusion(plain, false).size(), row.plain);
        ParametricCrownTooth option(row.tooth);
        EXPECT_EQ(solveOcclusion(option, true).size(), row.withOption);
    }
    // The incisor's one value: |0.8 - 6.4 / 8| x 10 = 0; at 4.0 of 8 mm it is 3.
    ParametricCrownTooth incisor(8);
    EXPECT_NEAR(solveOcclusion(incisor, false, [](CrownParameters& p) { p.setCuspWidthMd(4.0); })[0], 3.0,
                1e-12);
}

// Heights outside the limits cost 10 per mm: 0.3 above a lower molar's fossa is 0.2 short of 0.5,
// giving 2.0, and 2.5 is 0.5 over the upper limit of 2, giving 5.0. A cusp below the fossa is
// charged ten times as much: -0.1 is 0.3 short of 0.2 and gives 30.
TEST(CrownOcclusionValidator, CuspHeightsAboveTheFossaByJaw)
{
    struct Row
    {
        const char* name;
        int tooth;
        double facialAboveFossa;
        double lingualAboveFossa;
        double facialValue;  // step 4: index 1 of a molar
        double lingualValue; // step 5: index 2
        // The lingual cusp of an upper molar, or the facial cusp of a lower one, should be 0.1
        // higher than the other. A surplus counts beyond that, so 0.7 gives 0.6. Equal cusps cost
        // 0.1 * 0.1 = 0.01, and the wrong order costs 0.01 plus the whole difference, so 0.15
        // gives 0.16.
        double difference;   // step 6: index 3
    };
    // Lower limits: facial 0.5 below, 0.2 above the jaw boundary; lingual the other way round.
    const std::vector<Row> rows = {
        {"lower molar, facial 0.3 above", 19, 0.3, 1.0, 2.0, 0.0, 0.01 + 0.7},
        {"upper molar, facial 0.3 above", 3, 0.3, 1.0, 0.0, 0.0, 0.7 - 0.1},
        {"upper molar, fossa above the facial cusp", 3, -0.1, 1.0, 30.0, 0.0, (1.1 - 0.1) * 1.0},
        {"upper molar, lingual 0.1 above facial", 3, 1.0, 1.1, 0.0, 0.0, 0.0},
        {"upper molar, equal cusps", 3, 1.0, 1.0, 0.0, 0.0, 0.1 * 0.1},
        {"upper molar, lingual 0.15 below", 3, 1.0, 0.85, 0.0, 0.0, 0.01 + 0.15},
        {"lower molar, lingual 0.3 above the fossa", 19, 1.0, 0.3, 0.0, 0.0, 0.6},
        {"upper molar, lingual 0.3 above the fossa", 3, 1.0, 0.3, 0.0, 2.0, 0.01 + 0.7},
        {"cusp 2.5 above the fossa", 19, 2.5, 2.5, 5.0, 5.0, 0.01},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ParametricCrownTooth tooth(row.tooth);
        const std::vector<double> values =
            solveOcclusion(tooth, false,
                           [&](CrownParameters& p)
                           {
                               p.setCuspHeightFacial(7.0 + row.facialAboveFossa);
                               p.setCuspHeightLingual(7.0 + row.lingualAboveFossa);
                           });
        ASSERT_EQ(values.size(), 12u);
        EXPECT_NEAR(values[1], row.facialValue, 1e-9);
        EXPECT_NEAR(values[2], row.lingualValue, 1e-9);
        EXPECT_NEAR(values[3], row.difference, 1e-9);
    }
}

// With the facial cusp at 4.0 and the lingual at 2.5 on the other side, the midpoint lies (4.0 -
// 2.5) / 2 = 0.75 off the fossa, which is the centred term. Cusps at 0.5 each are only 1.0 apart,
// 3.0 short of the required 4.0, which costs 30.
TEST(CrownOcclusionValidator, CuspAndFossaPlacement)
{
    // Bicuspid indices: 0 cusp heights facial, 1 lingual, 2 difference, 3 placement, 4 facial
    // clear, 5 lingual clear, 6 centred, (7 option), then spread and the three width ratios.
    struct Row
    {
        const char* name;
        std::function<void(CrownParameters&)> change;
        bool option;
        std::vector<double> expected; // from index 3 on
    };
    const double r0 = std::fabs(0.67 - 5.0 / 7.5) * 10.0;
    // 3.75 is half of the 7.5 mm width: each cusp is also rated against its own side of the crown.
    const double r1 = std::fabs(0.67 - 2.5 / 3.75) * 10.0;
    const std::vector<Row> rows = {
        {"baseline", {}, false, {0.0, 0.0, 0.0, 0.0, 0.0, r0, r1, r1}},
        {"facial cusp 1.5 further out",
         [](CrownParameters& p) { p.setCuspLocFacial(4.0); },
         false,
         {1.5 * 10.0, 0.0, 0.0, 0.75, 0.0, std::fabs(0.67 - 6.5 / 7.5) * 10.0,
          std::fabs(0.67 - 4.0 / 3.75) * 10.0, r1}},
        {"cusps close together",
         [](CrownParameters& p)
         {
             p.setCuspLocFacial(0.5);
             p.setCuspLocLingual(0.5);
         },
         false,
         {0.0, 0.5, 0.5, 0.0, (4.0 - 1.0) * 10.0, std::fabs(0.67 - 1.0 / 7.5) * 10.0,
          std::fabs(0.67 - 0.5 / 3.75) * 10.0, std::fabs(0.67 - 0.5 / 3.75) * 10.0}},
        {"fossa off centre with the option",
         [](CrownParameters& p) { p.setFossaLocation(0.4); },
         true,
         {0.0, 0.0, 0.0, 0.4, 0.4, 0.0, r0, r1, r1}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ParametricCrownTooth tooth(5);
        const std::vector<double> values = solveOcclusion(tooth, row.option, row.change);
        // The three height terms before index 3 are left to the test above. Checking the length
        // first keeps the indexing below in range.
        ASSERT_EQ(values.size(), 3 + row.expected.size());
        for (std::size_t i = 0; i < row.expected.size(); ++i)
            EXPECT_NEAR(values[3 + i], row.expected[i], 1e-9) << i;
    }
}

TEST(CrownOcclusionValidator, CentreAndSettingsShiftTheWidthRatios)
{
    // The key contains the prefix given to OptWeightConfig below, which is how this rule gets 0.5
    // as its ideal ratio where the Crown.Default cases expect 0.67.
    KTV::test::addSetting("OptimizationWeights",
                          "CrownOcclusionValidator.Crown.OcclusionTest.IdealCuspDistFLWidthRatio", "0.5");
    ParametricCrownTooth tooth(19);
    tooth.edit([](CrownParameters& p) { occlusionBaseline(p); });
    // The offset leaves the full width at 7.5 but splits it into 3.75 - 0.25 = 3.5 on the facial
    // side and 4.0 on the lingual side, the divisors expected at indices 10 and 11.
    tooth.tree.crown->getTransformParameters()->setCenterFl(0.25);
    KTV::OptWeightConfig weights("Crown.OcclusionTest", 1.0);
    KTV::CrownOcclusionValidator rule(1, &weights, false);
    rule.init(tooth.tree.crown, tooth.tree.crown);
    KTV::test::LogCapture log("morvane.zpr.constraints.crownocclusionvalidator");
    rule.solve();
    ASSERT_EQ(rule.penalties.size(), 12u);
    EXPECT_NEAR(rule.penalties[9], std::fabs(0.5 - 5.0 / 7.5) * 10.0, 1e-9);
    EXPECT_NEAR(rule.penalties[10], std::fabs(0.5 - 2.5 / 3.5) * 10.0, 1e-9);
    EXPECT_NEAR(rule.penalties[11], std::fabs(0.5 - 2.5 / 4.0) * 10.0, 1e-9);
    const std::vector<std::string> debug = log.messagesAt("DEBUG");
    ASSERT_EQ(debug.size(), 1u + 1u + 4u + 12u + 1u);
    EXPECT_EQ(debug[0], "Cusp width ratio to crown MD width (penalty): " + KTV::toString(6.4 / 8.0) + " (" +
                            KTV::toString(std::fabs(0.8 - 6.4 / 8.0) * 10.0) + ")");
    EXPECT_EQ(debug[1], "diffFossaFacialCusp = 1(0.5, 2)");
    EXPECT_EQ(debug[2], "cuspLocFacial : 2.5");
    // Prints as a plain 0 because 8 is a power of two: 6.4 / 8.0 yields the very same double as
    // 0.8, with no rounding residue.
    EXPECT_EQ(debug[6], "[0] 0");
    EXPECT_EQ(debug.back().rfind(rule.name + " - TOTAL PENALTY =", 0), 0u);
}

} // namespace
