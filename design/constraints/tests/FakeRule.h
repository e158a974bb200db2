#pragma once
// A configurable rule for the solver tests: penalties, flags, needsSolve, cost and an optional
// throw; it records the threads and the order of its calls.

#include "design/constraints/Constraint.h"
#include "design/constraints/WorkerDeferral.h"
#include "editor/model/Component.h"

#include <boost/thread/thread.hpp>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace KTV
{
namespace test
{

// Calls of all rules of one test, in the order they happened.
struct CallLog
{
    // Rules may be solved on several threads at once, and each of them appends to the same list.
    std::mutex mutex;
    std::vector<std::string> calls;
    void add(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(call);
    }
};

class FakeRule : public Constraint
{
public:
    FakeRule(const std::string& name, CallLog* log = nullptr, std::vector<double> values = {1.0})
        : Constraint(name), values(std::move(values)), m_log(log)
    {
        // A weight of 1 stores the configured values unscaled.
        weight = 1.0;
    }

    void init(brandel::Component* component, brandel::Component*) override
    {
        bound = component;
        // Each call appends to the name, so init should run once per rule. With case 5 and number
        // 208, "A" becomes "A [5-208] "; without a component the case id is 0.
        name += " [" + std::to_string(component ? component->getCaseId().id : 0) + "-" +
                std::to_string(number) + "] ";
    }
    bool isFor(brandel::Component* component) override { return component == bound; }
    void solve() override
    {
        solveThread = std::this_thread::get_id();
        ++solveCount;
        started = true;
        if (m_log)
            m_log->add("solve " + name);
        // Polls without throwing, so an interrupted solve still goes on to the end. The limit of
        // 100000 waits of 100 microseconds, at least 10 seconds, keeps a missing interruption from
        // hanging the test.
        if (waitForInterruption)
            for (int k = 0; k < 100000 && !boost::this_thread::interruption_requested(); ++k)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (costMicroseconds > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(costMicroseconds));
        // Thrown before the reset, so a failing rule keeps the penalties of its previous solve,
        // though the call is already counted.
        if (throws)
            throw std::runtime_error("rule failed");
        resetPenalties();
        addPenalties(values);
        // The deferred work captures this, so the rule must still exist when it runs.
        if (deferred)
            runOnCallingThread(
                [this]
                {
                    deferredThread = std::this_thread::get_id();
                    if (m_log)
                        m_log->add("deferred " + name);
                });
    }
    bool needsSolve() override { return due; }
    bool allowDuplicate() override { return duplicatesAllowed; }
    void afterSolve() override
    {
        afterSolveThread = std::this_thread::get_id();
        ++afterSolveCount;
    }

    std::vector<double> values;
    int number = 0;
    bool due = true;
    bool duplicatesAllowed = false;
    bool throws = false;
    bool deferred = false;
    bool waitForInterruption = false;
    int costMicroseconds = 0;
    int solveCount = 0;
    // Atomic because a test may watch it from another thread while solve is still running; the
    // plain fields are for reading once the solve is over.
    std::atomic<bool> started{false};
    int afterSolveCount = 0;
    brandel::Component* bound = nullptr;
    std::thread::id solveThread;
    std::thread::id afterSolveThread;
    std::thread::id deferredThread;

private:
    // Not owned and may be null, in which case no calls are logged.
    CallLog* m_log;
};

} // namespace test
} // namespace KTV
