#include "services/Logger.h"

#include <log4cxx/level.h>
#include <log4cxx/logger.h>

namespace KTV
{

namespace
{
log4cxx::LevelPtr debug2Level()
{
    static const log4cxx::LevelPtr level(new log4cxx::Level(8000, LOG4CXX_STR("DEBUG2"), 7));
    return level;
}
} // namespace

struct Logger::Impl
{
    log4cxx::LoggerPtr logger;
};

Logger::Logger(const std::string& name) : m_impl(new Impl{log4cxx::Logger::getLogger(name)}), m_name(name) {}

Logger::~Logger() = default;

void Logger::trace(const std::string& message) const { m_impl->logger->trace(message); }
void Logger::debug(const std::string& message) const { m_impl->logger->debug(message); }
void Logger::info(const std::string& message) const { m_impl->logger->info(message); }
void Logger::warn(const std::string& message) const { m_impl->logger->warn(message); }
void Logger::error(const std::string& message) const { m_impl->logger->error(message); }

void Logger::debug2(const std::string& message) const
{
    if (m_impl->logger->isEnabledFor(debug2Level()))
        m_impl->logger->forcedLog(debug2Level(), message);
}

bool Logger::isDebugEnabled() const { return m_impl->logger->isDebugEnabled(); }
bool Logger::isDebug2Enabled() const { return m_impl->logger->isEnabledFor(debug2Level()); }

} // namespace KTV
