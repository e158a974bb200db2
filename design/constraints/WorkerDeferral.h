#pragma once
// Work that must run on the thread that started a multi-threaded solver pass.

#include <functional>

namespace KTV
{

// Runs action now, or, on a worker of a multi-threaded solver pass, keeps it with the rule being
// solved; the pass runs the kept actions on its calling thread after joining its workers, rule by
// rule in list order. Components call it for commands that must not be sent from a worker.
void runOnCallingThread(std::function<void()> action);

// True on a worker while it solves a rule.
bool onSolverWorker();

} // namespace KTV
