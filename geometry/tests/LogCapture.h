#pragma once
// Collects what one named log4cxx logger emits while the capture lives.

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/helpers/transcoder.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace KTV
{
namespace test
{
// Inline: a compile unit holding the settings or data tests' LogCapture too can name this one.
inline namespace geometry_support
{

class LogCapture
{
public:
    // Lowers the logger's threshold to DEBUG for the capture's lifetime.
    explicit LogCapture(const std::string& loggerName)
        : m_logger(log4cxx::Logger::getLogger(loggerName)), m_appender(std::make_shared<Appender>()),
          m_level(m_logger->getLevel())
    {
        m_logger->addAppender(m_appender);
        m_logger->setLevel(log4cxx::Level::getDebug());
    }
    ~LogCapture()
    {
        m_logger->removeAppender(m_appender);
        m_logger->setLevel(m_level);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // "LEVEL message" per event, in order.
    std::vector<std::string> lines() const { return m_appender->take(""); }
    // Messages of one level ("DEBUG", "WARN", ...).
    std::vector<std::string> messagesAt(const std::string& level) const { return m_appender->take(level); }

private:
    class Appender : public log4cxx::AppenderSkeleton
    {
    public:
        void close() override {}
        bool requiresLayout() const override { return false; }
        std::vector<std::string> take(const std::string& level) const
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            std::vector<std::string> out;
            for (const auto& e : m_events)
                if (level.empty())
                    out.push_back(e.first + " " + e.second);
                else if (e.first == level)
                    out.push_back(e.second);
            return out;
        }

    protected:
        void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
        {
            std::string level, message;
            log4cxx::helpers::Transcoder::encode(event->getLevel()->toString(), level);
            log4cxx::helpers::Transcoder::encode(event->getMessage(), message);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events.emplace_back(level, message);
        }

    private:
        mutable std::mutex m_mutex;
        std::vector<std::pair<std::string, std::string>> m_events;
    };

    log4cxx::LoggerPtr m_logger;
    std::shared_ptr<Appender> m_appender;
    log4cxx::LevelPtr m_level;
};

} // namespace geometry_support
} // namespace test
} // namespace KTV
