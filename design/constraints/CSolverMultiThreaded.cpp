#include "design/constraints/CSolverMultiThreaded.h"

#include "design/constraints/Constraint.h"
#include "design/constraints/SolverThread.h"
#include "services/Logger.h"
#include "services/ThreadPool.h"

#include <exception>
#include <thread>

namespace KTV
{

namespace
{
int processorCount()
{
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}
} // namespace

CSolverMultiThreaded::CSolverMultiThreaded(bool onlyNeeded)
    : CSolver(onlyNeeded), m_threadCount(processorCount())
{
    log().info("Solving constraints using multi-threading... Number of threads: " +
               std::to_string(m_threadCount));
}

CSolverMultiThreaded::~CSolverMultiThreaded() = default;

void CSolverMultiThreaded::solvePass()
{
    residuals().clear();
    SharedTaskQueue<Constraint> queue;
    DeferredActions deferred;
    for (const auto& rule : rules())
    {
        if (!rule->parallelSafe || rule->keepOnCallingThread)
        {
            setCurrentRule(rule.get());
            rule->solve();
            rule->afterSolve();
            setCurrentRule(nullptr);
        }
        else
        {
            queue.push(rule.get());
        }
    }

    std::exception_ptr failure;
    {
        ThreadPool pool;
        for (int k = 0; k < m_threadCount; ++k)
            pool.add(std::make_shared<SolverThread>(&queue, &deferred));
        try
        {
            pool.run();
        }
        catch (...)
        {
            failure = std::current_exception();
        }
    }

    for (const auto& rule : rules())
    {
        deferred.runFor(rule.get());
        residuals().insert(residuals().end(), rule->penalties.begin(), rule->penalties.end());
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace KTV
