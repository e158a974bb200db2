#pragma once
// Worker of a multi-threaded solver pass: solves rules taken from a shared queue until it is empty.

#include "design/constraints/SharedTaskQueue.h"
#include "services/Thread.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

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

} // namespace KTV
