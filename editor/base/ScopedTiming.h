#pragma once
// Starts a named timer of the process-wide timing manager and stops it at scope exit.

#include "services/TimingManager.h"

#include <string>

namespace brandel::detail
{

class ScopedTiming
{
public:
    explicit ScopedTiming(const char* name) : m_name(name) { KTV::TimingManager::instance().start(m_name); }
    ~ScopedTiming() { KTV::TimingManager::instance().stop(m_name); }
    ScopedTiming(const ScopedTiming&) = delete;
    ScopedTiming& operator=(const ScopedTiming&) = delete;

private:
    std::string m_name;
};

} // namespace brandel::detail
