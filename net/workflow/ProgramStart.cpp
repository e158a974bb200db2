/*
 * Expands environment references in text and launches a program directly through posix_spawnp,
 * with a detached thread collecting its exit status.
 */
#include "workflow/ProgramStart.h"

#include "services/Environment.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

extern char** environ;

namespace KTV
{

std::string expandEnvironmentReferences(const std::string& text)
{
    std::string result;
    std::size_t position = 0;
    while (position < text.size())
    {
        const std::size_t open = text.find('%', position);
        const std::size_t close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
        // Without a closing sign the rest is copied as it stands: in "a%B%c%" B is looked up and
        // "c%" is kept.
        if (close == std::string::npos)
        {
            result += text.substr(position);
            break;
        }
        result += text.substr(position, open - position);
        // The inserted value is not scanned again, because the search resumes after the closing
        // sign in the source text.
        result += getEnv(text.substr(open + 1, close - open - 1));
        position = close + 1;
    }
    return result;
}

bool startProgram(const std::string& program, const std::string& argument)
{
    // The entries point into the callers' strings, and the null ends the list as posix_spawnp
    // requires.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // Without waitpid the ended child would stay a zombie; its id is captured by value because the
    // thread outlives this call.
    std::thread(
        [child]
        {
            int status = 0;
            ::waitpid(child, &status, 0);
        })
        .detach();
    return true;
}

} // namespace KTV
