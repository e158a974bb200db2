#include "design/constraints/SolverThread.h"

#include "design/constraints/Constraint.h"
#include "design/constraints/WorkerDeferral.h"
#include "services/Logger.h"

#include <boost/thread/thread.hpp>

#include <sstream>
#include <utility>

namespace KTV
{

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
    if (t_worker && t_worker->deferred)
        t_worker->deferred->add(t_worker->rule, std::move(action));
    else
        action();
}

bool onSolverWorker()
{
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
        stop();
    }
    catch (...)
    {
    }
}

void solveFromQueue(SharedTaskQueue<Constraint>& queue, DeferredActions* deferred, const Logger& logger)
{
    WorkerContext context{deferred, nullptr};
    WorkerContext* previous = t_worker;
    t_worker = &context;
    try
    {
        while (Constraint* rule = queue.pop())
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
        while (queue.pop())
        {
        }
        throw;
    }
    t_worker = previous;
}

void SolverThread::run()
{
    solveFromQueue(*m_queue, m_deferred, *m_logger);
}

SolverPool::SolverPool(int count) : m_logger(std::make_shared<Logger>("morvane.zpr.constraints.solverthread"))
{
    try
    {
        for (int k = 0; k < (count < 1 ? 1 : count); ++k)
            m_threads.push_back(std::make_unique<boost::thread>([this] { work(); }));
    }
    catch (...)
    {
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
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& thread : m_threads)
        thread->join();
    m_threads.clear();
}

void SolverPool::run(SharedTaskQueue<Constraint>& queue, DeferredActions& deferred)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_queue = &queue;
    m_deferred = &deferred;
    m_failure = nullptr;
    m_busy = size();
    ++m_pass;
    m_wake.notify_all();
    m_done.wait(lock, [this] { return m_busy == 0; });
    m_queue = nullptr;
    m_deferred = nullptr;
    std::exception_ptr failure = std::exchange(m_failure, nullptr);
    lock.unlock();
    if (failure)
        std::rethrow_exception(failure);
}

void SolverPool::work()
{
    unsigned long seen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [&] { return m_stopping || m_pass != seen; });
        if (m_stopping)
            return;
        seen = m_pass;
        SharedTaskQueue<Constraint>* queue = m_queue;
        DeferredActions* deferred = m_deferred;
        lock.unlock();
        std::exception_ptr failure;
        try
        {
            solveFromQueue(*queue, deferred, *m_logger);
        }
        catch (const std::exception& e)
        {
            m_logger->error(std::string("Worker ended by an exception: ") + e.what());
            failure = std::current_exception();
        }
        catch (...)
        {
            m_logger->error("Worker ended by an unknown exception");
            failure = std::current_exception();
        }
        lock.lock();
        if (failure && !m_failure)
            m_failure = failure;
        if (--m_busy == 0)
            m_done.notify_one();
    }
}

} // namespace KTV
