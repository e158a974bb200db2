/*
 * Pins down what the rule base classes do apart from a concrete check: binding to a part, naming
 * themselves, finding the surrounding unit and case, logging violations and deciding whether they
 * are due. ToothPartDesign and AbutmentDesign go through the same steps so that their differences
 * show. init() has to come before solving or reporting for a part, since the name suffix, the
 * accessors and the reported tooth depend on the binding.
 */
#include "design/constraints/AbutmentDesign.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/ClearFlags.h"
#include "design/constraints/ToothPartDesign.h"
#include "design/constraints/tests/ToothTree.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <log4cxx/logger.h>

#include <memory>
#include <string>
#include <vector>

using KTV::AbutmentDesign;
using KTV::ToothPartDesign;
using KTV::test::ToothTree;

namespace
{

// The two bases log under separate names, so a capture has to be set on the logger of the base
// under test.
const char* const kPartLogger = "morvane.zpr.constraints.toothpartdesign";
const char* const kAbutmentLogger = "morvane.zpr.constraints.abutmentdesign";

TEST(RuleBase, BindingAppendsCaseIdAndPartNumber)
{
    ToothTree tree;
    ToothPartDesign crownRule("CrownShapeValidator");
    crownRule.init(tree.crown, tree.unit);
    // The crown of tooth 8 carries number 208. The trailing space is part of the name.
    EXPECT_EQ(crownRule.name, "CrownShapeValidator [10003206-208] ");
    EXPECT_EQ(crownRule.component, tree.crown);

    AbutmentDesign abutmentRule("AbutmentToCrownReductionValidator");
    abutmentRule.init(tree.abutment, nullptr);
    EXPECT_EQ(abutmentRule.name, "AbutmentToCrownReductionValidator [10003206-8] ");
    EXPECT_EQ(abutmentRule.component, tree.abutment);

    // A crown is no abutment: the abutment base stays unbound but is still named.
    AbutmentDesign wrongKind("OcclusalUndercut");
    wrongKind.init(tree.crown, nullptr);
    EXPECT_EQ(wrongKind.component, nullptr);
    EXPECT_EQ(wrongKind.name, "OcclusalUndercut [10003206-208] ");
}

TEST(RuleBase, SolverReadsTheToothFromTheNameSuffix)
{
    ToothTree tree;
    KTV::CSolver solver(false);
    solver.add(tree.crown, nullptr, std::make_unique<KTV::ClearFlags>());
    // Crown 208 and abutment 8 are one tooth: the second rule of the class is dropped.
    solver.add(tree.abutment, nullptr, std::make_unique<KTV::ClearFlags>());
    ASSERT_EQ(solver.getConstraints().size(), 1u);
    EXPECT_TRUE(solver.getConstraints().front()->isFor(tree.crown));
    EXPECT_FALSE(solver.getConstraints().front()->isFor(tree.abutment));
    EXPECT_FALSE(solver.getConstraints().front()->isFor(nullptr));
}

TEST(RuleBase, AccessorsReachTheUnitItsAbutmentAndTheCase)
{
    ToothTree tree;
    ToothPartDesign rule("Rule");
    // Before init() the accessors answer null instead of failing.
    EXPECT_EQ(rule.getToothUnitComp(), nullptr);
    EXPECT_EQ(rule.getAbutmentComp(), nullptr);
    EXPECT_EQ(rule.getCaseComp(), nullptr);
    // No context is passed, so unit, abutment and case are all found from the crown itself.
    rule.init(tree.crown, nullptr);
    EXPECT_EQ(rule.getToothUnitComp(), tree.unit);
    EXPECT_EQ(rule.getAbutmentComp(), tree.abutment);
    EXPECT_EQ(rule.getCaseComp(), tree.root.get());

    AbutmentDesign abutmentRule("Rule");
    abutmentRule.init(tree.abutment, nullptr);
    EXPECT_EQ(abutmentRule.getToothUnitComp(), tree.unit);
    EXPECT_EQ(abutmentRule.getCaseComp(), tree.root.get());
}

struct ViolationCase
{
    bool abutmentBase;
    int mode;
    bool withAbutment;
    std::vector<std::string> lines;
};

TEST(RuleBase, ViolationsAreLoggedByBaseModeAndTooth)
{
    // The part base reports in mode 0 but not in mode 1 and names the tooth; the abutment base
    // reports in both modes and names none. The tooth number comes from the unit's abutment:
    // without one, a violation on crown 208 is reported for tooth 0.
    const std::vector<ViolationCase> cases = {
        {false,
         0,
         true,
         {"VIOLATION (Tooth 8): margin exceeds blank width", "   ACTION (Tooth 8): reduce margin width"}},
        {false, 1, true, {}},
        {false,
         0,
         false,
         {"VIOLATION (Tooth 0): margin exceeds blank width", "   ACTION (Tooth 0): reduce margin width"}},
        {true, 0, true, {"VIOLATION: margin exceeds blank width", "   ACTION: reduce margin width"}},
        {true, 1, true, {"VIOLATION: margin exceeds blank width", "   ACTION: reduce margin width"}},
    };
    for (const ViolationCase& c : cases)
    {
        ToothTree tree(10003206, 8, c.withAbutment);
        KTV::test::LogCapture log(c.abutmentBase ? kAbutmentLogger : kPartLogger);
        const KTV::Point3 at(1.0, 2.0, 3.0);
        if (c.abutmentBase)
        {
            AbutmentDesign rule("Rule");
            rule.init(tree.abutment, nullptr);
            rule.mode = c.mode;
            rule.reportViolation(at, "margin exceeds blank width", "reduce margin width");
        }
        else
        {
            ToothPartDesign rule("Rule");
            rule.init(tree.crown, nullptr);
            rule.mode = c.mode;
            rule.reportViolation(at, "margin exceeds blank width", "reduce margin width");
        }
        EXPECT_EQ(log.messagesAt("WARN"), c.lines)
            << "abutment base " << c.abutmentBase << ", mode " << c.mode;
        // The total must match as well, so nothing may be logged at another level.
        EXPECT_EQ(log.lines().size(), c.lines.size());
    }
}

TEST(RuleBase, BaseSolveLogsItsName)
{
    ToothTree tree;
    KTV::test::LogCapture partLog(kPartLogger);
    KTV::test::LogCapture abutmentLog(kAbutmentLogger);
    // The abutment base logs this line at TRACE, so its logger has to be opened to that level for
    // the line to appear.
    log4cxx::Logger::getLogger(kAbutmentLogger)->setLevel(log4cxx::Level::getTrace());
    ToothPartDesign partRule("Rule");
    AbutmentDesign abutmentRule("Rule");
    partRule.solve();
    abutmentRule.solve();
    EXPECT_EQ(partLog.lines(), std::vector<std::string>{"ERROR ToothPartDesign::solve"});
    EXPECT_EQ(abutmentLog.lines(), std::vector<std::string>{"TRACE AbutmentDesign::solve"});
    EXPECT_FALSE(partRule.allowDuplicate());
    EXPECT_FALSE(abutmentRule.allowDuplicate());
}

// One row gives the same inputs to both bases and holds the answer expected from each.
struct NeedsSolveCase
{
    const char* what;
    int mode;
    bool forceSolve;
    bool changeSibling;
    bool partAnswer;
    bool abutmentAnswer;
};

TEST(RuleBase, NeedsSolveFollowsModeFlagAndSnapshot)
{
    // The bases differ in one row: in mode 1 with nothing changed, the part rule is due and the
    // abutment rule is not. In mode 0 either the re-solve flag or a changed record makes both due.
    const std::vector<NeedsSolveCase> cases = {
        {"nothing changed", 0, false, false, false, false},
        {"optimisation pass", 1, false, false, true, false},
        {"re-solve flag", 0, true, false, true, true},
        {"changed crown record of the unit", 0, false, true, true, true},
    };
    for (const NeedsSolveCase& c : cases)
    {
        ToothTree tree;
        tree.markSolved();
        ToothPartDesign partRule("Rule");
        partRule.init(tree.abutment, nullptr);
        partRule.mode = c.mode;
        AbutmentDesign abutmentRule("Rule");
        abutmentRule.init(tree.abutment, nullptr);
        abutmentRule.mode = c.mode;
        tree.unit->setNeedsResolve(c.forceSolve);
        // Both rules are bound to the abutment while the edit is on the crown's record, so the
        // comparison with the snapshot has to reach beyond the bound part.
        if (c.changeSibling)
            tree.unit->getCrownTransformParameters().setCenterFl(0.25);
        EXPECT_EQ(partRule.needsSolve(), c.partAnswer) << c.what;
        EXPECT_EQ(abutmentRule.needsSolve(), c.abutmentAnswer) << c.what;
    }
}

} // namespace
