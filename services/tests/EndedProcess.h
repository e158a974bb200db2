#pragma once
// A process id that no running process has (test helper).

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KTV::test
{

// The id of a child that has ended and been reaped: files named after it are a killed run's.
inline pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace KTV::test
