#pragma once
// Kills a process in the middle of its saves (test helper).

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace KTV::test
{

// Runs save over and over (at most 1000 times) in a child process and kills it with SIGKILL once
// it has finished `saves` of them, most likely in the middle of the next one; returns when the
// child has ended. False when no child could be started.
inline bool killDuringSaves(int saves, const std::function<bool()>& save)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        ::close(pipe[0]);
        for (int done = 0; done < 1000; ++done)
        {
            const char finished = 1;
            if (!save() || ::write(pipe[1], &finished, 1) != 1)
                ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    char finished = 0;
    for (int done = 0; done < saves && ::read(pipe[0], &finished, 1) == 1; ++done)
    {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipe[0]);
    return true;
}

} // namespace KTV::test
