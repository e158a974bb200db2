#pragma once
// Design solver whose pass spreads the parallel-safe rules over one worker per processor.

#include "design/constraints/CSolver.h"

#include <memory>

namespace KTV
{

class SolverPool;

// Used by the optimisers. Every rule is solved in every pass: first, on the calling thread, the
// rules that are not parallel-safe or must stay there (solve then afterSolve), then the others on
// the workers; penalties are gathered in list order, so the residual layout equals a single-
// threaded pass over the same rules. Actions the workers deferred run on the calling thread after
// the join, in rule order. A worker's exception is rethrown on the calling thread once every
// worker ended. The pass is never interrupted. The workers are started by the first pass (again
// when the thread count changed) and stopped with the solver.
class CSolverMultiThreaded : public CSolver
{
public:
    // Logs at INFO "Solving constraints using multi-threading... Number of threads: <count>".
    explicit CSolverMultiThreaded(bool onlyNeeded);
    ~CSolverMultiThreaded() override;

    int getThreadCount() const { return m_threadCount; }
    void setThreadCount(int count) { m_threadCount = count < 1 ? 1 : count; }

protected:
    void solvePass() override;

private:
    int m_threadCount;
    std::unique_ptr<SolverPool> m_pool;
};

} // namespace KTV
