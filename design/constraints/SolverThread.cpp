/*
 * Solves rules on several threads and carries work that belongs on the calling thread back to it.
 * Workers take rules from a shared queue or, in the pool, from an atomic index into a list. A
 * thread-local context names the rule being solved, so actions handed to runOnCallingThread are
 * filed under that rule until runFor executes them. The pool keeps its threads between passes: run
 * opens a pass, waits until its rules are taken and no worker is busy, then rethrows the first
 * failure.
 */
#include "design/constraints/SolverThread.h"

#include "design/constraints/Constraint.h"
#include "design/constraints/WorkerDeferral.h"
#include "services/Logger.h"

#include <boost/thread/thread.hpp>

#include <sstream>
#include <thread>
#include <utility>

namespace KTV
{

// The header declares this instantiation extern, so it has to be defined once here for the program
// to link.
template class SharedTaskQueue<Constraint>;

namespace
{
struct WorkerContext
{
    DeferredActions* deferred = nullptr;
    const Constraint* rule = nullptr;
};
thread_local WorkerContext* t_worker = nullptr;

std::string threadIdText()
{
    std::ostringstream text;
    text << std::hex << boost::this_thread::get_id();
    return text.str();
}
} // namespace

void runOnCallingThread(std::function<void()> action)
{
    // Outside a worker, or without a place to defer to, the action runs at once on the current
    // thread.
    if (t_worker && t_worker->deferred)
        t_worker->deferred->add(t_worker->rule, std::move(action));
    else
        action();
}

bool onSolverWorker()
{
    // Also true on the calling thread during runInline, since that sets the same context.
    return t_worker != nullptr;
}

void DeferredActions::add(const Constraint* rule, std::function<void()> action)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_actions[rule].push_back(std::move(action));
}

void DeferredActions::runFor(const Constraint* rule)
{
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_actions.find(rule);
        if (found == m_actions.end())
            return;
        // The actions are moved out under the lock and run after its release, so an action may
        // call add without deadlocking on the mutex. They run in the order they were added.
        actions.swap(found->second);
        m_actions.erase(found);
    }
    for (auto& action : actions)
        action();
}

SolverThread::SolverThread(SharedTaskQueue<Constraint>* queue, DeferredActions* deferred)
    : Thread(true), m_queue(queue), m_deferred(deferred),
      m_logger(std::make_shared<Logger>("morvane.zpr.constraints.solverthread"))
{
}

SolverThread::~SolverThread()
{
    try
    {
        // An exception leaving a destructor would end the program, so it is swallowed here.
        stop();
    }
    catch (...)
    {
    }
}

namespace
{
// Solves the rules take gives until it gives null; when a rule throws, drain makes take give
// null to every worker, and the exception is rethrown.
template <class Take, class Drain>
void solveTaken(const Take& take, const Drain& drain, DeferredActions* deferred, const Logger& logger)
{
    WorkerContext context{deferred, nullptr};
    // The previous context is put back at the end, so a pass started from within a rule does not
    // lose the outer one. It must not stay set, as context lives on this stack frame.
    WorkerContext* previous = t_worker;
    t_worker = &context;
    try
    {
        while (Constraint* rule = take())
        {
            if (logger.isDebugEnabled())
                logger.debug("thread " + threadIdText() + " solving constraint " + rule->name);
            context.rule = rule;
            rule->solve();
            context.rule = nullptr;
        }
    }
    catch (...)
    {
        t_worker = previous;
        drain();
        throw;
    }
    t_worker = previous;
}

const Logger& workerLogger()
{
    static const std::shared_ptr<Logger> logger =
        std::make_shared<Logger>("morvane.zpr.constraints.solverthread");
    return *logger;
}
} // namespace

void solveFromQueue(SharedTaskQueue<Constraint>& queue, DeferredActions* deferred, const Logger& logger)
{
    solveTaken([&] { return queue.pop(); },
               [&]
               {
                   while (queue.pop())
                   {
                   }
               },
               deferred, logger);
}

void SolverPool::Pass::solve(const Logger& logger)
{
    const std::size_t count = rules->size();
    solveTaken(
        [&]() -> Constraint*
        {
            // Each call takes a different index: with 3 rules the calls get 0, 1 and 2, and the
            // next gets 3 and ends its worker. Draining sets the index to the count, which has the
            // same effect on the others.
            const std::size_t at = next.fetch_add(1, std::memory_order_relaxed);
            return at < count ? (*rules)[at] : nullptr;
        },
        [&] { next.store(count, std::memory_order_relaxed); }, deferred, logger);
}

void SolverPool::runInline(const std::vector<Constraint*>& rules, DeferredActions& deferred)
{
    // Actions are deferred here as well, so the caller still has to run them with runFor.
    Pass pass;
    pass.rules = &rules;
    pass.deferred = &deferred;
    pass.solve(workerLogger());
}

void SolverThread::run()
{
    solveFromQueue(*m_queue, m_deferred, *m_logger);
}

SolverPool::SolverPool(int count)
{
    try
    {
        for (int k = 0; k < (count < 1 ? 1 : count); ++k)
            m_threads.push_back(std::make_unique<boost::thread>([this] { work(); }));
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor throws, so threads already
        // started are joined here.
        stop();
        throw;
    }
}

SolverPool::~SolverPool()
{
    stop();
}

void SolverPool::stop()
{
    {
        // Setting the flag under the lock keeps a worker from missing the wake between its check
        // and its sleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& thread : m_threads)
        thread->join();
    m_threads.clear();
}

namespace
{
// Rounds a worker or the pass keeps polling before it sleeps: a pass that follows soon (the
// optimisers run thousands back to back) finds the workers awake.
const int spinRounds = 4000;

inline void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}
} // namespace

void SolverPool::run(const std::vector<Constraint*>& rules, DeferredActions& deferred)
{
    {
        // There is one current pass, so calls to run must not overlap. The pass number rises last,
        // after the fields a woken worker will read.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_current.rules = &rules;
        m_current.deferred = &deferred;
        m_current.next.store(0, std::memory_order_relaxed);
        m_failure = nullptr;
        m_open = true;
        m_pass.fetch_add(1, std::memory_order_release);
    }
    m_wake.notify_all();
    const auto ended = [&]
    {
        // An exhausted index is not enough, since a worker may still be solving its last rule. An
        // empty list ends at once.
        return m_current.next.load(std::memory_order_acquire) >= rules.size() &&
               m_busy.load(std::memory_order_acquire) == 0;
    };
    for (int spin = 0; spin < spinRounds && !ended(); ++spin)
        pause();
    std::exception_ptr failure;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition is checked again under the lock, where workers join; once the pass is
        // closed, none can still use rules or deferred after run returns.
        m_done.wait(lock, ended);
        // Workers that wake from now on leave this pass alone.
        m_open = false;
        m_current.rules = nullptr;
        m_current.deferred = nullptr;
        failure = std::exchange(m_failure, nullptr);
    }
    // Rethrown after the state is reset, so the pool can take another pass.
    if (failure)
        std::rethrow_exception(failure);
}

void SolverPool::work()
{
    unsigned long seen = 0;
    for (;;)
    {
        for (int spin = 0; spin < spinRounds && m_pass.load(std::memory_order_acquire) == seen &&
                           !m_stopping.load(std::memory_order_relaxed);
             ++spin)
            pause();
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || m_pass.load(std::memory_order_acquire) != seen; });
            if (m_stopping)
                return;
            // The number is noted even if the pass is already closed, so a late worker waits for
            // the next one instead of looping on this one.
            seen = m_pass.load(std::memory_order_relaxed);
            if (!m_open)
                continue;
            // Counted as busy under the same lock that checked m_open, so run cannot close the
            // pass in between.
            m_busy.fetch_add(1, std::memory_order_relaxed);
        }
        std::exception_ptr failure;
        try
        {
            m_current.solve(workerLogger());
        }
        catch (const std::exception& e)
        {
            workerLogger().error(std::string("Worker ended by an exception: ") + e.what());
            // An exception leaving the thread function would end the program, so it is kept for
            // run to rethrow.
            failure = std::current_exception();
        }
        catch (...)
        {
            workerLogger().error("Worker ended by an unknown exception");
            failure = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only the first failure is kept; later ones appear in the log alone.
        if (failure && !m_failure)
            m_failure = failure;
        // A worker leaves only once the index is used up, so the last one to leave completes the
        // condition run waits for.
        if (m_busy.fetch_sub(1, std::memory_order_acq_rel) == 1)
            m_done.notify_one();
    }
}

} // namespace KTV
