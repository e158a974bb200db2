/*
 * Pins down which rules a crown registers with the constraint solver, in which order and with
 * which weights. Two paths are covered: addDesignConstraints finds its solver through
 * KTV::globalSolver, so those tests install a local one around the call, while
 * configureOptimization is handed solver, mode and options directly. The optimisation tests are
 * mostly table driven: a tooth, a mode and a set of Switches go through CrownCase::configure,
 * which returns name and weight pairs to compare. Material answers, the global solver and an
 * environment variable outlive a single test, so the tests that touch them reset them.
 */
#include "components/crowns/CrownComp.h"
#include "components/crowns/tests/RuleNames.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/setup/SetupOptions.h"
#include "geometry/tests/LogCapture.h"
#include "services/DataPaths.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using KTV::test::ruleNames;

TEST(CrownConstraints, AlwaysOnListInItsOrder)
{
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
    root.addChild(unit);
    auto* crown = new KTV::CrownComp("Crown", brandel::CaseId(7), 14);
    unit->addChild(crown);

    KTV::CSolver solver(false);
    // addDesignConstraints takes no solver argument, so the local one must be installed during the
    // call. It is taken out right afterwards because it lives on this test's stack, and a pointer
    // left behind would dangle for later tests.
    KTV::globalSolver = &solver;
    crown->addDesignConstraints();
    KTV::globalSolver = nullptr;
    // A single crown of a case that is no suprastructure bridge: the whole list.
    EXPECT_EQ(ruleNames(solver),
              (std::vector<std::string>{
                  "RemoveConstraintMessageComps", "ClearFlags", "MarginProfile", "MarginSoftTissue",
                  "OcclusionOpposingTeeth", "CrownRestoration", "MarginHeight", "CrownSize", "Counterbore",
                  "BlankWidth", "EmergenceProfileShape", "ContactPoint", "CrownShapeValidator",
                  "CrownBaseSurfaceValidator", "CounterboreValidator", "BlankWidthValidator",
                  "CrownDistanceMap", "AbutmentFitToCrown", "BindContralateralPair"}));
}

TEST(CrownConstraints, WholeCaseBridgeLeavesOutTheBlankAndAbutmentRules)
{
    // The order is a suprastructure bridge as a whole (its units carry the option, the case tooth 0
    // does not): the crowns sit on the bridge's null abutments, which have no blank.
    KTV::DetermineMaterial::clearAnswers();
    // The answer has to be stored before the rules are added. Answers are kept outside the test
    // and the other tests use case 7 too, so they are cleared on both sides: before, to start from
    // a known state, and after, so that this bridge does not leak into another crown's list.
    KTV::DetermineMaterial::storeAnswer(7, -1, KTV::DetermineMaterial::SuprastructureBridge, true);
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 20);
    root.addChild(unit);
    auto* crown = new KTV::CrownComp("Crown", brandel::CaseId(7), 20);
    unit->addChild(crown);

    KTV::CSolver solver(false);
    KTV::globalSolver = &solver;
    crown->addDesignConstraints();
    KTV::globalSolver = nullptr;
    KTV::DetermineMaterial::clearAnswers();
    // Nine of the nineteen rules of a single crown drop out: MarginHeight, CrownSize, Counterbore,
    // BlankWidth, EmergenceProfileShape, CrownBaseSurfaceValidator, CounterboreValidator,
    // BlankWidthValidator and AbutmentFitToCrown. The ten that stay keep their relative order.
    EXPECT_EQ(ruleNames(solver),
              (std::vector<std::string>{"RemoveConstraintMessageComps", "ClearFlags", "MarginProfile",
                                        "MarginSoftTissue", "OcclusionOpposingTeeth", "CrownRestoration",
                                        "ContactPoint", "CrownShapeValidator", "CrownDistanceMap",
                                        "BindContralateralPair"}));
}

// The class names and weights of the rules the solver holds, in order.
using WeightedRules = std::vector<std::pair<std::string, double>>;

WeightedRules weightedRules(const KTV::CSolver& solver)
{
    const std::vector<std::string> names = ruleNames(solver);
    WeightedRules rules;
    // Names and weights are paired by position, so ruleNames must return one entry per constraint
    // in the order of getConstraints. The pairs are copies and stay valid once the solver is gone.
    for (std::size_t i = 0; i < names.size(); ++i)
        rules.emplace_back(names[i], solver.getConstraints()[i]->weight);
    return rules;
}

// The options the crown reads, by the set-up record's names.
struct Switches
{
    // The tests fill this struct with positional brace lists of plain bools. Reordering the
    // fields, or inserting one, would change the meaning of those lists without a compile error.
    bool anatomical = false;
    bool opposing = false;
    bool surfaces = false;
    bool hexRotation = false;
    bool restorationTarget = false;
};

KTV::SetupOptions setupOptions(const Switches& s)
{
    KTV::SetupOptions options;
    options.fitACM = s.anatomical;
    options.opposingTeeth = s.opposing;
    options.surfacesPresent = s.surfaces;
    options.singleUnitRotationAdjusted = s.hexRotation;
    // The angle and the arch flag are set for every case; only singleUnitRotationAdjusted follows
    // a switch. The value 12.5 comes back in the log message that the hex rotation test expects.
    options.singleUnitRotation = 12.5;
    options.archUsedSingleUnitRotation = true;
    options.archAngleMD = 3.0;
    options.sizedRestoration = s.restorationTarget;
    return options;
}

// One crown of a case (case number 7) without abutment or neighbours, as the optimiser sees it.
struct CrownCase
{
    // Members are initialised in the order of their declaration, root first; the body then links
    // the finished nodes into case, unit and crown.
    explicit CrownCase(int tooth)
        : root(brandel::CaseId(7), 0), unit(new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth)),
          crown(new KTV::CrownComp("Crown", brandel::CaseId(7), tooth))
    {
        root.addChild(unit);
        unit->addChild(crown);
    }
    WeightedRules configure(int mode, const Switches& switches)
    {
        // A fresh solver for each call keeps the rules of one configuration out of the next, so
        // the returned list is exactly what this call added.
        KTV::CSolver solver(false);
        crown->configureOptimization(&solver, mode, setupOptions(switches));
        return weightedRules(solver);
    }
    KTV::QuorvaneCaseComp root;
    KTV::ToothUnitComp* unit;
    KTV::CrownComp* crown;
};

// A crown of a tooth set up for a mode: the rules expected (or a part of them). Tooth 14 is
// posterior, 8 a central incisor, 6 a canine.
struct ListCase
{
    const char* name;
    int tooth;
    int mode;
    Switches switches;
    // The first table below gives the complete list here; the parametric table gives only the
    // mode's own step, and its test adds the rules around it.
    WeightedRules rules;
};

// A const object without an initialiser compiles only because each field of Switches has a default
// value.
const Switches none;
// Despite the name, two switches stay off: anatomical, so this is a parametric crown, and
// restorationTarget.
const Switches all{false, true, true, true, false};

TEST(CrownConstraints, OptimisationListPerModeAndOptions)
{
    const Switches anatomical{true, false, false, false, false};
    const Switches anatomicalAll{true, true, true, true, false};
    // Rows that differ in one input show what that input decides. In mode 4 FLAngle weighs 10 for
    // parametric tooth 8 but 1 for canine 6; the anatomical crown gives 6 and 1, and posterior
    // tooth 14 gives 4.
    const std::vector<ListCase> cases = {
        {"mode 8", 14, 8, none, {{"CrownShapeValidator", 1.0}, {"CrownOcclusionValidator", 1.0}}},
        {"mode 7, parametric", 14, 7, all, {}},
        {"mode 7, anatomical", 14, 7, anatomical, {{"ContactPointValidator", 0.5}, {"CuspAngle", 1.0}}},
        {"mode 4, parametric anterior",
         8,
         4,
         all,
         {{"OcclusionOpposingTeethValidator", 10.0}, {"FLAngle", 10.0}, {"HexRotationValidator", 2.0}}},
        {"mode 4, parametric canine",
         6,
         4,
         none,
         {{"OcclusionOpposingTeethValidator", 10.0}, {"FLAngle", 1.0}, {"HexRotationValidator", 2.0}}},
        {"mode 0, anatomical with every option",
         14,
         0,
         anatomicalAll,
         {{"AnatomicalCrownModelValidator", 100.0},
          {"OcclusionOpposingTeethValidator", 2.0},
          {"ContactSurfaceValidator", 2.0},
          {"HexRotationValidator", 1.0},
          {"FLAngle", 4.0},
          {"MDAngle", 4.0},
          {"CuspAngle", 8.0},
          {"CrownMarginValidator", 2.0},
          {"ContactPointValidator", 16.0}}},
        {"mode 1, anatomical: restoration fit, then the opposing branch",
         14,
         1,
         anatomicalAll,
         {{"AnatomicalCrownModelValidator", 100.0},
          {"CrownRestorationValidator", 8.0},
          {"OcclusionOpposingTeethValidator", 4.0},
          {"ContactSurfaceValidator", 2.0},
          {"FLAngle", 4.0},
          {"MDAngle", 4.0},
          {"CuspAngle", 8.0},
          {"CrownMarginValidator", 2.0},
          {"ContactPointValidator", 4.0}}},
        {"mode 4, anatomical anterior",
         8,
         4,
         anatomicalAll,
         {{"AnatomicalCrownModelValidator", 100.0},
          {"OcclusionOpposingTeethValidator", 10.0},
          {"ContactSurfaceValidator", 0.5},
          {"HexRotationValidator", 2.0},
          {"FLAngle", 6.0},
          {"MDAngle", 4.0},
          {"CuspAngle", 4.0},
          {"CrownMarginValidator", 1.0},
          {"ContactPointValidator", 4.0}}},
        {"mode 4, anatomical canine",
         6,
         4,
         anatomical,
         {{"AnatomicalCrownModelValidator", 100.0},
          {"HexRotationValidator", 2.0},
          {"FLAngle", 1.0},
          {"MDAngle", 4.0},
          {"CuspAngle", 4.0},
          {"CrownMarginValidator", 1.0},
          {"ContactPointValidator", 4.0}}},
        {"mode 4, anatomical posterior: no mode step",
         14,
         4,
         anatomicalAll,
         {{"AnatomicalCrownModelValidator", 100.0},
          {"FLAngle", 4.0},
          {"MDAngle", 4.0},
          {"CuspAngle", 8.0},
          {"CrownMarginValidator", 2.0},
          {"ContactPointValidator", 16.0}}},
    };
    for (const ListCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CrownCase crownCase(c.tooth);
        // Order, names and weights must all match. The doubles can be compared exactly because the
        // weights, such as 0.5 or 16, have exact binary forms.
        EXPECT_EQ(crownCase.configure(c.mode, c.switches), c.rules);
    }
}

TEST(CrownConstraints, ParametricListFramesTheModeStep)
{
    // Every parametric list: the emergence angles and the shape, the mode's step, the facial-lingual
    // angle of a posterior tooth, then cusp angle, crown angles and occlusion.
    const std::vector<ListCase> cases = {
        {"mode 4, posterior: no step", 14, 4, all, {}},
        {"mode 5: no step", 14, 5, none, {}},
        {"mode 0 with every option",
         14,
         0,
         all,
         {{"ContactPointValidator", 8.0},
          {"OcclusionOpposingTeethValidator", 2.0},
          {"ContactSurfaceValidator", 8.0},
          {"HexRotationValidator", 0.5}}},
        {"mode 3: the opposing block without the hex rotation",
         14,
         3,
         all,
         {{"OcclusionOpposingTeethValidator", 2.0}, {"ContactSurfaceValidator", 8.0}}},
        {"mode 12, anterior with contact surfaces",
         8,
         12,
         all,
         {{"ContactPointValidator", 8.0},
          {"ContactSurfaceValidator", 1.0},
          {"CrownRestorationValidator", 4.0}}},
        {"mode 1, canine with contact surfaces",
         6,
         1,
         all,
         {{"ContactPointValidator", 8.0},
          {"ContactSurfaceValidator", 1.0},
          {"CrownRestorationValidator", 2.0}}},
        {"mode 2, posterior: no contact surface fit",
         14,
         2,
         all,
         {{"ContactPointValidator", 8.0}, {"CrownRestorationValidator", 6.0}}},
    };
    for (const ListCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // CrownEmergenceAngles is expected with weight 0: a rule without weight still takes its
        // place in the list and must not be left out.
        WeightedRules expected = {{"CrownEmergenceAngles", 0.0}, {"CrownShapeValidator", 6.0}};
        expected.insert(expected.end(), c.rules.begin(), c.rules.end());
        // Tooth 14 is the only posterior tooth in this table, so its number stands for the whole
        // group. A row with another posterior tooth needs a wider condition. For tooth 14 in mode
        // 3 the list comes to 2 + 2 + 1 + 3 = 8 rules.
        if (c.tooth == 14)
            expected.emplace_back("FLAngle", 2.0);
        expected.insert(expected.end(),
                        {{"CuspAngle", 8.0}, {"CrownAngleValidator", 1.0}, {"CrownOcclusionValidator", 8.0}});
        CrownCase crownCase(c.tooth);
        EXPECT_EQ(crownCase.configure(c.mode, c.switches), expected);
    }
}

TEST(CrownConstraints, OptimisationWithoutSolverAddsNothing)
{
    CrownCase crownCase(14);
    KTV::test::LogCapture log("morvane.zpr.components.crowncomp");
    // Called on the crown directly, since CrownCase::configure always supplies a solver. A null
    // solver must be tolerated and leave no line in the log, even with four of the five switches
    // on.
    crownCase.crown->configureOptimization(nullptr, 0, setupOptions({true, true, true, true, false}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(CrownConstraints, HexRotationStartIsLoggedAndRegularised)
{
    CrownCase crownCase(14);
    KTV::test::LogCapture log("morvane.zpr.components.crowncomp");
    // The list of messages must match as a whole, so a second INFO message from this logger would
    // fail the test as well.
    crownCase.configure(3, {true, false, false, true, false});
    EXPECT_EQ(log.messagesAt("INFO"),
              (std::vector<std::string>{"Initial hex rotation used for regularization: 12.5"}));
}

TEST(CrownConstraints, RestorationTargetWeightsFollowTheRestorationScan)
{
    KTV::fixtures::DataRoot data("crown-restoration-target");
    const char* previous = std::getenv("QUORVANE_DATA_DIR");
    // The text is copied at once, because setenv may invalidate the pointer that getenv returned.
    // Afterwards previous serves only to tell an unset variable from a set one.
    const std::string saved = previous ? previous : "";
    ::setenv("QUORVANE_DATA_DIR", data.path().string().c_str(), 1);
    const Switches target{true, false, true, false, true};
    // Returns the weight of the first rule with this name, or -1 when there is none. That keeps an
    // absent rule apart from one registered with weight 0, and both occur below.
    const auto weightOf = [](const WeightedRules& rules, const std::string& name)
    {
        for (const auto& rule : rules)
            if (rule.first == name)
                return rule.second;
        return -1.0;
    };
    // Without the upper restoration scan: margin 10, contact surface 1, no model validator.
    {
        CrownCase crownCase(14);
        const WeightedRules rules = crownCase.configure(0, target);
        EXPECT_EQ(weightOf(rules, "AnatomicalCrownModelValidator"), -1.0);
        EXPECT_EQ(weightOf(rules, "CrownMarginValidator"), 10.0);
        EXPECT_EQ(weightOf(rules, "ContactSurfaceValidator"), 1.0);
    }
    const std::filesystem::path scans = std::filesystem::path(KTV::DataPaths::scans()) / "7";
    std::filesystem::create_directories(scans);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the next crown is configured. Its name is built from the case number and the jaw.
    std::ofstream(scans / "7-upper-restore.stl") << "solid";
    {
        CrownCase crownCase(14);
        const WeightedRules rules = crownCase.configure(0, target);
        // Same tooth, mode and options as before; with the upper scan on disk the margin weight
        // goes from 10 to 0 and the contact surface weight from 1 to 0.
        EXPECT_EQ(weightOf(rules, "CrownMarginValidator"), 0.0);
        EXPECT_EQ(weightOf(rules, "ContactSurfaceValidator"), 0.0);
    }
    // A lower tooth asks for the lower restoration scan.
    {
        CrownCase crownCase(19);
        // Only the upper scan exists at this point, so tooth 19 still gets the margin weight 10 of
        // a crown without a scan.
        EXPECT_EQ(weightOf(crownCase.configure(0, target), "CrownMarginValidator"), 10.0);
    }
    // The checks above are EXPECTs, which carry on after a failure, so this restore is still
    // reached. An ASSERT would return early and leave the variable pointing at this test's data
    // folder.
    if (previous)
        ::setenv("QUORVANE_DATA_DIR", saved.c_str(), 1);
    else
        ::unsetenv("QUORVANE_DATA_DIR");
}

} // namespace
