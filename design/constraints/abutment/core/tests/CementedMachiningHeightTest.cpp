// The milling reach of a cement-retained crown's abutment above its lowest margin.
#include "components/crowns/tests/RuleNames.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/MarginParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/core/CementedCrownMachiningHeightValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/AbutmentOcclusion.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// The top of the real occlusion: points 3 and 4, for a posterior tooth 5 and 6 as well.
double occlusalTop(AbutmentTooth& tooth, bool posterior)
{
    // Height is the negated y, so the highest point is the one with the largest -y.
    KTV::AbutmentOcclusion& o = *tooth.tree.abutment->getOcclusion();
    double top = std::max(-o.getOcclusionPoint3().y, -o.getOcclusionPoint4().y);
    if (posterior)
        top = std::max({top, -o.getOcclusionPoint5().y, -o.getOcclusionPoint6().y});
    return top;
}

// Margin heights so that the lowest lies span below the top (the others 0.5 higher).
void placeLowestMargin(AbutmentTooth& tooth, double low)
{
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on, though
    // it is marked as failed.
    KTV::MarginParameters* margin = tooth.tree.abutment->getMarginParameters();
    ASSERT_NE(margin, nullptr);
    margin->setHeightFacial(low + 0.5);
    margin->setHeightLingual(low + 0.5);
    margin->setHeightLeft(low);
    margin->setHeightRight(low + 0.5);
}

// In optimisation the penalty is the span minus 11.4, so 11.6 gives 0.2 and 11.35 gives -0.05,
// while 11.25 already gives a flat 0. In validation (mode 0) the list is left alone and a span
// that is too long is reported through the abutment's flag and the log.
TEST(CementedCrownMachiningHeight, SpanAgainstTheToolReach)
{
    struct Row
    {
        const char* what;
        int tooth;
        bool cemented;
        double span;
        int mode;
        std::vector<double> penalties; // before the weight 35 of the cemented optimisation
        bool reported;
    };
    const std::vector<Row> rows = {
        {"not cemented: nothing", 19, false, 12.0, 1, {42.0}, false},
        {"not cemented, validation", 19, false, 12.0, 0, {42.0}, false},
        {"11.35: -0.05", 19, true, 11.35, 1, {-0.05}, false},
        {"11.25: 0", 19, true, 11.25, 1, {0.0}, false},
        {"11.6: 0.2", 19, true, 11.6, 1, {0.2}, false},
        {"anterior 11.6: 0.2", 8, true, 11.6, 1, {0.2}, false},
        {"validation 11.6 reported", 19, true, 11.6, 0, {42.0}, true},
        {"validation 11.4 passes", 19, true, 11.4, 0, {42.0}, false},
        {"validation anterior 11.6 reported", 8, true, 11.6, 0, {42.0}, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The answers are static and shared by the whole program, so every row starts from an
        // empty store and the test empties it again at the end.
        KTV::DetermineMaterial::clearAnswers();
        AbutmentTooth tooth(row.tooth);
        // The answer is stored before the rule solves, because a rule asks the question once and
        // then keeps to what it heard.
        KTV::DetermineMaterial::storeAnswer(10003206, row.tooth, KTV::DetermineMaterial::CementedCrown,
                                            row.cemented);
        const bool posterior = row.tooth == 19;
        const double top = occlusalTop(tooth, posterior);
        // With the lowest margin at top minus span, the distance the rule measures is exactly the
        // row's span. The check that follows makes sure that moving the margin has not moved the
        // top as well.
        placeLowestMargin(tooth, top - row.span);
        ASSERT_NEAR(occlusalTop(tooth, posterior), top, 1e-12) << "the margin record leaves the occlusion";
        // The rule logs under this name, which differs from its class name; a capture on the class
        // name would miss the warnings.
        KTV::test::LogCapture log("morvane.zpr.constraints.machiningheightlimitvalidator");
        const KTV::OptWeightConfig weights("Abutment.Default", 35.0);
        // The default constructor gives the validating rule, the one with mode and weights the
        // optimising rule.
        std::unique_ptr<KTV::CementedCrownMachiningHeightValidator> rule =
            row.mode == 0 ? std::make_unique<KTV::CementedCrownMachiningHeightValidator>()
                          : std::make_unique<KTV::CementedCrownMachiningHeightValidator>(1, &weights);
        rule->init(tooth.tree.abutment, nullptr);
        // A list the rule leaves alone keeps the 42.
        rule->penalties = {42.0};
        rule->solve();
        // The weight applies only where the rule writes a penalty: 0.2 becomes 7 and -0.05 becomes
        // -1.75. The planted 42 is compared unscaled.
        const double scale = row.mode != 0 && row.cemented ? 35.0 : 1.0;
        ASSERT_EQ(rule->penalties.size(), row.penalties.size());
        for (std::size_t k = 0; k < row.penalties.size(); ++k)
            EXPECT_NEAR(rule->penalties[k], scale * row.penalties[k], 1e-9);
        // The flag belongs to a tooth built for this row, so an earlier row's report cannot show
        // up here.
        EXPECT_EQ(tooth.tree.abutment->shiftValid(), !row.reported);
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        if (row.reported)
        {
            EXPECT_EQ(warnings, (std::vector<std::string>{"VIOLATION (Tooth " + std::to_string(row.tooth) +
                                                              "): abutment too high for machining",
                                                          "   ACTION (Tooth " + std::to_string(row.tooth) +
                                                              "): lower abutment height"}));
        }
        else
        {
            EXPECT_TRUE(warnings.empty());
        }
        EXPECT_TRUE(rule->allowDuplicate());
    }
    KTV::DetermineMaterial::clearAnswers();
}

TEST(CementedCrownMachiningHeight, ReachFromTheSettingsReadOnce)
{
    KTV::DetermineMaterial::clearAnswers();
    AbutmentTooth tooth(19, {"*CementedCrown*MaxInternalToolReach: 9.0"});
    KTV::DetermineMaterial::storeAnswer(10003206, 19, KTV::DetermineMaterial::CementedCrown, true);
    const double top = occlusalTop(tooth, true);
    placeLowestMargin(tooth, top - 9.5);
    const KTV::OptWeightConfig weights("Abutment.Default", 1.0);
    KTV::CementedCrownMachiningHeightValidator rule(1, &weights);
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    ASSERT_EQ(rule.penalties.size(), 1u);
    // The limit lies 0.1 below the configured reach: 9.0 gives 8.9, and a span of 9.5 exceeds it
    // by 0.6.
    EXPECT_NEAR(rule.penalties[0], 9.5 - 8.9, 1e-9);
    // The case question is asked once: a changed answer is not seen by the same rule.
    KTV::DetermineMaterial::storeAnswer(10003206, 19, KTV::DetermineMaterial::CementedCrown, false);
    rule.solve();
    // Still one penalty after the second solve, so the list is replaced and not extended.
    ASSERT_EQ(rule.penalties.size(), 1u);
    EXPECT_NEAR(rule.penalties[0], 0.6, 1e-9);
    KTV::DetermineMaterial::clearAnswers();
}

} // namespace

namespace
{

// The abutment's own validation list on the fixture molar holds the core, screw and machining
// rules and runs through them.
TEST(AbutmentValidationRules, ListRunsTheCoreAndScrewRules)
{
    KTV::DetermineMaterial::clearAnswers();
    AbutmentTooth tooth(19, {"*Constants*Titanium.MinimumWallThickness: 0.2",
                             "*Constants*Titanium.ToolRadius: 0.5", "*Constants*Titanium.ToolRadiusE: 0.5"});
    // Both answers are stored before the list is built, since the choice of rules may depend on
    // them.
    KTV::DetermineMaterial::storeAnswer(10003206, 19, KTV::DetermineMaterial::NonZirconia, true);
    KTV::DetermineMaterial::storeAnswer(10003206, 19, KTV::DetermineMaterial::CementedCrown, true);
    KTV::CSolver solver(false);
    // addDesignConstraints puts its rules into the solver this global points to. It is cleared
    // straight afterwards because the solver is local and the pointer would otherwise outlive it.
    KTV::globalSolver = &solver;
    tooth.tree.abutment->addDesignConstraints();
    KTV::globalSolver = nullptr;
    const std::vector<std::string> names = KTV::test::ruleNames(solver);
    // Only the presence of these three rules is checked, so further rules in the list do not break
    // the test.
    for (const char* rule : {"CementedCrownMachiningHeightValidator", "CoreCompletion", "ScrewExposure"})
        EXPECT_NE(std::find(names.begin(), names.end(), rule), names.end()) << rule;
    // The pass only has to finish without an exception; its penalties are not compared here.
    EXPECT_NO_THROW(solver.solve(false));
    KTV::DetermineMaterial::clearAnswers();
}

} // namespace
