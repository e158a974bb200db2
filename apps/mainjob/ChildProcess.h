#pragma once
// The run's child processes as a fatal signal of the run finds them: forked with the requests to stop
// held back until the child is named (KTV::ProgramLog::stopOnFatalSignal), forgotten before they are
// reaped. The window path's children and X servers start and end here.

#include <optional>

#include <sys/types.h>

namespace KTV::mainjob
{

// fork() for a child that a fatal signal of the run stops: 0 in the child (in a process group of its
// own with ownGroup, the signal mask as the caller had it), the child's id in the caller, -1 with errno
// set when there is no child.
pid_t forkNamedChild(bool ownGroup);

// The child's status once it has ended (its exit status, or 128 + the signal that ended it), nothing
// while it runs. An ended child is forgotten, what is left of its group (ownGroup) killed, then it is
// reaped; -1 when it was reaped elsewhere.
std::optional<int> reapIfEnded(pid_t child, bool ownGroup);

} // namespace KTV::mainjob
