/*
 * Checks how margin rules are planned, built and handed to the solver. planMarginRules turns a
 * MarginSetupInputs into an ordered list of rule names, weight sets, weights and arguments;
 * makeMarginRule turns one entry into a constraint object; MarginComp::configureOptimization adds
 * the rules to a CSolver. The planning tests start from displacingTooth, change a few fields and,
 * where they compare whole lists, do so in order, so moving a rule breaks them as well as dropping
 * one. The last tests build a small component tree and look at the constraints the solver ends up
 * with.
 */
#include "components/teeth/MarginSetup.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/crown/margin/CrownBaseSurfaceValidator.h"
#include "geometry/tests/LogCapture.h"
#include "services/Logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using KTV::detail::MarginSetupInputs;
using KTV::detail::PlannedMarginRule;

// plan and the LogCapture in the log test must use the same logger name, or the captured list
// would stay empty.
const char* const kMarginCompLogger = "morvane.zpr.components.margincomp";

std::vector<PlannedMarginRule> plan(const MarginSetupInputs& in)
{
    const KTV::Logger logger(kMarginCompLogger);
    return KTV::detail::planMarginRules(in, logger);
}

// "Rule set weight" of each rule, in order.
std::vector<std::string> names(const std::vector<PlannedMarginRule>& rules)
{
    std::vector<std::string> out;
    for (const PlannedMarginRule& r : rules)
    {
        std::string weight = std::to_string(r.weight);
        // std::to_string writes six decimals, so 48 becomes 48.000000 and is cut to "48.", while
        // 0.1 stays "0.1". The point stops the cut, which keeps 20 from shrinking to 2. Digits
        // beyond the sixth decimal would be lost.
        weight.erase(weight.find_last_not_of('0') + 1);
        out.push_back(r.rule + " " + r.set + " " + weight);
    }
    return out;
}

// Returns the first match, or null when there is none; a plan can hold a name twice, such as
// MarginWidthLimitValidator at 100 and again at 1. The pointer leads into the caller's vector, so
// keep that vector in a variable when the pointer has to last beyond one expression.
const PlannedMarginRule* find(const std::vector<PlannedMarginRule>& rules, const std::string& rule)
{
    for (const PlannedMarginRule& r : rules)
        if (r.rule == rule)
            return &r;
    return nullptr;
}

// A contour-soft-tissue tooth with gingival data, placement below the gingiva, both groups on.
MarginSetupInputs displacingTooth(int tissueHandling)
{
    MarginSetupInputs in;
    in.mode = 1;
    in.tooth = 8;
    in.tissueHandling = tissueHandling;
    in.gingival = true;
    in.tissueFeature = true;
    in.tissueScanned = true;
    in.maxBlanching = 0.5;
    in.maxGap = 0.25;
    in.ideal = -0.125;
    in.lowerCriteria = {0.5, 0.5, 0.5, 0.5};
    in.upperCriteria = {2.0, 2.0, 2.0, 2.0};
    return in;
}

// The block that closes an ordinary plan, in order. The flat, pontic and bridge cases end without
// it.
const std::vector<std::string> kTail = {
    "MarginProfileValidator Margin.Default 1.",    "MarginHeight Margin.Default 20.",
    "MarginCurvature Margin.Default 1.",           "PapillaUndercut Margin.Default 5.",
    "ImplantPositionValidator Margin.Default 1.",  "CoreKeepOut Margin.Default 10.",
    "MarginWidthLimitValidator Margin.Default 1.", "MarginPOIValidator Margin.Default 30."};

std::vector<std::string> withTail(std::vector<std::string> head)
{
    head.insert(head.end(), kTail.begin(), kTail.end());
    return head;
}

} // namespace

TEST(MarginSetup, SpecialModes)
{
    MarginSetupInputs in = displacingTooth(1);
    // Modes 7, 9 and 10 get short lists of their own, without the closing block, although the
    // other inputs still describe a full tooth. Whole entries are compared here, arguments
    // included, while the table in the next test checks name, set and weight.
    in.mode = 7;
    EXPECT_EQ(plan(in), (std::vector<PlannedMarginRule>{
                            {"MDAngle", "Margin.Default", 1.0, {0.0, 0.0}, {}},
                            {"CrownBaseSurfaceValidator", "Margin.Default", 0.5, {0.0, 1.0}, {}}}));
    in.mode = 9;
    EXPECT_EQ(plan(in), (std::vector<PlannedMarginRule>{
                            {"ConusMarginHeightValidator", "Margin.Conus", 4.0, {0.0}, {}},
                            {"CrownBaseSurfaceValidator", "Margin.Conus", 10.0, {0.0, 1.0}, {}}}));
    in.mode = 10;
    EXPECT_EQ(plan(in), (std::vector<PlannedMarginRule>{
                            {"ConusMarginHeightValidator", "MarginEqualize.Conus", 1.0, {1.0}, {}}}));
}

TEST(MarginSetup, EdgeCasesAsOrderedRuleLists)
{
    struct Case
    {
        const char* name;
        MarginSetupInputs in;
        std::vector<std::string> rules;
    };
    std::vector<Case> cases;
    {
        MarginSetupInputs in = displacingTooth(0);
        in.mode = 6;
        cases.push_back({"mode 6 with full anatomical dimensions adds nothing", in, {}});
        in.tissueHandling = 4;
        cases.push_back({"mode 6 with anatomical support adds nothing", in, {}});
    }
    {
        // Mode 6 depends on the tissue handling: 0 and 4 plan nothing, 2 plans a full list in
        // which the counterbore and height rules use the SulcusFit set.
        MarginSetupInputs in = displacingTooth(2);
        in.mode = 6;
        cases.push_back(
            {"mode 6 with support tissue fits the sulcus", in,
             withTail({"CrownEmergenceAngles  0.", "BlankWidthValidator Margin.Default 48.",
                       "CounterboreValidator Margin.SulcusFit 40.", "BaseAngleValidator Margin.Default 0.1",
                       "CrownBaseSurfaceValidator Margin.Default 25.",
                       "MarginWidthValidator Margin.SupportTissue 0.5",
                       "FollowCarvedSulcusValidator Margin.Default 4.",
                       "MarginFollowSoftTissueValidator Margin.Default 8.8",
                       "AnatomicalBaseShapeValidator Margin.Default 8.",
                       "MarginWidthLimitValidator Margin.Default 100.",
                       "MarginHeightValidator Margin.SulcusFit 0.1",
                       "ScallopedMarginValidator Margin.Default 2."})});
    }
    {
        MarginSetupInputs in = displacingTooth(1);
        // The flat plan has seven rules and brings its own CoreKeepOut under Margin.FlatMargin,
        // since the closing block is not added. The component test further down counts seven as
        // well.
        in.flat = true;
        cases.push_back(
            {"a flat margin stops after the implant height",
             in,
             {"CrownEmergenceAngles  0.", "BlankWidthValidator Margin.Default 48.",
              "CounterboreValidator Margin.Default 40.", "BaseAngleValidator Margin.FlatMargin 1.",
              "CrownBaseSurfaceValidator Margin.Default 25.", "MarginHeightFromImplant Margin.FlatMargin 4.",
              "CoreKeepOut Margin.FlatMargin 10."}});
    }
    {
        MarginSetupInputs in = displacingTooth(1);
        in.pseudoCrown = true;
        cases.push_back(
            {"a pontic crown gets the pseudo set",
             in,
             {"CrownEmergenceAngles  0.", "MarginWidthValidator Margin.Psuedo 2.",
              "MarginHeightValidator Margin.Psuedo 4.", "CrownEmergenceAnglesValidator Margin.Psuedo 0.1",
              "ImplantPositionValidator Margin.Psuedo 0.1"}});
        // pseudoCrown stays set, so the flags combine: preppedCrown removes MarginHeightValidator
        // and leaves the other four rules as they were.
        in.preppedCrown = true;
        cases.push_back({"a prepped crown without the height validator",
                         in,
                         {"CrownEmergenceAngles  0.", "MarginWidthValidator Margin.Psuedo 2.",
                          "CrownEmergenceAnglesValidator Margin.Psuedo 0.1",
                          "ImplantPositionValidator Margin.Psuedo 0.1"}});
    }
    {
        MarginSetupInputs in = displacingTooth(1);
        in.highPlacement = {true, true, true, true};
        in.tissueConstraints = false;
        in.coreFile = true;
        std::vector<std::string> rules = {"CrownEmergenceAngles  0.",
                                          "CounterboreValidator Margin.Default 40.",
                                          "BaseAngleValidator Margin.Default 0.1",
                                          "CrownBaseSurfaceValidator Margin.Default 25.",
                                          "MarginHeightFromImplant Margin.AsCloseToInterfaceAsPossible 8.",
                                          "MarginProfileValidator Margin.AsCloseToInterfaceAsPossible 0.02"};
        // begin() + 1 skips the tail's MarginProfileValidator at weight 1, because this plan
        // already holds that rule at 0.02 in the AsCloseToInterfaceAsPossible set.
        rules.insert(rules.end(), kTail.begin() + 1, kTail.end());
        cases.push_back({"all four high placements: as close to the interface as possible", in, rules});
    }
    {
        MarginSetupInputs in = displacingTooth(1);
        in.bridge = true;
        cases.push_back({"a bridge stops after the emergence angles", in, {"CrownEmergenceAngles  0."}});
    }
    {
        MarginSetupInputs in = displacingTooth(1);
        in.gingival = false;
        in.tissueFeature = false;
        // With no gingival data the plan holds two circle rules, MarginRadius and
        // MarginCircumference, and no MarginFollowSoftTissueValidator; the next test works out the
        // circle rules' arguments.
        in.healingDiameter = 5.0;
        in.heightConstraints = false;
        cases.push_back(
            {"no gingival data: the healing abutment's circle", in,
             withTail({"CrownEmergenceAngles  0.", "BlankWidthValidator Margin.Default 48.",
                       "CounterboreValidator Margin.Default 40.", "BaseAngleValidator Margin.Default 0.1",
                       "CrownBaseSurfaceValidator Margin.Default 25.", "MarginRadius Margin.Default 4.",
                       "MarginCircumference Margin.Default 8.",
                       "MarginWidthLimitValidator Margin.Default 100."})});
    }
    for (const Case& c : cases)
        EXPECT_EQ(names(plan(c.in)), c.rules) << c.name;
}

TEST(MarginSetup, WeightsAndArgumentsOfTheSoftTissueRules)
{
    MarginSetupInputs noDisplacement = displacingTooth(3);
    noDisplacement.tissueScanned = false;
    EXPECT_EQ(find(plan(noDisplacement), "MarginFollowSoftTissueValidator")->weight, 8.0)
        << "no tissue information at all";
    EXPECT_EQ(find(plan(noDisplacement), "MarginFollowSoftTissueValidator")->set,
              "Margin.NoTissueDisplacement");
    // With remoteScan set the weight drops from 8 to 4, though tissueScanned is still false.
    noDisplacement.remoteScan = true;
    EXPECT_EQ(find(plan(noDisplacement), "MarginFollowSoftTissueValidator")->weight, 4.0);

    MarginSetupInputs contour = displacingTooth(1);
    contour.minimalPressure = true;
    const std::vector<PlannedMarginRule> contourRules = plan(contour);
    const PlannedMarginRule* follow = find(contourRules, "MarginFollowSoftTissueValidator");
    ASSERT_TRUE(follow);
    // Each list has four values, one per side. Entries 2 and 4 carry the inputs, ideal -0.125 and
    // gap 0.25, while entries 1 and 3 get -0.2 and 0 under minimal pressure; the middle list is
    // the blanching limit 0.5 with its sign turned.
    EXPECT_EQ(follow->lists,
              (std::vector<std::vector<double>>{
                  {-0.2, -0.125, -0.2, -0.125}, {-0.5, -0.5, -0.5, -0.5}, {0.0, 0.25, 0.0, 0.25}}));

    MarginSetupInputs anatomical = displacingTooth(0);
    const std::vector<PlannedMarginRule> anatomicalRules = plan(anatomical);
    const PlannedMarginRule* full = find(anatomicalRules, "MarginFollowSoftTissueValidator");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->set, "Margin.FullAnatomicalDimensions");
    // Handling 0 does not take over the gap of 0.25 or the ideal of -0.125 from the inputs: each
    // list repeats one number for all four sides.
    EXPECT_EQ(full->lists, (std::vector<std::vector<double>>{
                               {-0.5, -0.5, -0.5, -0.5}, {1.0, 1.0, 1.0, 1.0}, {0.0, 0.0, 0.0, 0.0}}))
        << "fixed limits without displacement";
    EXPECT_EQ(full->values, std::vector<double>{1.0}) << "gap only with full anatomical dimensions";
    EXPECT_EQ(follow->values, std::vector<double>{0.0});
    EXPECT_EQ(find(anatomicalRules, "MarginWidthValidator")->values, (std::vector<double>{0.0, 0.0}));
    MarginSetupInputs phase = displacingTooth(0);
    phase.widthOption = true;
    EXPECT_EQ(find(plan(phase), "MarginWidthValidator")->values, (std::vector<double>{0.0, 1.0}))
        << "the margin phase: neighbouring CEJs";

    MarginSetupInputs circle = displacingTooth(2);
    circle.gingival = false;
    circle.healingDiameter = 4.0;
    circle.noBlanchingDiameterPercent = 10.0;
    circle.noBlanchingCircumfPercent = 5.0;
    const std::vector<PlannedMarginRule> rules = plan(circle);
    // Half of the 4.0 diameter is the radius 2.0; the 10 percent allowance is taken of the
    // diameter, giving 0.4, not of the radius, which would give 0.2.
    EXPECT_EQ(find(rules, "MarginRadius")->values, (std::vector<double>{2.0, 0.4}));
    // The circumference is 12.566 and 5 percent of it 0.628, so the rule gets the range 11.938 to
    // 13.195. Its two values are a lower and an upper bound, unlike the radius and allowance of
    // MarginRadius.
    const double c = 3.141592653589793 * 4.0;
    ASSERT_EQ(find(rules, "MarginCircumference")->values.size(), 2u);
    EXPECT_DOUBLE_EQ(find(rules, "MarginCircumference")->values[0], c - c * 0.05);
    EXPECT_DOUBLE_EQ(find(rules, "MarginCircumference")->values[1], c + c * 0.05);

    MarginSetupInputs flagged = displacingTooth(1);
    // Two raised flags out of four do not lead to the AsCloseToInterfaceAsPossible plan, so
    // MarginHeightValidator is still there. Its third list holds 100 at flagged sides and 0
    // elsewhere; highPlacementAddsWidth lowers the 100 to 1.
    flagged.highPlacement = {true, false, true, false};
    EXPECT_EQ(find(plan(flagged), "MarginHeightValidator")->lists[2],
              (std::vector<double>{100.0, 0.0, 100.0, 0.0}));
    flagged.highPlacementAddsWidth = true;
    EXPECT_EQ(find(plan(flagged), "MarginHeightValidator")->lists[2],
              (std::vector<double>{1.0, 0.0, 1.0, 0.0}));
}

TEST(MarginSetup, LogLinesAndUndefinedLimits)
{
    // The capture has to exist before plan runs. Handling 3 together with tissueScanned brings the
    // first INFO line, and gingival = false brings the warnings.
    KTV::test::LogCapture log(kMarginCompLogger);
    MarginSetupInputs in = displacingTooth(3);
    in.gingival = false;
    in.highPlacement = {true, false, false, true};
    plan(in);
    const std::vector<std::string> info = log.messagesAt("INFO");
    const std::vector<std::string> expectedInfo = {
        "customer sent soft tissue while ordering with no tissue displacement option",
        "Max Blanching = 0.5, Max Gap = 0.25, Ideal = -0.125",
        "--- High Implant Placement (As Detected) (F/L/M/D) --- ", "--- true / false / false / true ---"};
    EXPECT_EQ(info, expectedInfo);
    EXPECT_EQ(log.messagesAt("WARN"),
              (std::vector<std::string>{
                  "WARNING: gingival margin and sulcus detection is not available at this tooth (8).",
                  "         healing abutment diameter and regular soft tissue structure would be used",
                  "         to initialize margin widths and heights."}));

    in.limitsDefined = false;
    try
    {
        plan(in);
        // Reached only if plan returns normally; without this line a plan that accepted undefined
        // limits would pass the test unnoticed.
        ADD_FAILURE() << "undefined limits accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Blanching and/or gap limits are not defined.");
    }
}

TEST(MarginSetup, RulesAreTheRealClassesWithTheirWeightSets)
{
    MarginSetupInputs everything = displacingTooth(2);
    // One support-tissue plan and those of modes 7 and 9 are joined so that a single loop puts
    // many classes through makeMarginRule. Rules are named by strings, so the compiler cannot
    // catch an unknown one; it shows up as an empty result, as NoSuchRule does.
    everything.noSharpEmergence = true;
    std::vector<PlannedMarginRule> rules = plan(everything);
    for (int mode : {7, 9})
    {
        everything.mode = mode;
        const std::vector<PlannedMarginRule> special = plan(everything);
        rules.insert(rules.end(), special.begin(), special.end());
    }
    for (const PlannedMarginRule& planned : rules)
        EXPECT_TRUE(KTV::detail::makeMarginRule(planned)) << planned.rule;
    EXPECT_FALSE(KTV::detail::makeMarginRule({"NoSuchRule", "Margin.Default", 1.0, {}, {}}));

    PlannedMarginRule base{"CrownBaseSurfaceValidator", "Margin.Default", 25.0, {0.0, 0.0}, {}};
    auto dropped = KTV::detail::makeMarginRule(base);
    // The second value acts as a switch: 0 gives a keep-out weight of zero, 1 a non-zero one. The
    // reference cast throws std::bad_cast if the name built another class.
    EXPECT_EQ(dynamic_cast<KTV::CrownBaseSurfaceValidator&>(*dropped).getKeepOutWeight(), 0.0);
    base.values[1] = 1.0;
    auto kept = KTV::detail::makeMarginRule(base);
    EXPECT_NE(dynamic_cast<KTV::CrownBaseSurfaceValidator&>(*kept).getKeepOutWeight(), 0.0);
}

TEST(MarginSetup, ComponentAddsItsRulesToTheSolver)
{
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 8);
    root.addChild(unit);
    auto* margin = new KTV::MarginComp("Margin", brandel::CaseId(7), 8);
    unit->addChild(margin);
    KTV::SetupOptions options;
    // A null solver has to be accepted without a crash; there is nothing to compare after this
    // call.
    margin->configureOptimization(nullptr, 1, options);
    KTV::CSolver solver(false);
    margin->configureOptimization(&solver, 7, options);
    ASSERT_EQ(solver.getConstraints().size(), 2u);
    margin->getParams().setFlatMargin(1);
    // A fresh solver, because constraints add up: in the first one the two from mode 7 would be
    // counted along with these seven.
    KTV::CSolver flat(false);
    margin->configureOptimization(&flat, 1, options);
    EXPECT_EQ(flat.getConstraints().size(), 7u)
        << "a unit without abutment: full anatomical dimensions, flat";
}

// The automatic set-up's margin phases switch the groups through the set-up options.
TEST(MarginSetup, MarginPhaseSwitchesReachTheRules)
{
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 8);
    root.addChild(unit);
    auto* margin = new KTV::MarginComp("Margin", brandel::CaseId(7), 8);
    unit->addChild(margin);
    unit->addChild(new KTV::CrownComp("Crown", brandel::CaseId(7), 8));
    const auto rulesOf = [margin](const KTV::SetupOptions& options)
    {
        KTV::CSolver solver(false);
        margin->configureOptimization(&solver, 1, options);
        std::vector<std::string> names;
        for (const auto& rule : solver.getConstraints())
            names.push_back(rule->name);
        return names;
    };
    // Rule names carry the instance after the class name.
    const auto has = [](const std::vector<std::string>& names, const std::string& name)
    {
        // rfind from position 0 is a prefix test. The blank after the name matters: without it,
        // MarginHeight would also match MarginHeightFromImplant.
        return std::any_of(names.begin(), names.end(),
                           [&name](const std::string& n) { return n.rfind(name + " ", 0) == 0; });
    };

    KTV::SetupOptions options;
    const std::vector<std::string> all = rulesOf(options);
    EXPECT_TRUE(has(all, "MarginHeightFromImplant"));
    EXPECT_TRUE(has(all, "MarginWidthValidator"));
    EXPECT_TRUE(has(all, "MarginFollowSoftTissueValidator"));

    options.marginHeightGroup = false;
    const std::vector<std::string> noHeights = rulesOf(options);
    EXPECT_FALSE(has(noHeights, "MarginHeightFromImplant")) << "the height group is off";
    EXPECT_TRUE(has(noHeights, "MarginWidthValidator"));

    // options is reused, so the height group is still off and this third run has both groups off.
    options.marginWidthOffsetGroup = false;
    const std::vector<std::string> neither = rulesOf(options);
    EXPECT_FALSE(has(neither, "MarginWidthValidator"));
    EXPECT_FALSE(has(neither, "MarginFollowSoftTissueValidator"));

    // The margin phase makes the width rule centre the margin between the neighbours' CEJs: the
    // facial-lingual centering term joins the crown-proportion terms.
    const auto widthTerms = [margin](bool phase)
    {
        KTV::SetupOptions phased;
        phased.marginPhase = phase;
        KTV::CSolver solver(false);
        margin->configureOptimization(&solver, 1, phased);
        for (const auto& rule : solver.getConstraints())
            if (rule->name.rfind("MarginWidthValidator ", 0) == 0)
            {
                rule->solve();
                return rule->penalties.size();
            }
        // Without the width rule both runs would return 0, and 0 == 0 + 1 fails, so a vanished
        // rule cannot pass. The explicit std::size_t keeps the lambda's deduced return type the
        // same as that of penalties.size().
        return std::size_t(0);
    };
    EXPECT_EQ(widthTerms(true), widthTerms(false) + 1);
}
