#pragma once
// Worker of a multi-threaded solver pass: solves rules taken from a shared queue until it is empty.

#include "design/constraints/SharedTaskQueue.h"
#include "services/Thread.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace boost
{
class thread;
}

namespace KTV
{

class Constraint;
class Logger;

// Actions deferred by rules solved on the workers, per rule; filled by the workers, run by the pass.
class DeferredActions
{
public:
    void add(const Constraint* rule, std::function<void()> action);
    // Runs and forgets the actions kept for the rule, in the order they were kept.
    void runFor(const Constraint* rule);

private:
    std::mutex m_mutex;
    std::map<const Constraint*, std::vector<std::function<void()>>> m_actions;
};

// Created per pass, threaded; queue and deferred actions are the pass's (not owned). When a rule
// throws, the worker empties the queue so the others end, and the exception ends its run.
class SolverThread : public Thread
{
public:
    explicit SolverThread(SharedTaskQueue<Constraint>* queue, DeferredActions* deferred = nullptr);
    ~SolverThread() override;

    // Pops and solves rules (solve only) until the queue is empty; logs each at DEBUG.
    void run() override;

private:
    SharedTaskQueue<Constraint>* m_queue;
    DeferredActions* m_deferred;
    std::shared_ptr<Logger> m_logger;
};

// Pops and solves rules (solve only) until the queue is empty, deferred actions kept with their
// rule; logs each at DEBUG. When a rule throws, empties the queue so other workers end, and
// rethrows.
void solveFromQueue(SharedTaskQueue<Constraint>& queue, DeferredActions* deferred, const Logger& logger);

// Workers started once and kept for the passes of one solver. Each run offers the workers the
// pass's rules and deferred actions; the workers that join take the rules in list order, one at a
// time, and the run returns once every rule was taken and every worker that joined has ended; a
// worker that wakes after that leaves the pass alone. Workers keep nothing between passes. Used by
// one pass at a time.
class SolverPool
{
public:
    // Starts count workers (at least one).
    explicit SolverPool(int count);
    // Stops and joins the workers.
    ~SolverPool();

    SolverPool(const SolverPool&) = delete;
    SolverPool& operator=(const SolverPool&) = delete;

    int size() const { return static_cast<int>(m_threads.size()); }

    // Solves the rules on the workers (solve only; the rules stay with the caller); the first
    // exception of a worker is rethrown once every worker has ended the pass. After a rule threw,
    // no worker takes another one.
    void run(const std::vector<Constraint*>& rules, DeferredActions& deferred);
    // The same work on the calling thread alone.
    static void runInline(const std::vector<Constraint*>& rules, DeferredActions& deferred);

private:
    struct Pass
    {
        const std::vector<Constraint*>* rules = nullptr;
        DeferredActions* deferred = nullptr;
        // The next rule to take.
        std::atomic<std::size_t> next{0};
        void solve(const Logger& logger);
    };

    void work();
    void stop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    Pass m_current;
    std::atomic<unsigned long> m_pass{0};
    // Workers may still join the running pass (under the mutex).
    bool m_open = false;
    // Workers that joined the running pass and have not ended (changed under the mutex).
    std::atomic<int> m_busy{0};
    std::atomic<bool> m_stopping{false};
    std::exception_ptr m_failure;
    std::vector<std::unique_ptr<boost::thread>> m_threads;
};

} // namespace KTV
