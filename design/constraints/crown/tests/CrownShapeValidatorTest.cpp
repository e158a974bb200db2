/*
 * Checks the contact penalties that the shape rule appends to the parametric model's own
 * penalties. Each case starts from one baseline record, changes a single contact height or
 * setting, solves, and reads the last six values: facial, lingual, right and left height, then the
 * sizes. The expected figures are worked out by hand from the cusp or fossa height, a factor for
 * the tooth class and the contact areas. Further tests cover weights from the settings, the
 * default-constructed rule used for validation, invalid crowns and statistical crowns.
 */
#include "design/constraints/crown/CrownShapeValidator.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "geometry/tests/LogCapture.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using KTV::CrownParameters;
using KTV::test::ParametricCrownTooth;

// Cardinal points at height 0, contacts set so only the side under test is off its ideal.
void shapeBaseline(CrownParameters& p)
{
    // The facial and lingual contact heights of 2 lie inside their limits on a molar, 1.1 to 4.4
    // for the facial one, so they cost nothing until a test moves one of them.
    p.setCuspHeightFacial(9.0);
    p.setCuspHeightLingual(8.0);
    p.setFossaHeight(7.5);
    p.setFacialContactArea(2.0);
    p.setLingualContactArea(1.0);
    p.setRightContactArea(3.0);
    p.setLeftContactArea(3.0);
    p.setContactHeightFacial(2.0);
    p.setContactHeightLingual(2.0);
    // Right and left get equal heights and areas, which lets a test compare the two sides
    // directly.
    p.setContactHeightRight(5.0);
    p.setContactHeightLeft(5.0);
}

// The six contact values: the last six penalties of the rule.
std::vector<double> contactValues(const KTV::Constraint& rule)
{
    // Counted from the end because the number of model penalties in front of them depends on the
    // model.
    EXPECT_GE(rule.penalties.size(), 6u);
    return std::vector<double>(rule.penalties.end() - 6, rule.penalties.end());
}

// One row of the side contact table. Only the right height varies; the other inputs come from the
// baseline.
struct ShapeCase
{
    const char* name;
    int tooth;
    double contactHeightRight;
    double right;     // expected right value
    double rightSize; // expected right size value
};

// The height value is the distance from H x k: 7.5 x 0.6 = 4.5 for the molar, so 5.0 costs 0.5.
// For the canine 9 x 0.6 = 5.4, and the distance 0.4 is doubled to 0.8 by the anterior weight. The
// size values fit |(H - H x k) x s - area|: the molar gives (7.5 - 4.5) x 1.5 = 4.5 against 3, so
// 1.5, and the canine 3.6 x 1.2 = 4.32, so 1.32 without the anterior weight. Past a limit each
// millimetre costs ten times as much: 6.5 gives 1.4 + 6 = 7.4.
TEST(CrownShapeValidator, MesialDistalContactsFollowTheToothClass)
{
    // fossa 7.5, facial cusp 9, right area 3, right point at 0: ideal = H x k.
    const std::vector<ShapeCase> cases = {
        {"molar: fossa, k 0.6, s 1.5", 19, 5.0, 0.5, 1.5},
        {"bicuspid: k 0.7", 5, 5.0, 0.25, 0.375},
        {"canine: facial cusp, k 0.6, s 1.2, anterior weight 2", 6, 5.0, 0.8, 1.32},
        {"central incisor: k 0.8", 8, 5.0, 4.4, 0.3},
        {"molar above the fossa top 5.9", 19, 6.5, (5.9 - 4.5) + (6.5 - 5.9) * 10.0, 1.5},
        {"molar below the lower limit 1.6", 19, 1.0, (4.5 - 1.6) + (1.6 - 1.0) * 10.0, 1.5},
    };
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    for (const ShapeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParametricCrownTooth tooth(c.tooth);
        tooth.edit(
            [&](CrownParameters& p)
            {
                shapeBaseline(p);
                // Must follow the baseline, which sets the right height to 5.0.
                p.setContactHeightRight(c.contactHeightRight);
            });
        KTV::CrownShapeValidator rule(1, &weights);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        const std::vector<double> values = contactValues(rule);
        EXPECT_NEAR(values[2], c.right, 1e-9);
        // The size value is the same in all three molar rows: it does not depend on the actual
        // contact height.
        EXPECT_NEAR(values[4], c.rightSize, 1e-9);
        // The left side is the untouched twin of the right one at 5.0.
        if (c.contactHeightRight == 5.0)
        {
            EXPECT_NEAR(values[3], values[2], 1e-12);
        }
        // The model's own penalties come first.
        const std::vector<double> model = tooth.crownModel->penalties;
        // Stops before the range comparison if the list is not exactly the model's penalties plus
        // six.
        ASSERT_EQ(rule.penalties.size(), model.size() + 6);
        EXPECT_EQ(std::vector<double>(rule.penalties.begin(), rule.penalties.end() - 6), model);
    }
}

// Each block moves one height just past a limit, where the excess counts ten times. The lower
// limit is half the contact area plus 0.1: an area of 2 gives 1.1, and 1.05 costs 0.05 x 10 = 0.5.
// The upper limit is a share of the cusp height less half the area.
TEST(CrownShapeValidator, FacialAndLingualLimits)
{
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    {
        SCOPED_TRACE("facial 0.05 below its lower limit 1.1 gives 0.5");
        ParametricCrownTooth tooth(19);
        tooth.edit(
            [](CrownParameters& p)
            {
                shapeBaseline(p);
                p.setContactHeightFacial(1.05);
            });
        KTV::CrownShapeValidator rule(1, &weights);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        EXPECT_NEAR(contactValues(rule)[0], 0.5, 1e-9);
        EXPECT_NEAR(contactValues(rule)[1], 0.0, 1e-12);
    }
    {
        SCOPED_TRACE("facial above (9 x 0.6 - 1) = 4.4");
        ParametricCrownTooth tooth(19);
        tooth.edit(
            [](CrownParameters& p)
            {
                shapeBaseline(p);
                p.setContactHeightFacial(4.5);
            });
        KTV::CrownShapeValidator rule(1, &weights);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        // 4.5 is 0.1 above 4.4, times 10.
        EXPECT_NEAR(contactValues(rule)[0], 1.0, 1e-9);
    }
    {
        SCOPED_TRACE("lingual of a molar against its cusp: (8 x 0.6 - 0.5) = 4.3, logged");
        ParametricCrownTooth tooth(19);
        tooth.edit(
            [](CrownParameters& p)
            {
                shapeBaseline(p);
                p.setContactHeightLingual(4.5);
            });
        KTV::test::LogCapture log("morvane.zpr.constraints.crownshapevalidator");
        KTV::CrownShapeValidator rule(1, &weights);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        // 4.5 is 0.2 above 4.3, times 10. The area here is the lingual one of 1, so only 0.5 is
        // taken off.
        EXPECT_NEAR(contactValues(rule)[1], 2.0, 1e-9);
        const std::vector<std::string> debug = log.messagesAt("DEBUG");
        ASSERT_FALSE(debug.empty());
        // rfind with start position 0 succeeds only at the front, so this is a prefix test; the
        // number after the text stays open.
        EXPECT_EQ(debug[0].rfind("lingual contact height penalty: ", 0), 0u);
        // The bound name: "CrownShapeValidator [case-component] ".
        const std::string bound = "CrownShapeValidator [10003206-219] ";
        EXPECT_NE(std::find(debug.begin(), debug.end(), bound + " contact height penalties:"), debug.end());
        EXPECT_NE(std::find(debug.begin(), debug.end(), "[1] " + KTV::toString(contactValues(rule)[1])),
                  debug.end());
        EXPECT_EQ(debug.back().rfind(bound + " - TOTAL PENALTY =", 0), 0u);
    }
    {
        SCOPED_TRACE("lingual of an incisor against the cingulum: (9 x 0.4 - 0.5) = 3.1");
        ParametricCrownTooth tooth(8);
        tooth.edit(
            [](CrownParameters& p)
            {
                shapeBaseline(p);
                p.setContactHeightLingual(3.2);
            });
        KTV::CrownShapeValidator rule(1, &weights);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        // The incisor takes 0.4 of the facial height, where the molar took 0.6 of the lingual
        // cusp: 3.2 is 0.1 above 3.1, times 10.
        EXPECT_NEAR(contactValues(rule)[1], 1.0, 1e-9);
    }
    {
        SCOPED_TRACE("cardinal points 1 mm up move the lower limit to 2.1");
        // The fixture places the points at -landmarkY, so -1.0 raises them by 1. The limit moves
        // from 1.1 to 2.1, and the height of 2.0, free of cost in the baseline, now lies 0.1 below
        // it.
        ParametricCrownTooth tooth(19, -1.0);
        tooth.edit(
            [](CrownParameters& p)
            {
                shapeBaseline(p);
                p.setContactHeightFacial(2.0);
            });
        KTV::CrownShapeValidator rule(1, &weights);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        EXPECT_NEAR(contactValues(rule)[0], 1.0, 1e-9);
    }
}

TEST(CrownShapeValidator, SettingsAndDefaults)
{
    // The item name joins the rule's name, the weight set's name and the weight. It stays set for
    // the rest of the program, hence a weight set that belongs to this test alone.
    KTV::test::addSetting("OptimizationWeights",
                          "CrownShapeValidator.Crown.ShapeTest.WeightIdealContactHeightViolationAnterior",
                          "3.0");
    KTV::OptWeightConfig weights("Crown.ShapeTest", 1.0);
    ParametricCrownTooth tooth(8);
    tooth.edit([](CrownParameters& p) { shapeBaseline(p); });
    KTV::CrownShapeValidator read(1, &weights);
    read.init(tooth.tree.crown, tooth.tree.crown);
    read.solve();
    // The same incisor as in the table, 7.2 - 5.0 = 2.2 off its ideal, now times 3 from the
    // setting instead of 2: 6.6 in place of 4.4.
    EXPECT_NEAR(contactValues(read)[2], 2.2 * 3.0, 1e-9);
    KTV::CrownShapeValidator plain;
    EXPECT_TRUE(plain.allowDuplicate());
    plain.init(tooth.tree.crown, tooth.tree.crown);
    plain.solve();
    // Weight 0: every value of a default-constructed rule is 0.
    EXPECT_EQ(contactValues(plain), std::vector<double>(6, 0.0));
}

// Separates the two uses of the rule: built without arguments it validates, built with a weight
// set it optimises. Both mark an invalid model's crown, but only validation reports it, and only
// validation skips a crown that is already invalid.
TEST(CrownShapeValidator, ValidityAndSkippedPasses)
{
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    {
        SCOPED_TRACE("a valid model in validation reports nothing but holds the penalties");
        ParametricCrownTooth tooth(19);
        tooth.edit([](CrownParameters& p) { shapeBaseline(p); });
        KTV::CrownShapeValidator rule;
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        EXPECT_TRUE(tooth.crownModel->valid);
        EXPECT_TRUE(tooth.tree.crown->shiftValid());
        EXPECT_EQ(rule.penalties.size(), tooth.crownModel->penalties.size() + 6);
    }
    {
        SCOPED_TRACE("an invalid model is reported and marks the crown in every pass");
        // 0 validates, 1 optimises. Tooth, log and rules are new in each round, because a solve
        // leaves the crown marked invalid.
        for (int mode : {0, 1})
        {
            ParametricCrownTooth tooth(19);
            tooth.edit(
                [](CrownParameters& p)
                {
                    shapeBaseline(p);
                    // A negative fossa width is what makes the model invalid.
                    p.setFossaWidth(-3.0);
                });
            KTV::test::LogCapture log("morvane.zpr.constraints.crownshapevalidator");
            KTV::CrownShapeValidator validation;
            KTV::CrownShapeValidator optimisation(1, &weights);
            KTV::CrownShapeValidator& rule = mode == 0 ? validation : optimisation;
            rule.init(tooth.tree.crown, tooth.tree.crown);
            rule.solve();
            EXPECT_FALSE(tooth.crownModel->valid);
            EXPECT_FALSE(tooth.tree.crown->shiftValid());
            const std::vector<std::string> lines = log.lines();
            const bool reported =
                std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line)
                            { return line.find("): crown self-intersection") != std::string::npos; });
            // Tests both directions: validation must report the self-intersection and optimisation
            // must stay silent about it.
            EXPECT_EQ(reported, mode == 0);
        }
    }
    {
        SCOPED_TRACE("an invalid crown skips validation, not optimisation");
        ParametricCrownTooth tooth(19);
        tooth.edit([](CrownParameters& p) { shapeBaseline(p); });
        tooth.tree.crown->setShiftActive(false);
        KTV::CrownShapeValidator validation;
        validation.init(tooth.tree.crown, tooth.tree.crown);
        // A value the rule would not produce as its whole list, so finding it again shows that the
        // pass was skipped.
        validation.penalties = {42.0};
        validation.solve();
        EXPECT_EQ(validation.penalties, std::vector<double>{42.0});
        KTV::CrownShapeValidator optimisation(1, &weights);
        optimisation.init(tooth.tree.crown, tooth.tree.crown);
        optimisation.solve();
        // The same crown, still inactive, gets its full list from the optimising rule.
        EXPECT_EQ(optimisation.penalties.size(), tooth.crownModel->penalties.size() + 6);
    }
    {
        SCOPED_TRACE("a statistical crown is left alone, penalties kept");
        KTV::test::StatisticalCrownTooth tooth(19);
        KTV::CrownShapeValidator rule(1, &weights);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        // The rule returns without clearing, so a caller sees the values of an earlier pass.
        rule.penalties = {1.0, 2.0};
        rule.solve();
        EXPECT_EQ(rule.penalties, (std::vector<double>{1.0, 2.0}));
    }
}

} // namespace
