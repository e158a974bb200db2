#pragma once
// Logging facade over a named log4cxx logger. log4cxx stays out of this header.

#include <memory>
#include <string>

namespace KTV
{

// One named logger. Immutable; facades with the same name share one log4cxx logger,
// threshold and appenders. Safe to use from any thread.
class Logger
{
public:
    explicit Logger(const std::string& name);
    virtual ~Logger();

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void trace(const std::string& message) const;
    void debug(const std::string& message) const;
    void debug2(const std::string& message) const;
    void info(const std::string& message) const;
    void warn(const std::string& message) const;
    void error(const std::string& message) const;

    bool isDebugEnabled() const;
    bool isDebug2Enabled() const;

    const std::string& name() const { return m_name; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_name;
};

using LoggerPtr = std::shared_ptr<Logger>;

} // namespace KTV
