#include "design/constraints/SolverThread.h"

#include "design/constraints/Constraint.h"
#include "design/constraints/WorkerDeferral.h"
#include "services/Logger.h"

#include <boost/thread/thread.hpp>

#include <sstream>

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

void SolverThread::run()
{
    WorkerContext context{m_deferred, nullptr};
    WorkerContext* previous = t_worker;
    t_worker = &context;
    try
    {
        while (Constraint* rule = m_queue->pop())
        {
            if (m_logger->isDebugEnabled())
                m_logger->debug("thread " + threadIdText() + " solving constraint " + rule->name);
            context.rule = rule;
            rule->solve();
            context.rule = nullptr;
        }
    }
    catch (...)
    {
        t_worker = previous;
        while (m_queue->pop())
        {
        }
        throw;
    }
    t_worker = previous;
}

} // namespace KTV
