/*
 * Drives tooth parts, units and data components through commands and checks which hooks run, in
 * what order and with what result. Part writes its hooks and incoming commands to a log that
 * several parts can share, so a test sends a command to the top of a small tree and compares the
 * lines. Other tests pin down tooth number ranges, type identifiers, colour shift states, saving
 * of new and frozen parts, and the frames between part, unit and restoration. One test runs a
 * solver with worker threads to see on which thread a command arrives.
 */
#include "components/DataComp.h"
#include "components/DataCompMixin.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/ImplantCylinderComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/SaveRecCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/crowns/AnatomicalSRCrownComp.h"
#include "components/crowns/AnteriorComp.h"
#include "components/crowns/BicuspidComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/MolarComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/PoiToolComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/MesialDistalChooser.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothClasses.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/Constraint.h"
#include "design/inspection/InspectionToolComp.h"
#include "editor/bus/TypeIds.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/model/RootComponent.h"
#include "services/Config.h"
#include "tools/fixtures/DualArchModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using KTV::Command;

namespace
{

// A part recording its hooks and the commands that reach it.
class Part : public KTV::ToothPartComp
{
public:
    // The log is borrowed and must outlive the part. Parent and child may write to the same one,
    // which makes the order between them visible. Null turns recording off.
    Part(const std::string& name, int tooth, std::vector<std::string>* log = nullptr)
        : ToothPartComp(name, brandel::CaseId(7), tooth), m_log(log)
    {
    }
    int getId() const override { return getToothNumber(); }
    void handleEvent(Command& command) override
    {
        // Recorded before the base class acts, so the line stands ahead of the hooks it triggers
        // and of the children's lines. shiftTypes() parses this layout.
        record("event " + std::to_string(command.typeId()) + " " + getName());
        ToothPartComp::handleEvent(command);
    }
    void updateGeometry() override { record("updateGeometry " + getName()); }
    void setParameter(KTV::UpdateExpressionCmd& command) override
    {
        std::string key;
        double value = 0.0;
        getParameterEntry(command, key, value);
        record("setParameter " + key + " " + std::to_string(value));
    }
    void afterSolve() override {}
    void configureOptimization(KTV::CSolver*, int, const KTV::SetupOptions&) override {}
    KTV::TransformParameters* getTransformParameters() override { return &transform; }
    KTV::Point3& toLocalPoint(KTV::Point3& out, const KTV::Point3& world, bool) override
    {
        out = world;
        return out;
    }
    void dbinsertParameters() override
    {
        // The throw comes before the log line, so a failed insert leaves no insert line behind.
        if (insertFails)
            throw std::runtime_error("insert failed");
        record("insert " + getName());
    }
    void dbselectParameters(Command&) override { record("select " + getName()); }
    void dbupdateParameters() override { record("update " + getName()); }
    bool parametersModifiedSinceLoading() override { return modified; }
    void rememberLoadedParameters() override { record("remember " + getName()); }
    void dumpModifiedParameters() override { record("dump " + getName()); }
    void addDesignConstraints() override { record("design constraints"); }
    void addFrozenConstraints() override { record("frozen constraints"); }

    void record(const std::string& line)
    {
        if (m_log)
            m_log->push_back(line);
    }

    KTV::TransformParameters transform;
    bool insertFails = false;
    // Answer to the question a frozen part asks before it is saved: have its parameters changed
    // since loading?
    bool modified = false;

private:
    std::vector<std::string>* m_log;
};

// A unit with an abutment part of its own choosing.
class Unit : public KTV::ToothUnitComp
{
public:
    explicit Unit(int tooth) : ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth) {}
    KTV::AbutmentComp* getAbutment() override { return abutment; }
    KTV::MarginParameters* getActiveMarginParameters() override { return nullptr; }
    KTV::AbutmentComp* abutment = nullptr;
};

// Returns the type numbers of the commands a part received, in log order. Callers pass the name
// with a leading space, so that " Part" matches the whole last word. Lines of other hooks are
// skipped, and std::stoi stops at the blank after the number.
std::vector<int> shiftTypes(const std::vector<std::string>& log, const std::string& name)
{
    std::vector<int> types;
    for (const std::string& line : log)
    {
        const std::string prefix = "event ";
        if (line.rfind(prefix, 0) == 0 && line.size() > name.size() &&
            line.compare(line.size() - name.size(), name.size(), name) == 0)
            types.push_back(std::stoi(line.substr(prefix.size())));
    }
    return types;
}

} // namespace

TEST(ToothPartComp, TypeTestsOfTheBaseClasses)
{
    // The three expected answers, 9148, 9375 and 9376, stand among numbers that must be refused,
    // so a class that also answered for another listed type would show up.
    const int ids[] = {9000, 9001, 9003, 9029, 9073, 9074, 9075, 9077, 9078, 9079, 9080, 9082,
                       9083, 9084, 9085, 9087, 9088, 9100, 9134, 9148, 9155, 9175, 9176, 9177,
                       9188, 9190, 9195, 9243, 9247, 9248, 9255, 9259, 9268, 9271, 9272, 9273,
                       9286, 9289, 9292, 9293, 9294, 9295, 9296, 9299, 9300, 9305, 9306, 9333,
                       9334, 9369, 9375, 9376, 9399, 9403, 9404, 9405, 9407, 9408, 9409, 9410};
    Part part("Part", 8);
    Unit unit(8);
    KTV::DataComp data;
    struct Row
    {
        const char* what;
        std::function<bool(int)> isA;
        int answers;
    };
    const Row rows[] = {{"ToothPartComp", [&](int id) { return part.isA(id); }, 9375},
                        {"ToothUnitComp", [&](int id) { return unit.isA(id); }, 9376},
                        {"KTV::Component", [&](int id) { return data.isA(id); }, 9148}};
    for (const Row& row : rows)
        for (int id : ids)
            EXPECT_EQ(row.isA(id), id == row.answers) << row.what << " " << id;
    EXPECT_EQ(part.getTypeId(), 9375);
    EXPECT_EQ(unit.getTypeId(), 9376);
    EXPECT_EQ(data.getTypeId(), 9148);
    EXPECT_EQ(unit.getNumber(), 8);
    // The base class takes 208 as it is; the limits belong to the derived classes, see
    // NumberRangesOfThePartClasses.
    part.setNumber(208);
    EXPECT_EQ(part.getNumber(), 208);
}

TEST(ToothPartComp, ToothClassesOverEveryNumber)
{
    const std::vector<std::pair<const char*, std::function<bool(int)>>> tests = {
        {"anterior", KTV::isAnterior},
        {"central", KTV::isCentral},
        {"canine", KTV::isCanine},
        {"incisor", KTV::isIncisor},
        {"bicuspid", KTV::isBicuspid},
        {"first bicuspid", KTV::isFirstBicuspid},
        {"second bicuspid", KTV::isSecondBicuspid},
        {"upper", KTV::isUpper},
        {"first or third quadrant", KTV::isFirstOrThirdQuadrant}};
    // Per test, the numbers 0-33 for which it holds.
    const std::vector<std::vector<int>> expected = {
        {6, 7, 8, 9, 10, 11, 22, 23, 24, 25, 26, 27},
        {8, 9, 24, 25},
        {6, 11, 22, 27},
        {7, 8, 9, 10, 23, 24, 25, 26},
        {4, 5, 12, 13, 20, 21, 28, 29},
        {5, 12, 21, 28},
        {4, 13, 20, 29},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 19, 20, 21, 22, 23, 24}};
    // tests and expected are matched by position, so an entry added to one needs its counterpart
    // at the same place in the other.
    for (std::size_t k = 0; k < tests.size(); ++k)
    {
        std::vector<int> holds;
        // 0 and 33 lie just outside the valid teeth and fix the answers there: 0 counts as upper
        // and as first or third quadrant, 33 meets none of the tests.
        for (int tooth = 0; tooth <= 33; ++tooth)
            if (tests[k].second(tooth))
                holds.push_back(tooth);
        EXPECT_EQ(holds, expected[k]) << tests[k].first;
    }
    Part lower("Part", 17);
    EXPECT_TRUE(lower.isLower());
    EXPECT_TRUE(lower.isPosterior());
    EXPECT_TRUE(lower.isFirstOrThirdQuadrant());
}

TEST(ToothPartComp, MesialDistalChooser)
{
    // The first value goes to the left in the first and third quadrants and to the right in the
    // others: tooth 8 gives 1 and 2, tooth 9 gives 2 and 1. The cases below are the first and last
    // tooth of each quadrant.
    const KTV::MesialDistalChooser chooser(1.0, 2.0);
    struct Case
    {
        int tooth;
        double left, right;
    };
    for (const Case& c : {Case{1, 1, 2}, Case{8, 1, 2}, Case{9, 2, 1}, Case{16, 2, 1}, Case{17, 1, 2},
                          Case{24, 1, 2}, Case{25, 2, 1}, Case{32, 2, 1}})
    {
        double left = 0, right = 0;
        chooser.compute(c.tooth, left, right);
        EXPECT_EQ(left, c.left) << c.tooth;
        EXPECT_EQ(right, c.right) << c.tooth;
    }
    for (int tooth : {0, 33, -1})
    {
        // Start values that a valid call could not produce show that the exception comes before
        // the outputs are written.
        double left = 5, right = 6;
        try
        {
            chooser.compute(tooth, left, right);
            ADD_FAILURE() << tooth;
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), "MesialDistalChooser::compute()-- tooth number not valid.");
        }
        EXPECT_EQ(left, 5);
        EXPECT_EQ(right, 6);
    }
}

TEST(ToothPartComp, ColourShiftTransitions)
{
    const int red = KTV::TypeIds::RedshiftCmd, unred = KTV::TypeIds::UnredshiftCmd,
              brown = KTV::TypeIds::BrownshiftCmd, unbrown = KTV::TypeIds::UnbrownshiftCmd;
    struct Step
    {
        const char* call;
        std::function<void(KTV::ToothPartComp&)> apply;
        int state;
        std::vector<int> sent;
    };
    // The steps run on one part in sequence, so each starts from the state the previous one left.
    // State 0 is red, 1 is brown and 2 is without a shift. A change first takes back the old
    // shift, then sends the new one: from red to brown that is unred, brown. Asking for the
    // current state again sends nothing, and clearing has no effect while the part is red.
    const std::vector<Step> steps = {
        {"invalid from none", [](auto& p) { p.setShiftActive(false); }, 0, {red}},
        {"invalid again", [](auto& p) { p.setShiftActive(false); }, 0, {}},
        {"valid from red", [](auto& p) { p.setShiftActive(true); }, 1, {unred, brown}},
        {"valid again", [](auto& p) { p.setShiftActive(true); }, 1, {}},
        {"cleared from brown", [](auto& p) { p.setShiftCleared(true); }, 2, {unbrown}},
        {"cleared again", [](auto& p) { p.setShiftCleared(true); }, 2, {}},
        {"not cleared from none", [](auto& p) { p.setShiftCleared(false); }, 1, {brown}},
        {"invalid from brown", [](auto& p) { p.setShiftActive(false); }, 0, {unbrown, red}},
        {"cleared while red", [](auto& p) { p.setShiftCleared(true); }, 0, {}},
    };
    std::vector<std::string> log;
    Part part("Part", 8, &log);
    auto* child = new Part("Child", 8, &log);
    part.addChild(child);
    // A new part starts cleared, so the first step has no old shift to take back.
    EXPECT_EQ(part.shiftState(), 2);
    for (const Step& step : steps)
    {
        log.clear();
        step.apply(part);
        EXPECT_EQ(part.shiftState(), step.state) << step.call;
        EXPECT_EQ(shiftTypes(log, " Part"), step.sent) << step.call;
        EXPECT_EQ(shiftTypes(log, " Child"), step.sent) << step.call << ": forwarded to the children";
    }
}

TEST(ToothPartComp, EventsInOrderAndChildrenOverACopy)
{
    std::vector<std::string> log;
    Part part("Part", 8, &log);
    part.addChild(new Part("Child", 8, &log));
    new KTV::ConstraintMessageComp("ConstraintMessage", brandel::CaseId(7), 0, &part);

    KTV::SelectRecCmd select;
    part.handleEvent(select);
    // A part finishes its own hooks before the child sees the command. Remembering follows
    // selecting, so that the loaded values become the reference for later changes. The constraint
    // message is a child too but does not write to this log.
    EXPECT_EQ(log, (std::vector<std::string>{"event 9323 Part", "select Part", "remember Part",
                                             "updateGeometry Part", "event 9323 Child", "select Child",
                                             "remember Child", "updateGeometry Child"}));
    log.clear();
    KTV::UpdateExpressionCmd expression(Command::Targets(), "margin.fl_angle", 12.5);
    part.handleEvent(expression);
    EXPECT_EQ(log, (std::vector<std::string>{"event 9391 Part", "setParameter margin.fl_angle 12.500000",
                                             "event 9391 Child", "setParameter margin.fl_angle 12.500000"}));
    EXPECT_NE(part.getConstraintMessageComp(), nullptr);
    // The message belongs to part, and the lookup from its child does not find it there. front()
    // is the Child because it was added before the message component; the cast depends on that
    // order.
    EXPECT_EQ(static_cast<Part*>(part.getChildren().front())->getConstraintMessageComp(), nullptr);

    // The same call adds design constraints or frozen ones depending on the frozen flag.
    // setFrozen() itself logs nothing, so the last two lines are the two calls in order.
    part.revalidate();
    part.setFrozen(true);
    part.revalidate();
    EXPECT_EQ(log.back(), "frozen constraints");
    EXPECT_EQ(log[log.size() - 2], "design constraints");
}

TEST(ToothPartComp, SaveInsertsOnceAndAFailedInsertIsReported)
{
    std::vector<std::string> log;
    Part part("Part", 8, &log);
    auto* child = new Part("Child", 8, &log);
    part.addChild(child);
    part.insertFails = true;

    // The failure is collected in the command instead of escaping from handleEvent(), with a line
    // break after the message. The part stays new, while the child is inserted and no longer
    // counts as new.
    KTV::SaveRecCmd first;
    part.handleEvent(first);
    EXPECT_TRUE(first.failed);
    EXPECT_EQ(first.messages, "insert failed\n");
    EXPECT_TRUE(part.isNew()) << "a failed insert keeps the part new";
    EXPECT_FALSE(child->isNew()) << "the other parts still save";

    part.insertFails = false;
    log.clear();
    // A fresh command carries no old failure. The part is still new and is inserted, while the
    // child was stored the first time and is updated.
    KTV::SaveRecCmd second;
    part.handleEvent(second);
    EXPECT_FALSE(second.failed);
    EXPECT_FALSE(part.isNew());
    EXPECT_EQ(log, (std::vector<std::string>{"event 9313 Part", "insert Part", "event 9313 Child",
                                             "update Child"}));
}

TEST(ToothPartComp, FrozenPartRefusesToSaveChangedParameters)
{
    struct Case
    {
        bool frozen, modified, isNew;
        std::string error;
        std::vector<std::string> log;
    };
    // Saving is refused when a part is both frozen and modified; it then dumps the changes and
    // writes nothing. The message names dbinsert() or dbupdate() according to isNew. Either flag
    // alone lets the save through.
    const Case cases[] = {
        {true,
         true,
         true,
         "ToothPartComp::dbinsert() - Parameters have been modified since loading.\n",
         {"event 9313 Part", "dump Part"}},
        {true,
         true,
         false,
         "ToothPartComp::dbupdate() - Parameters have been modified since loading.\n",
         {"event 9313 Part", "dump Part"}},
        {true, false, false, "", {"event 9313 Part", "update Part"}},
        {false, true, true, "", {"event 9313 Part", "insert Part"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> log;
        Part part("Part", 8, &log);
        part.setFrozen(c.frozen);
        part.modified = c.modified;
        part.setNew(c.isNew);
        KTV::SaveRecCmd save;
        part.handleEvent(save);
        EXPECT_EQ(save.messages, c.error);
        EXPECT_EQ(log, c.log);
    }
}

TEST(ToothPartComp, ParentLookupsFramesAndCaseRoot)
{
    Part alone("Part", 8);
    EXPECT_EQ(alone.getMarginParameters(), nullptr);
    KTV::TransformParameters out;
    EXPECT_FALSE(alone.getUnitTransformParameters(out));
    // The frame is a zero matrix rather than an identity, whose diagonal elements would be 1, so a
    // missing unit can be told from an unmoved one.
    EXPECT_EQ(alone.getUnitFrame()(0, 0), 0.0) << "all zero without a unit";
    EXPECT_EQ(alone.getModelFrame()(3, 3), 0.0);

    Unit unit(8);
    auto* part = new Part("Part", 8);
    unit.addChild(part);
    unit.getAbutmentTransformParameters().setCenterFl(1.5);
    ASSERT_TRUE(part->getUnitTransformParameters(out));
    EXPECT_EQ(out.getCenterFl(), 1.5);
    EXPECT_EQ(part->getMarginParameters(), nullptr);
    unit.translateX(3.0);
    EXPECT_EQ(part->getUnitFrame()(0, 3), 3.0);
    part->transform.setHexRotation(0.0);
    EXPECT_NEAR(part->getModelBaseFrame()(0, 3), 3.0, 1e-12);
    EXPECT_NEAR(part->getModelFrame()(0, 3), 3.0, 1e-12);

    part->setCrownFrame(0.0, 2.0, 90.0, 90.0, 0.0);
    EXPECT_NEAR(part->getXForm()(0, 3), 2.0, 1e-12);

    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    auto* restoration = new Part("Restoration", 8);
    root.addChild(restoration);
    auto* tooth = new Part("Tooth", 8);
    restoration->addChild(tooth);
    // The search climbs the parents, from tooth over restoration to the root. The separate unit
    // has no such root above it and gives null.
    EXPECT_EQ(KTV::findQuorvaneCaseComp(tooth), &root);
    EXPECT_EQ(KTV::findQuorvaneCaseComp(&unit), nullptr);
}

namespace
{
// Marks its part invalid from wherever it is solved.
class InvalidatingRule : public KTV::Constraint
{
public:
    explicit InvalidatingRule(KTV::ToothPartComp* part) : Constraint("Invalidating"), m_part(part)
    {
        // Lets the solver run the rule on a worker thread, which the thread comparison in the test
        // depends on.
        parallelSafe = true;
    }
    void init(brandel::Component*, brandel::Component*) override {}
    bool isFor(brandel::Component*) override { return false; }
    void solve() override
    {
        solveThread = std::this_thread::get_id();
        // Called on the worker: the state changes at once, while the command it triggers waits for
        // the thread that called solve().
        m_part->setShiftActive(false);
    }
    std::thread::id solveThread;

private:
    KTV::ToothPartComp* m_part;
};

// Notes the thread of each command before passing it on. The vector has no lock, which fits a part
// whose commands arrive on the one calling thread.
class CallingThreadPart : public Part
{
public:
    using Part::Part;
    void handleEvent(Command& command) override
    {
        threads.push_back(std::this_thread::get_id());
        Part::handleEvent(command);
    }
    std::vector<std::thread::id> threads;
};
} // namespace

TEST(ToothPartComp, ShiftFromASolverWorkerIsSentOnTheCallingThread)
{
    ASSERT_EQ(KTV::Config::overrideItem("Multithreading", "Enable", "yes"), 0);
    CallingThreadPart part("Part", 8);
    brandel::RootComponent context(nullptr, "Context", brandel::CaseId(7), 0);
    KTV::CSolverMultiThreaded solver(false);
    solver.setThreadCount(2);
    auto rule = std::make_unique<InvalidatingRule>(&part);
    // The rule is moved into the solver, so a plain pointer is kept to read the thread afterwards.
    // The solver must still exist at that point.
    InvalidatingRule* raw = rule.get();
    solver.addUnchecked(&part, &context, std::move(rule));
    solver.solve(false);
    EXPECT_NE(raw->solveThread, std::this_thread::get_id());
    EXPECT_FALSE(part.shiftValid()) << "the flag is written at once";
    // One command, because a cleared part that turns invalid sends the red shift alone. The ASSERT
    // guards the index in the next line.
    ASSERT_EQ(part.threads.size(), 1u);
    EXPECT_EQ(part.threads[0], std::this_thread::get_id());
}

TEST(DataComponents, HooksAndInputs)
{
    struct Recording : KTV::DataComp
    {
        void updateGeometry() override { calls.push_back("update"); }
        void dbselect(Command&) override { calls.push_back("select"); }
        void dbupdate() override { calls.push_back("save"); }
        std::vector<std::string> calls;
    };
    Recording data;
    EXPECT_EQ(data.inputCount(), 0u);
    data.addInput(7);
    data.addInput(9);
    EXPECT_EQ(data.getInput(1), 9);
    EXPECT_EQ(data.getFirstInput(), 7);
    KTV::SelectRecCmd select;
    KTV::SaveRecCmd save;
    KTV::UpdateExpressionCmd other;
    data.handleEvent(select);
    data.handleEvent(save);
    data.handleEvent(other);
    // Selecting loads first and then updates the geometry. The expression command passes without
    // calling a hook.
    EXPECT_EQ(data.calls, (std::vector<std::string>{"select", "update", "save"}));
    EXPECT_EQ(data.getRoot(), &data);
    data.setName("Filter");
    EXPECT_EQ(data.getName(), "Filter");

    KTV::DataCompMixin mixin;
    mixin.addInput(42);
    EXPECT_EQ(mixin.getFirstInput(), 42);
}

TEST(ToothPartComp, NumbersOfThePartClasses)
{
    const brandel::CaseId id(7);
    KTV::MarginComp margin("Margin", id, 14);
    KTV::PoiToolComp poiTool("PoiTool", id, 8, false);
    KTV::ImplantCylinderComp cylinder("ImplantCylinder", id, 8, nullptr);
    KTV::Dfd2OutputComp dfd2("Dfd2Output", id, 3, nullptr, 0);
    KTV::RestorationComp restoration("Restoration", id, 5, 1);
    KTV::AnteriorComp anterior("Crown", id, 8);
    KTV::BicuspidComp bicuspid("Crown", id, 4);
    KTV::MolarComp molar("Crown", id, 30);
    // Most identifiers are the tooth number plus an offset for the class: 400 for the margin, 200
    // for the three crowns, so margin 14 gives 414 and molar 30 gives 230. The Dfd2 output adds
    // nothing and stays 3.
    const std::vector<std::pair<const brandel::ZPRComponent*, int>> ids = {
        {&margin, 414},      {&poiTool, 508},  {&cylinder, 608}, {&dfd2, 3},
        {&restoration, 305}, {&anterior, 208}, {&bicuspid, 204}, {&molar, 230}};
    for (const auto& [component, expected] : ids)
        EXPECT_EQ(component->getId(), expected) << component->getName();

    // Types that answer their own identifier only.
    EXPECT_TRUE(cylinder.isA(KTV::TypeIds::ImplantCylinderComp));
    EXPECT_FALSE(cylinder.isA(9148));
    EXPECT_EQ(cylinder.getTypeId(), KTV::TypeIds::ImplantCylinderComp);
    EXPECT_TRUE(dfd2.isA(KTV::TypeIds::Dfd2OutputComp));
    EXPECT_FALSE(dfd2.isA(9148));
    // Although isA() knows the type, getTypeId() gives 0, so the two are not interchangeable for
    // this class.
    EXPECT_EQ(dfd2.getTypeId(), 0);
    EXPECT_TRUE(restoration.isA(KTV::TypeIds::RestorationComp));
    EXPECT_FALSE(restoration.isA(9148));
    EXPECT_EQ(restoration.getTypeId(), KTV::TypeIds::RestorationComp);
}

TEST(ToothPartComp, NumberRangesOfThePartClasses)
{
    const brandel::CaseId id(7);
    struct Row
    {
        std::function<std::unique_ptr<KTV::ToothPartComp>()> make;
        // Identifier straight after construction. It need not lie in the range: the SRCrown row
        // starts at 214 while its setNumber() takes 701 to 732.
        int id;
        int first;
        int last;
        const char* message;
    };
    const std::vector<Row> rows = {
        {[&] { return std::make_unique<KTV::MarginComp>("Margin", id, 14); }, 414, 401, 432,
         "MarginComp::setNumber-- margin number not in range [401-432]."},
        {[&] { return std::make_unique<KTV::TitaniumAbutmentComp>("Abutment", id, 14, false); }, 14, 1, 32,
         "AbutmentComp::setNumber-- tooth number not in range [1-32]."},
        {[&] { return std::make_unique<KTV::AnteriorComp>("Crown", id, 14); }, 214, 201, 232,
         "CrownComp::setNumber-- crown number not in range [201-232]."},
        {[&] { return std::make_unique<KTV::AnatomicalSRCrownComp>("SRCrown", id, 14); }, 214, 701, 732,
         "SRCrownComp::setNumber--                          SRCrown number not in range [701-732]."},
        {[&] { return std::make_unique<KTV::CementedCrownComp>("CementedCrown", id, 14); }, 814, 801, 832,
         "CementedCrownComp::setNumber cemented crown number not in range [801-832]."},
        {[&] { return std::make_unique<KTV::TempCrownComp>("TempCrown", id, 14); }, 914, 901, 932,
         "TempCrownComp::setNumber cemented crown number not in range [901-932]."},
        {[&] { return std::make_unique<Unit>(14); }, 14, 1, 32,
         "ToothUnitComp::setNumber-- tooth number not in range [1-32]."},
    };
    for (const Row& row : rows)
    {
        std::unique_ptr<KTV::ToothPartComp> part = row.make();
        EXPECT_EQ(part->getId(), row.id) << row.message;
        // Both limits are accepted. last comes second, which leaves it as the number that must
        // survive the refused calls below.
        for (int number : {row.first, row.last})
        {
            part->setNumber(number);
            EXPECT_EQ(part->getNumber(), number) << row.message;
        }
        for (int number : {row.first - 1, row.last + 1})
        {
            try
            {
                part->setNumber(number);
                ADD_FAILURE() << number << " accepted: " << row.message;
            }
            catch (const std::out_of_range& e)
            {
                EXPECT_STREQ(e.what(), row.message);
            }
            EXPECT_EQ(part->getNumber(), row.last) << "unchanged";
        }
    }
    EXPECT_THROW(Unit(0), std::out_of_range) << "a unit is never made outside 1-32";

    // Parts and components that answer their own identifier only. The inspection tool loads the
    // criteria table on first use: without a catalogue here the first load throws and the empty
    // table serves every later component.
    try
    {
        KTV::InspectionCriteria::instance();
    }
    catch (const std::runtime_error&)
    {
    }
    // The arches build their statistical crowns from the generated templates.
    const KTV::fixtures::ArchDataRoot archData("part-types");
    // Filled by a lambda called on the spot, since an initializer list would copy its elements and
    // a unique_ptr cannot be copied. It has to follow the criteria and the arch data, which these
    // components use.
    const std::vector<std::pair<std::unique_ptr<brandel::ZPRComponent>, int>> own = [&]
    {
        std::vector<std::pair<std::unique_ptr<brandel::ZPRComponent>, int>> list;
        list.emplace_back(std::make_unique<KTV::InspectionToolComp>("InspectionTool", id, 8),
                          KTV::TypeIds::InspectionToolComp);
        list.emplace_back(std::make_unique<brandel::ArchComponent>(nullptr, 1, id, 0),
                          KTV::TypeIds::ArchComponent);
        list.emplace_back(std::make_unique<brandel::CombinedArchComponent>(nullptr, id, 0),
                          KTV::TypeIds::CombinedArchComponent);
        return list;
    }();
    for (const auto& [component, typeId] : own)
    {
        EXPECT_TRUE(component->isA(typeId)) << typeId;
        EXPECT_FALSE(component->isA(9148)) << typeId;
    }
}

namespace
{
// Radians per degree. getPoiAngles() answers in radians while the setters take degrees.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// A restoration over one unit over one part; the part's placement is upright.
struct PoiTree
{
    PoiTree() : restoration("Restoration", brandel::CaseId(7), 8, 1)
    {
        unit = new Unit(8);
        restoration.addChild(unit);
        part = new Part("Part", 8);
        unit->addChild(part);
        // Hex rotation 0 keeps the part's frame level with the unit's, so local and unit
        // directions agree until a test tilts the part.
        part->transform.setHexRotation(0.0);
    }
    KTV::RestorationComp restoration;
    Unit* unit = nullptr;
    Part* part = nullptr;
};

void expectNear(const KTV::Vector3& actual, const KTV::Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}
} // namespace

TEST(ToothPartComp, PathOfInsertionInTheFramesOfThePart)
{
    Part alone("Part", 8);
    // Without a restoration there is no path of insertion, and the zero vector says so.
    expectNear(alone.getLocalPoi(), KTV::Vector3(0, 0, 0));
    alone.setPoiFlAngle(80.0, false); // no restoration: nothing to turn

    PoiTree tree;
    tree.restoration.getRecord().setPathOfInsertion(0.0, 1.0, 0.0);
    double fl = 0.0;
    double md = 0.0;
    tree.part->getPoiAngles(fl, md);
    EXPECT_NEAR(fl, 90.0 * kDegree, 1e-12) << "an upright POI stands at 90 degrees both ways";
    EXPECT_NEAR(md, 90.0 * kDegree, 1e-12);

    // The unit turned a quarter about z: the case's y axis is the unit's x axis.
    tree.unit->rotateZ(90.0);
    // After the quarter turn the unit's x axis points to (0, 1, 0) in the case, so the case's y
    // reads as (1, 0, 0) in the unit. The last check of this group goes the opposite way, from
    // local to case.
    expectNear(tree.part->getUnitPoi(), KTV::Vector3(1.0, 0.0, 0.0));
    expectNear(tree.part->getLocalPoi(), KTV::Vector3(1.0, 0.0, 0.0));
    expectNear(tree.part->getRestorationPoiDirection(), KTV::Vector3(1.0, 0.0, 0.0));
    expectNear(tree.part->localToWorldDirection(KTV::Vector3(1.0, 0.0, 0.0), true),
               KTV::Vector3(0.0, 1.0, 0.0));

    // The part's own placement tilts its frame further; the unit frame ignores it.
    tree.part->rotateX(90.0);
    expectNear(tree.part->getRestorationPoiDirection(), KTV::Vector3(1.0, 0.0, 0.0));
    tree.part->transform.setAngleFl(0.0);
    // Taken with the flag false, this direction includes the part's own tilt. With true the tilt
    // is left out and the unit's quarter turn alone remains, which sends y to (-1, 0, 0).
    const KTV::Vector3 tilted = tree.part->localToWorldDirection(KTV::Vector3(0.0, 1.0, 0.0), false);
    expectNear(tree.part->localToWorldDirection(KTV::Vector3(0.0, 1.0, 0.0), true),
               KTV::Vector3(-1.0, 0.0, 0.0));
    EXPECT_GT(KTV::Vector3(tilted - KTV::Vector3(-1.0, 0.0, 0.0)).length(), 0.5)
        << "the POI rotation turns the direction";
    EXPECT_EQ(tree.part->getCaseIdText(), "7");
}

TEST(ToothPartComp, PoiAnglesSetOneAtATimeKeepTheOther)
{
    PoiTree tree;
    // Turning the unit about two axes makes its frame differ from the case's, so an angle measured
    // in the wrong frame would show.
    tree.unit->rotateZ(30.0);
    tree.unit->rotateX(-10.0);
    tree.restoration.getRecord().setPathOfInsertion(0.0, 0.0, 1.0);
    // Starts from the part's own upright direction, expressed in case coordinates. That stands at
    // 90 degrees both ways, which the first check of md relies on.
    tree.restoration.setPoi(tree.part->getModelFrame().rotate(KTV::Vector3(0.0, 1.0, 0.0)), false);

    double fl = 0.0;
    double md = 0.0;
    tree.part->setPoiFlAngle(80.0, false);
    tree.part->getPoiAngles(fl, md);
    EXPECT_NEAR(fl / kDegree, 80.0, 1e-9);
    EXPECT_NEAR(md / kDegree, 90.0, 1e-9);

    // The second angle has to start from the direction already tilted to 80, not from upright, or
    // fl would fall back to 90.
    tree.part->setPoiMdAngle(70.0, true);
    tree.part->getPoiAngles(fl, md);
    EXPECT_NEAR(fl / kDegree, 80.0, 1e-9);
    EXPECT_NEAR(md / kDegree, 70.0, 1e-9);
    EXPECT_NEAR(tree.restoration.getPoi().length(), 1.0, 1e-12) << "stored in case coordinates, unit length";
}

TEST(ToothPartComp, ConusFrameTurnsTheUnitFrameByTheHexRotation)
{
    PoiTree tree;
    auto* conus = new KTV::ConusAbutmentComp("ConusAbutment", brandel::CaseId(7), 8);
    tree.unit->addChild(conus);
    tree.restoration.getRecord().setPathOfInsertion(1.0, 0.0, 0.0);

    // The hex rotation is read from the unit's abutment placement, not set on the conus itself.
    tree.unit->getAbutmentTransformParameters().setHexRotation(0.0);
    expectNear(conus->getLocalPoi(), KTV::Vector3(1.0, 0.0, 0.0));
    tree.unit->getAbutmentTransformParameters().setHexRotation(90.0);
    // After 90 degrees about y the frame's z axis points along the case's x, so the same direction
    // reads as (0, 0, 1).
    expectNear(conus->getLocalPoi(), KTV::Vector3(0.0, 0.0, 1.0));
    EXPECT_NEAR(conus->getConusFrame()(1, 1), 1.0, 1e-12) << "the y axis stays";
}
