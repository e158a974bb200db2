/*
 * Reads and writes process environment variables under one mutex, and derives the environment and
 * facility names from them with fallbacks. Reads go through getEnv, which treats an empty variable
 * like an unset one and remembers the names it has warned about. The mutex, the name set and the
 * logger are function-local statics, built on first use.
 */
#include "services/Environment.h"

#include "services/Logger.h"

#include <cstdlib>
#include <mutex>
#include <set>

namespace KTV
{

namespace
{

std::mutex& environmentMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::set<std::string>& warnedNames()
{
    static std::set<std::string> names;
    return names;
}

const Logger& logger()
{
    static const Logger logger("morvane.utils.common");
    return logger;
}

} // namespace

std::string getEnv(const std::string& name)
{
    std::string warning;
    std::string value;
    {
        std::lock_guard<std::mutex> lock(environmentMutex());
        const char* raw = std::getenv(name.c_str());
        if (raw && raw[0] != '\0')
            return std::string(raw);
        // insert yields true only for a name not yet in the set, so later misses stay silent.
        if (warnedNames().insert(name).second)
            warning = raw ? "empty environment variable with name: "
                          : "non-existent environment variable with name: ";
    }
    // Logged after the lock is released: the mutex is not recursive, so logging that called getEnv
    // would otherwise deadlock.
    if (!warning.empty())
        logger().warn(warning + name);
    return value;
}

void setEnv(const std::string& name, const std::string& value)
{
    std::lock_guard<std::mutex> lock(environmentMutex());
    if (value.empty())
        ::unsetenv(name.c_str());
    else
        ::setenv(name.c_str(), value.c_str(), 1);
}

std::string getEnvironment()
{
    const std::string environment = getEnv("QUORVANE_ENV");
    return environment.empty() ? std::string("production") : environment;
}

std::string getFacility()
{
    const std::string facility = getEnv("QUORVANE_FACILITY");
    if (!facility.empty())
        return facility;
    return getEnv("QUORVANE_APP") == "3D Arever" ? std::string() : std::string("SE");
}

} // namespace KTV
