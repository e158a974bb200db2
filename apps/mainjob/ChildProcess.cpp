/*
 * Forks child processes that a fatal signal of the run can stop, and collects their exit status
 * without waiting for a running one. A child is registered with KTV::ProgramLog at the fork and
 * taken off again before reapIfEnded reaps it, because the system may give a reaped number to
 * another process.
 */
#include "apps/mainjob/ChildProcess.h"

#include "services/ProgramLog.h"

#include <cerrno>
#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace KTV::mainjob
{

pid_t forkNamedChild(bool ownGroup)
{
    sigset_t stops, previous;
    KTV::ProgramLog::stopRequests(stops);
    ::pthread_sigmask(SIG_BLOCK, &stops, &previous);
    const pid_t child = ::fork();
    // The calls below may overwrite errno, so fork's own value is kept and put back for the
    // caller.
    const int failure = errno;
    if (child == 0)
    {
        if (ownGroup)
            ::setpgid(0, 0);
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return 0;
    }
    if (child > 0)
    {
        // Both sides set the group: whichever runs first, it is in place before either goes on.
        if (ownGroup)
            ::setpgid(child, child);
        KTV::ProgramLog::stopOnFatalSignal(child, ownGroup);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = failure;
    return child;
}

std::optional<int> reapIfEnded(pid_t child, bool ownGroup)
{
    siginfo_t info = {};
    if (::waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
    {
        if (errno == EINTR)
            return std::nullopt;
        KTV::ProgramLog::forgetOnFatalSignal(child);
        return -1;
    }
    // With WNOHANG, waitid also succeeds while the child still runs and leaves si_pid at zero.
    if (info.si_pid != child)
        return std::nullopt;
    // Unreaped, its number and group are still its own.
    KTV::ProgramLog::forgetOnFatalSignal(child);
    if (ownGroup)
        ::kill(-child, SIGKILL);
    int status = 0;
    pid_t reaped;
    while ((reaped = ::waitpid(child, &status, 0)) < 0 && errno == EINTR)
        ;
    if (reaped != child)
        return -1;
    // A child ended by SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace KTV::mainjob
