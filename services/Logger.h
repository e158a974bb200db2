#pragma once
// Logging facade over a named log4cxx logger. log4cxx stays out of this header.

#include <memory>
#include <string>

namespace log4cxx
{
class Level;
class Logger;
} // namespace log4cxx

namespace KTV
{

// One named logger. Immutable; facades with the same name share one log4cxx logger,
// threshold and appenders. Names are the root "morvane", an area and the class in lower
// case ("morvane.utils.timingmanager"), so thresholds can be set per dotted prefix.
// Events carry no source location, except DEBUG2 events which carry this wrapper's.
// Safe to use from any thread; nothing is written until logging is configured.
class Logger
{
public:
    explicit Logger(const std::string& name);
    virtual ~Logger();

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void trace(const std::string& message) const;
    void debug(const std::string& message) const;
    // DEBUG2 (8000), between DEBUG and TRACE.
    void debug2(const std::string& message) const;
    void info(const std::string& message) const;
    void warn(const std::string& message) const;
    void error(const std::string& message) const;

    bool isDebugEnabled() const;
    bool isDebug2Enabled() const;

    const std::string& name() const { return m_name; }

private:
    std::shared_ptr<log4cxx::Logger> m_logger;
    std::string m_name;
    // DEBUG2, kept at hand so a dropped debug2 call costs one level check.
    std::shared_ptr<log4cxx::Level> m_debug2;
};

using LoggerPtr = std::shared_ptr<Logger>;

} // namespace KTV
