/*
 * Tests how a pass picks, orders and runs its rules, first with CSolver and then with
 * CSolverMultiThreaded. Scripted FakeRule objects supply penalties, delays and exceptions, and
 * write their calls to a shared log. Typically a test adds rules through the fixture, runs one or
 * more passes, and compares solve counts, threads, log order and the residuals, which are the
 * rules' penalties strung together in rule order. Rule pointers kept by the tests belong to the
 * solver and are valid only until it is cleared or destroyed.
 */
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/tests/FakeRule.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/model/ZPRComponent.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using KTV::CSolver;
using KTV::CSolverMultiThreaded;
using KTV::test::CallLog;
using KTV::test::FakeRule;

namespace
{

class Part : public brandel::ZPRComponent
{
public:
    Part(const std::string& name, int tooth) : ZPRComponent(name, brandel::CaseId(10003206), tooth, nullptr)
    {
    }
    int getId() const override { return getToothNumber(); }
};

// Records the solver events on the bus, with the rules' calls in one sequence.
class EventRecorder
{
public:
    explicit EventRecorder(CallLog& log) : m_bus("Bus")
    {
        m_bus.registerHandler<brandel::NotifyEventCommand>(
            "Recorder",
            [&log](const std::string& event, const boost::any&)
            {
                // The event name goes in first and the state of the global flag right behind it,
                // so a test can read off whether the flag was up at that moment.
                log.add(event);
                if (event == "SolverStart" || event == "SolverEnd")
                    log.add(KTV::globalSolverRunning ? "running" : "not running");
            });
    }
    ~EventRecorder() { brandel::CommandManager::setCurrent(nullptr); }

private:
    brandel::CommandManager m_bus;
};

class Solver : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(KTV::Config::overrideItem("Multithreading", "Enable", "yes"), 0); }
    void TearDown() override
    {
        KTV::Config::overrideItem("Multithreading", "Enable", "yes");
        // Tests point this at a solver local to their body, which is already destroyed when
        // TearDown() runs.
        KTV::globalSolver = nullptr;
    }

    // Adds an unchecked rule bound to part and returns it (owned by the solver).
    FakeRule* addRule(CSolver& solver, const std::string& name, std::vector<double> values = {1.0})
    {
        auto rule = std::make_unique<FakeRule>(name, &log, std::move(values));
        FakeRule* raw = rule.get();
        solver.addUnchecked(&part, nullptr, std::move(rule));
        return raw;
    }

    CallLog log;
    Part part{"Crown", 8};
};

} // namespace

TEST_F(Solver, DuplicateTestOnNameAndToothNumber)
{
    Part crown("Crown", 8), abutment("Abutment", 8), other("Abutment", 9);
    struct Case
    {
        const char* what;
        brandel::Component* second;
        bool allowDuplicate;
        bool dedupe;
        int kept;
    };
    const Case cases[] = {{"same tooth", &abutment, false, true, 1},
                          {"other tooth", &other, false, true, 2},
                          {"duplicates allowed", &abutment, true, true, 2},
                          {"dedupe off", &abutment, false, false, 2}};
    for (const Case& c : cases)
    {
        CSolver solver(false);
        auto first = std::make_unique<FakeRule>("MarginHeight");
        // Numbers 208 and 8 belong to the same tooth, so the second rule is dropped; 9 is another
        // tooth and both stay.
        first->number = 208;
        solver.add(&crown, nullptr, std::move(first));
        auto second = std::make_unique<FakeRule>("MarginHeight");
        second->number = c.second == &other ? 9 : 8;
        second->duplicatesAllowed = c.allowDuplicate;
        solver.add(c.second, nullptr, std::move(second), c.dedupe);
        EXPECT_EQ(static_cast<int>(solver.getConstraints().size()), c.kept) << c.what;
        EXPECT_EQ(solver.getConstraints().front()->name, "MarginHeight [10003206-208] ") << c.what;
    }

    // Component equal to context: neither bound nor kept, and deleted (the leak checker sees it).
    CSolver solver(false);
    // Null and null are equal too, so this call falls under the same rule as the next one, and
    // addUnchecked() applies it as well.
    solver.add(nullptr, nullptr, std::make_unique<FakeRule>("MarginHeight"));
    solver.addUnchecked(&crown, &crown, std::make_unique<FakeRule>("MarginHeight"));
    EXPECT_TRUE(solver.getConstraints().empty());
}

TEST_F(Solver, SkippedRulesKeepTheirPenaltiesInTheResiduals)
{
    CSolver solver(true);
    FakeRule* a = addRule(solver, "A", {1.0, 2.0});
    FakeRule* b = addRule(solver, "B", {3.0});
    solver.solve(false);
    EXPECT_EQ(solver.getResiduals(), (std::vector<double>{1.0, 2.0, 3.0}));
    // A is no longer due, so its new values 9 and 9 are not picked up and the old 1 and 2 stay in
    // place; B is solved again and changes from 3 to 4.
    a->due = false;
    a->values = {9.0, 9.0};
    b->values = {4.0};
    solver.solve(false);
    EXPECT_EQ(solver.getResiduals(), (std::vector<double>{1.0, 2.0, 4.0}));
    EXPECT_EQ(solver.size(), 3);
    EXPECT_EQ(solver.get(2), 4.0);
    EXPECT_EQ(a->solveCount, 1);

    // solveAll overrides the due flag, so A is solved now. With the weights halved, 9, 9 and 4
    // become 4.5, 4.5 and 2.
    solver.scaleWeights(0.5);
    solver.solveAll = true;
    solver.solve(false);
    EXPECT_EQ(solver.getResiduals(), (std::vector<double>{4.5, 4.5, 2.0}));

    solver.enabled = false;
    solver.solve(false);
    EXPECT_EQ(b->solveCount, 3);

    KTV::test::LogCapture capture("morvane.zpr.constraints.csolver");
    solver.summary();
    // The figures count penalties and not solves: B was solved three times but has one penalty.
    EXPECT_EQ(capture.messagesAt("INFO"),
              (std::vector<std::string>{"    A [10003206-0] : 2\n    B [10003206-0] : 1"}));
    solver.clear();
    EXPECT_TRUE(solver.getConstraints().empty());
    EXPECT_EQ(solver.size(), 3) << "residuals stay until the next pass";
}

TEST_F(Solver, InterruptionBeforeThePassLeavesOnlyRunAfterInterruptRules)
{
    CSolver solver(false);
    FakeRule* first = addRule(solver, "First");
    first->waitForInterruption = true;
    FakeRule* plain = addRule(solver, "Plain");
    FakeRule* late = addRule(solver, "Late");
    late->runAfterInterrupt = true;
    solver.start();
    // Waits until the first rule is running, so that the interruption arrives in the middle of it.
    while (!first->started)
        std::this_thread::yield();
    solver.stop();
    // The rule under way finishes, the ordinary one behind it is left out, and the one marked to
    // run after an interruption still gets its turn.
    EXPECT_EQ(first->solveCount, 1);
    EXPECT_EQ(plain->solveCount, 0);
    EXPECT_EQ(late->solveCount, 1);
    EXPECT_EQ(solver.size(), 2) << "the unsolved rule has no penalties yet";
}

TEST_F(Solver, ForcedPassSolvesOnlyDueRunAfterInterruptRules)
{
    CSolver solver(true);
    FakeRule* plain = addRule(solver, "Plain");
    FakeRule* forced = addRule(solver, "Forced");
    forced->runAfterInterrupt = true;
    FakeRule* notDue = addRule(solver, "NotDue");
    notDue->runAfterInterrupt = true;
    notDue->due = false;
    FakeRule* skipped = addRule(solver, "Skipped");
    skipped->runAfterInterrupt = true;
    skipped->skipForcedSolve = true;
    solver.solveForced();
    // Counts can't be negative, so a zero sum means none of the three ran: one is not marked, one
    // is not due, one opts out of forced passes.
    EXPECT_EQ(plain->solveCount + notDue->solveCount + skipped->solveCount, 0);
    EXPECT_EQ(forced->solveCount, 1);
    // Forced was solved, but a forced pass doesn't rebuild the residuals.
    EXPECT_EQ(solver.size(), 0);
}

TEST_F(Solver, WithoutMultithreadingStartRunsInline)
{
    ASSERT_EQ(KTV::Config::overrideItem("Multithreading", "Enable", "no"), 0);
    CSolver solver(false);
    FakeRule* first = addRule(solver, "First");
    FakeRule* second = addRule(solver, "Second");
    solver.start();
    // With multithreading off, start() does the work on the calling thread and is finished when it
    // returns, so no join is needed before the checks.
    EXPECT_EQ(first->solveThread, std::this_thread::get_id());
    EXPECT_EQ(second->solveCount, 1) << "no interruption inline";
}

TEST_F(Solver, EventsAroundThePassAndTheGlobalFlag)
{
    EventRecorder recorder(log);
    CSolver solver(false);
    addRule(solver, "A");
    solver.solve(true);
    solver.solve(false);
    // The flag follows the solver registered here. The first pass sent its events with the flag
    // down; the next one has it up from SolverStart through SolverEnd.
    KTV::globalSolver = &solver;
    solver.solve(true);
    EXPECT_FALSE(KTV::globalSolverRunning);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"SolverStart", "not running", "solve A [10003206-0] ", "SolverEnd",
                                        "not running", "solve A [10003206-0] ", "SolverStart", "running",
                                        "solve A [10003206-0] ", "SolverEnd", "running"}));
}

TEST_F(Solver, ThrowingRuleInlineSettlesTheEndOfThePass)
{
    EventRecorder recorder(log);
    CSolver solver(false);
    KTV::globalSolver = &solver;
    addRule(solver, "Bad")->throws = true;
    // Inline, the exception reaches the caller, but only after the end of the pass was settled:
    // SolverEnd goes out while the flag is still up, and then the flag drops.
    EXPECT_THROW(solver.solve(true), std::runtime_error);
    EXPECT_FALSE(KTV::globalSolverRunning);
    EXPECT_EQ(log.calls.back(), "running") << "SolverEnd still sent";
    EXPECT_EQ(log.calls[log.calls.size() - 2], "SolverEnd");
}

TEST_F(Solver, ThrowingRuleOnTheSolverThreadIsLogged)
{
    KTV::test::LogCapture capture("morvane.zpr.constraints.csolver");
    CSolver solver(false);
    addRule(solver, "Bad")->throws = true;
    solver.start();
    // An exception leaving a thread function would end the process, so it has to be caught on the
    // solver thread. join() doesn't pass it on; what remains is the log line with the rule's name
    // and the message.
    EXPECT_NO_THROW(solver.join());
    const auto errors = capture.messagesAt("ERROR");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Bad [10003206-0] "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("rule failed"), std::string::npos) << errors[0];
}

TEST_F(Solver, MultiThreadedResidualsEqualASingleThreadedPass)
{
    CSolver single(true);
    // The rules below are not due, and the single-threaded solver needs solveAll to run them; the
    // multi-threaded one runs them without it.
    single.solveAll = true;
    CSolverMultiThreaded multi(true);
    multi.setThreadCount(4);
    std::vector<FakeRule*> multiRules;
    for (int k = 0; k < 40; ++k)
    {
        // Lengths and values vary so that a misplaced result shows: rule 5 yields three penalties
        // of 2.5, rule 6 one of 3.0.
        const std::vector<double> values(static_cast<std::size_t>(k % 3 + 1), k * 0.5);
        addRule(single, "R" + std::to_string(k), values)->due = false;
        FakeRule* rule = addRule(multi, "R" + std::to_string(k), values);
        rule->due = false;
        // Every fourth rule stays on the calling thread, and the uneven costs let workers finish
        // out of order.
        rule->parallelSafe = k % 4 != 0;
        rule->costMicroseconds = k % 5 * 50;
        multiRules.push_back(rule);
    }
    single.solve(false);
    multi.solve(false);
    EXPECT_EQ(multi.getResiduals(), single.getResiduals());
    for (std::size_t k = 0; k < multiRules.size(); ++k)
    {
        EXPECT_EQ(multiRules[k]->solveCount, 1);
        EXPECT_EQ(multiRules[k]->afterSolveCount, multiRules[k]->parallelSafe ? 0 : 1) << k;
    }
}

TEST_F(Solver, CallingThreadRulesFirstAndDeferredActionsAfterTheJoin)
{
    CSolverMultiThreaded multi(false);
    multi.setThreadCount(3);
    FakeRule* kept = addRule(multi, "Kept");
    kept->parallelSafe = true;
    // This overrides parallelSafe, so the rule stays on the calling thread and is solved ahead of
    // the workers' rules.
    kept->keepOnCallingThread = true;
    std::vector<FakeRule*> workers;
    for (int k = 0; k < 6; ++k)
    {
        FakeRule* rule = addRule(multi, "W" + std::to_string(k));
        rule->parallelSafe = true;
        rule->deferred = true;
        workers.push_back(rule);
    }
    multi.solve(false);
    const auto caller = std::this_thread::get_id();
    EXPECT_EQ(kept->solveThread, caller);
    EXPECT_EQ(kept->afterSolveThread, caller);
    EXPECT_EQ(log.calls.front(), "solve Kept [10003206-0] ");
    std::vector<std::string> deferred;
    for (const std::string& call : log.calls)
        if (call.rfind("deferred", 0) == 0)
            deferred.push_back(call);
    ASSERT_EQ(deferred.size(), workers.size());
    // Workers may finish in any order, but their deferred actions run on the caller in the order
    // the rules were added.
    for (std::size_t k = 0; k < workers.size(); ++k)
    {
        EXPECT_NE(workers[k]->solveThread, caller);
        EXPECT_EQ(workers[k]->deferredThread, caller);
        EXPECT_EQ(deferred[k], "deferred W" + std::to_string(k) + " [10003206-0] ") << "in rule order";
    }
    EXPECT_EQ(log.calls.back().rfind("deferred", 0), 0u) << "after every worker solve";
}

TEST_F(Solver, WorkerExceptionReachesTheCallingThreadAfterEveryWorkerEnded)
{
    KTV::test::LogCapture capture("morvane.zpr.constraints.solverthread");
    CSolverMultiThreaded multi(false);
    EXPECT_EQ(capture.lines().size(), 0u);
    multi.setThreadCount(4);
    std::vector<FakeRule*> rules;
    for (int k = 0; k < 20; ++k)
    {
        FakeRule* rule = addRule(multi, "W" + std::to_string(k));
        rule->parallelSafe = true;
        rule->throws = k == 3;
        rules.push_back(rule);
    }
    EXPECT_THROW(multi.solve(false), std::runtime_error);
    EXPECT_EQ(rules[3]->solveCount, 1);
    // After the failure, rules not yet begun may be left out, so 0 and 1 are both fine; what is
    // ruled out is a second solve.
    for (FakeRule* rule : rules)
        EXPECT_LE(rule->solveCount, 1);
    const auto debug = capture.messagesAt("DEBUG");
    ASSERT_FALSE(debug.empty());
    EXPECT_EQ(debug[0].rfind("thread ", 0), 0u);
    EXPECT_NE(debug[0].find(" solving constraint W"), std::string::npos);
}

// Lives as long as its thread, so it goes on counting when a worker is used again in a later pass.
thread_local int t_solvedOnThisThread = 0;

// Records how many rules its thread has solved so far, over all passes.
class ThreadCountingRule : public FakeRule
{
public:
    using FakeRule::FakeRule;
    void solve() override
    {
        FakeRule::solve();
        solvedOnThread = ++t_solvedOnThisThread;
    }
    int solvedOnThread = 0;
};

// Workers are kept between passes; each pass solves only its own rules, and a failed pass leaves
// the next one whole.
TEST_F(Solver, PassesShareTheirWorkersAndKeepTheirOwnRules)
{
    CSolverMultiThreaded multi(false);
    multi.setThreadCount(3);
    const auto addWorkerRules = [&](const std::string& prefix, int count, int throwing)
    {
        std::vector<ThreadCountingRule*> rules;
        for (int k = 0; k < count; ++k)
        {
            auto rule = std::make_unique<ThreadCountingRule>(prefix + std::to_string(k), &log);
            rule->parallelSafe = true;
            rule->costMicroseconds = 200;
            rule->throws = k == throwing;
            rules.push_back(rule.get());
            multi.addUnchecked(&part, nullptr, std::move(rule));
        }
        return rules;
    };
    const auto mostOnOneThread = [](const std::vector<ThreadCountingRule*>& rules)
    {
        int most = 0;
        for (const ThreadCountingRule* rule : rules)
            most = std::max(most, rule->solvedOnThread);
        return most;
    };

    const std::vector<ThreadCountingRule*> first = addWorkerRules("A", 12, -1);
    for (int pass = 0; pass < 4; ++pass)
        multi.solve(false);
    for (const ThreadCountingRule* rule : first)
        EXPECT_EQ(rule->solveCount, 4) << rule->name;
    // Four passes of 12 rules make 48 solves, 16 per worker on average with three workers. A
    // thread created for one pass could not count beyond 12.
    EXPECT_GT(mostOnOneThread(first), 12) << "a worker solved rules of several passes";

    // Drops the rules the solver owns, so the pointers in first must not be used from here on.
    multi.clear();
    const std::vector<ThreadCountingRule*> failing = addWorkerRules("B", 12, 2);
    EXPECT_THROW(multi.solve(false), std::runtime_error);
    for (const ThreadCountingRule* rule : failing)
        EXPECT_LE(rule->solveCount, 1);

    multi.clear();
    const std::vector<ThreadCountingRule*> last = addWorkerRules("C", 12, -1);
    EXPECT_NO_THROW(multi.solve(false));
    for (const ThreadCountingRule* rule : last)
        EXPECT_EQ(rule->solveCount, 1) << rule->name;
    // One penalty per rule of this batch, with nothing left over from the failed pass.
    EXPECT_EQ(multi.getResiduals(), std::vector<double>(12, 1.0));

    multi.clear();
    multi.setThreadCount(2);
    const std::vector<ThreadCountingRule*> fewer = addWorkerRules("D", 12, -1);
    multi.solve(false);
    std::set<std::thread::id> threads;
    for (const ThreadCountingRule* rule : fewer)
    {
        EXPECT_EQ(rule->solveCount, 1) << rule->name;
        threads.insert(rule->solveThread);
    }
    EXPECT_LE(threads.size(), 2u);
}

TEST(MultiThreadedSolver, LogsItsThreadCount)
{
    KTV::test::LogCapture capture("morvane.zpr.constraints.csolver");
    CSolverMultiThreaded multi(false);
    // hardware_concurrency() may return 0 when the number is unknown, so at least one thread is
    // assumed.
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    EXPECT_EQ(multi.getThreadCount(), static_cast<int>(count));
    EXPECT_EQ(capture.messagesAt("INFO"),
              (std::vector<std::string>{"Solving constraints using multi-threading... Number of threads: " +
                                        std::to_string(count)}));
}
