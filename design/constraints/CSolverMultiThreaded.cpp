/*
 * Splits a pass in three: rules bound to the calling thread, worker rules, then a gathering loop
 * in list order. The pool and the inline fallback take the same rule list and the same
 * DeferredActions, so the last loop need not know which one ran. needsSolve is not consulted here.
 */
#include "design/constraints/CSolverMultiThreaded.h"

#include "design/constraints/Constraint.h"
#include "design/constraints/SolverThread.h"
#include "services/Config.h"
#include "services/Logger.h"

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
    std::vector<Constraint*> workerRules;
    DeferredActions deferred;
    for (const auto& rule : rules())
    {
        if (!rule->parallelSafe || rule->keepOnCallingThread)
        {
            setCurrentRule(rule.get());
            // An exception here leaves the pass before any worker rule is started, with the
            // residuals still empty.
            rule->solve();
            rule->afterSolve();
            setCurrentRule(nullptr);
        }
        else
        {
            workerRules.push_back(rule.get());
        }
    }

    std::exception_ptr failure;
    try
    {
        if (Config::getBool("Multithreading", "Enable"))
        {
            // The pool is kept between passes and rebuilt only when setThreadCount has changed the
            // number.
            if (!m_pool || m_pool->size() != m_threadCount)
            {
                m_pool.reset();
                m_pool = std::make_unique<SolverPool>(m_threadCount);
            }
            m_pool->run(workerRules, deferred);
        }
        else
        {
            SolverPool::runInline(workerRules, deferred);
        }
    }
    catch (...)
    {
        // Held back so that the loop below still runs the deferred actions and fills the residuals
        // before the caller sees the failure.
        failure = std::current_exception();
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
