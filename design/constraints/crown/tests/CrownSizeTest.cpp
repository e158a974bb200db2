/*
 * Checks two rules that look after the crown's record. The size rule corrects in place: it clamps
 * the margin and crown centres into their outlines, applies the model's own parameter clamp, logs
 * each correction and gives no penalties. The model rule changes nothing here but penalises a
 * statistical crown whose blend coefficients do not sum to about 1. The size tests write to the
 * live transforms, solve, and read the same objects back.
 */
#include "design/constraints/crown/CrownSize.h"
#include "components/teeth/MarginComp.h"
#include "design/constraints/crown/AnatomicalCrownModelValidator.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using KTV::CrownParameters;
using KTV::TransformParameters;

// A posterior crown (contact widths 8 x 7.5 mm) over a margin of 8 x 10 mm.
struct SizedTooth
{
    // The half widths are the limits of the tests below: margin 4 (fl) and 5 (md), crown 3.75 (fl)
    // and 4 (md). The cusp width of 4 stays well under the contact width of 8, so the model clamp
    // has nothing to correct unless a test widens it.
    SizedTooth() : tooth(19)
    {
        margin = new KTV::MarginComp("Margin", tooth.tree.id, 19);
        tooth.tree.unit->addChild(margin);
        KTV::MarginParameters widths = margin->getParams();
        widths.setWidthFl(8.0);
        widths.setWidthMd(10.0);
        margin->setMarginParameters(widths);
        tooth.edit(
            [](CrownParameters& p)
            {
                p.setContactWidthMd(8.0);
                p.setContactWidthFl(7.5);
                p.setCuspWidthMd(4.0);
            });
    }
    // Both accessors return references to the components' own transforms, so a setter called on
    // them takes effect without handing a record back.
    TransformParameters& marginTransform() { return *margin->getTransformParameters(); }
    TransformParameters& crownTransform() { return *tooth.tree.crown->getTransformParameters(); }

    KTV::test::ParametricCrownTooth tooth;
    KTV::MarginComp* margin = nullptr;
};

TEST(CrownSize, CentresAreClampedIntoTheirOutlines)
{
    struct Row
    {
        const char* name;
        double marginFl, marginMd, crownFl, crownMd;
        double expectMarginFl, expectMarginMd, expectCrownFl, expectCrownMd;
        std::vector<std::string> info;
    };
    const std::string m = "CrownSize [10003206-219] : Margin Center is adjusted";
    const std::string c = "CrownSize [10003206-219] : Crown Center is adjusted";
    const std::vector<Row> rows = {
        {"all inside, bounds included", 4.0, -5.0, -3.75, 4.0, 4.0, -5.0, -3.75, 4.0, {}},
        {"margin fl 0.01 beyond", 4.01, 0.0, 0.0, 0.0, 4.0, 0.0, 0.0, 0.0, {m}},
        {"margin md below", 0.0, -5.5, 0.0, 0.0, 0.0, -5.0, 0.0, 0.0, {m}},
        {"crown md beyond the contact width", 0.0, 0.0, 0.0, 4.2, 0.0, 0.0, 0.0, 4.0, {c}},
        {"crown fl below the fl width", 0.0, 0.0, -3.8, 0.0, 0.0, 0.0, -3.75, 0.0, {c}},
        {"both", 6.0, 6.0, 6.0, -6.0, 4.0, 5.0, 3.75, -4.0, {m, c}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SizedTooth sized;
        sized.marginTransform().setCenterFl(row.marginFl);
        sized.marginTransform().setCenterMd(row.marginMd);
        sized.crownTransform().setCenterFl(row.crownFl);
        sized.crownTransform().setCenterMd(row.crownMd);
        KTV::CrownSize rule;
        rule.init(sized.tooth.tree.crown, sized.tooth.tree.crown);
        KTV::test::LogCapture log("morvane.zpr.constraints.crownsize");
        rule.solve();
        // Exact comparison works because the clamp yields the half width itself, and 4, 5 and 3.75
        // have exact binary forms.
        EXPECT_EQ(sized.marginTransform().getCenterFl(), row.expectMarginFl);
        EXPECT_EQ(sized.marginTransform().getCenterMd(), row.expectMarginMd);
        EXPECT_EQ(sized.crownTransform().getCenterFl(), row.expectCrownFl);
        EXPECT_EQ(sized.crownTransform().getCenterMd(), row.expectCrownMd);
        EXPECT_EQ(log.messagesAt("INFO"), row.info);
        // Moving a centre is neither penalised nor does it mark the crown invalid.
        EXPECT_TRUE(rule.penalties.empty());
        EXPECT_TRUE(sized.tooth.tree.crown->shiftValid());
    }
}

TEST(CrownSize, ModelClampReachesTheCrownAndAnInvalidCrownIsLeftAlone)
{
    {
        SCOPED_TRACE("a cusp wider than the crown is clamped and applied");
        SizedTooth sized;
        sized.tooth.edit([](CrownParameters& p) { p.setCuspWidthMd(9.5); });
        // The model's own clamp on a copy gives the expected record and text.
        CrownParameters expected = sized.tooth.tree.crown->getAnatomicalCrownParameters();
        std::string report;
        // Works on copies, so the crown still holds 9.5 when the rule runs. True means that
        // something was changed, and report receives the text expected in the log.
        ASSERT_TRUE(sized.tooth.crownModel->clampParameters(expected, report));
        KTV::CrownSize rule;
        rule.init(sized.tooth.tree.crown, sized.tooth.tree.crown);
        KTV::test::LogCapture log("morvane.zpr.constraints.crownsize");
        rule.solve();
        EXPECT_LT(expected.getCuspWidthMd(), 9.5);
        // The corrected width must reach both the model and the component's record; if one kept
        // 9.5 the two would disagree.
        EXPECT_EQ(sized.tooth.crownModel->parameters.getCuspWidthMd(), expected.getCuspWidthMd());
        EXPECT_EQ(sized.tooth.tree.crown->getAnatomicalCrownParameters().getCuspWidthMd(),
                  expected.getCuspWidthMd());
        EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"CrownSize [10003206-219] : " + report});
        // Clamped once, the next pass finds nothing to change.
        KTV::test::LogCapture again("morvane.zpr.constraints.crownsize");
        rule.solve();
        EXPECT_TRUE(again.messagesAt("INFO").empty());
    }
    {
        SCOPED_TRACE("an invalid crown keeps everything");
        SizedTooth sized;
        sized.tooth.edit([](CrownParameters& p) { p.setCuspWidthMd(9.5); });
        sized.marginTransform().setCenterFl(6.0);
        // Set after the edits, so that two corrections are due, margin centre 6.0 against 4 and
        // cusp width 9.5, and the inactive crown alone holds them back.
        sized.tooth.tree.crown->setShiftActive(false);
        KTV::CrownSize rule;
        rule.init(sized.tooth.tree.crown, sized.tooth.tree.crown);
        KTV::test::LogCapture log("morvane.zpr.constraints.crownsize");
        rule.solve();
        EXPECT_EQ(sized.marginTransform().getCenterFl(), 6.0);
        EXPECT_EQ(sized.tooth.crownModel->parameters.getCuspWidthMd(), 9.5);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(AnatomicalCrownModelValidator, BlendSumPenaltyWithItsDeadZone)
{
    struct Row
    {
        const char* name;
        std::vector<double> blend;
        double penalty;
    };
    const std::vector<Row> rows = {
        {"1.05: inside the dead zone", {0.55, 0.5}, 0.0},
        {"1.15: first slope", {0.65, 0.5}, 0.05},
        {"1.3: e 0.3", {0.8, 0.5}, 0.3},
        {"0.7: below by 0.3", {0.2, 0.5}, 0.3},
        {"2.0: steep slope", {1.5, 0.5}, 6.5},
        {"0: nothing blended", {0.0, 0.0}, 6.5},
    };
    KTV::OptWeightConfig weights("Crown.Default", 100.0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        KTV::test::StatisticalCrownTooth tooth(8);
        // The penalty applies in mode 1; the next test shows that mode 2 gives none.
        ASSERT_EQ(tooth.model->getModelMode(), 1);
        // Six placement values come first and the blend coefficients follow. Only the latter enter
        // the sum: 0.55 + 0.5 = 1.05 in the first row.
        std::vector<double> values = {1.0, 1.0, 1.0, 0.0, 0.0, 0.0};
        values.insert(values.end(), row.blend.begin(), row.blend.end());
        tooth.model->setPlacementAndCoefficients(values);
        KTV::AnatomicalCrownModelValidator rule(1, &weights);
        EXPECT_TRUE(rule.needsSolve());
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 1u);
        // The crown set's weight 100; coefficients are stored as floats.
        EXPECT_NEAR(rule.penalties[0], 100.0 * row.penalty, 1e-4);
    }
}

// In each of these cases the rule must end with an empty list, which differs from a single penalty
// of 0.
TEST(AnatomicalCrownModelValidator, OtherModelsAndContextsGiveNoPenalty)
{
    KTV::OptWeightConfig weights("Crown.Default", 100.0);
    {
        SCOPED_TRACE("parametric crown");
        KTV::test::ParametricCrownTooth tooth(8);
        KTV::AnatomicalCrownModelValidator rule(1, &weights);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        // The old value must disappear: this rule clears its list for a model it does not handle,
        // where the shape rule keeps its own.
        rule.penalties = {3.0};
        rule.solve();
        EXPECT_TRUE(rule.penalties.empty());
    }
    {
        SCOPED_TRACE("statistical crown in mode 2");
        KTV::test::StatisticalCrownTooth tooth(8);
        tooth.model->setModelMode(2);
        ASSERT_EQ(tooth.model->getModelMode(), 2);
        KTV::AnatomicalCrownModelValidator rule(1, &weights);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        EXPECT_TRUE(rule.penalties.empty());
    }
    {
        SCOPED_TRACE("bound to an abutment");
        // The last argument gives the tree an abutment, which the crown fixtures leave out.
        // Binding the rule to it must end in one warning and no penalty.
        KTV::test::ToothTree tree(10003206, 8, true);
        KTV::AnatomicalCrownModelValidator rule(1, &weights);
        rule.init(tree.abutment, tree.abutment);
        KTV::test::LogCapture log("morvane.zpr.constraints.anatomicalcrownmodelvalidator");
        rule.solve();
        EXPECT_TRUE(rule.penalties.empty());
        EXPECT_EQ(log.messagesAt("WARN"),
                  std::vector<std::string>{"AnatomicalCrownModelValidator was used in a wrong context."});
    }
}

} // namespace
