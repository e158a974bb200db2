#pragma once
// An environment variable set for a scope (test helper); without the settings tests' log capture,
// so that test programs holding the geometry tests' LogCapture may use it too.

#include "services/Environment.h"

#include <cstdlib>
#include <string>

namespace KTV
{
namespace test
{

// Sets an environment variable for the scope and restores the earlier value.
class ScopedEnv
{
public:
    ScopedEnv(const std::string& name, const std::string& value) : m_name(name)
    {
        const char* previous = std::getenv(name.c_str());
        m_hadValue = previous != nullptr;
        if (previous)
            m_previous = previous;
        setEnv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_hadValue)
            ::setenv(m_name.c_str(), m_previous.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_previous;
    bool m_hadValue = false;
};

} // namespace test
} // namespace KTV
