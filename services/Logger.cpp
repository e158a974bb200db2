/*
 * Forwards messages to the log4cxx logger fetched by name, whose level and appenders decide what
 * is written. The ordinary levels go through that logger's own methods. DEBUG2 is a custom level
 * without such a method, so debug2 tests the level object held since construction and then logs
 * through forcedLog.
 */
#include "services/Logger.h"

#include "services/CustomLevels.h"

#include <log4cxx/logger.h>
#include <log4cxx/spi/location/locationinfo.h>

namespace KTV
{

Logger::Logger(const std::string& name)
    : m_logger(log4cxx::Logger::getLogger(name)), m_name(name), m_debug2(log4cxx::CustomLevels::getDebug2())
{
    log4cxx::CustomLevels::registerClass();
}

Logger::~Logger() = default;

void Logger::trace(const std::string& message) const
{
    m_logger->trace(message);
}
void Logger::debug(const std::string& message) const
{
    m_logger->debug(message);
}
void Logger::info(const std::string& message) const
{
    m_logger->info(message);
}
void Logger::warn(const std::string& message) const
{
    m_logger->warn(message);
}
void Logger::error(const std::string& message) const
{
    m_logger->error(message);
}

void Logger::debug2(const std::string& message) const
{
    // forcedLog does not check the logger's threshold itself, so without this test DEBUG2 messages
    // would pass even when the level is off.
    if (!m_logger->isEnabledFor(m_debug2))
        return;
    // DEBUG2 lines name this wrapper as their location.
    static const log4cxx::spi::LocationInfo location("logger", "logger", __PRETTY_FUNCTION__, 210);
    m_logger->forcedLog(m_debug2, message, location);
}

bool Logger::isDebugEnabled() const
{
    return m_logger->isDebugEnabled();
}
bool Logger::isDebug2Enabled() const
{
    return m_logger->isEnabledFor(m_debug2);
}

} // namespace KTV
