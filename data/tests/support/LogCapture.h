#pragma once
// Collects the log lines written while it lives (test helper).

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/helpers/transcoder.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace KTV::test
{
// geometry/tests/LogCapture.h has a class of this name too: the inline namespace gives this one a
// name of its own at link time, so a test program holding both cannot mix them up.
inline namespace data_support
{

class LogCapture
{
public:
    struct Line
    {
        std::string level;
        std::string logger;
        std::string message;
    };

    LogCapture() : m_appender(std::make_shared<Appender>())
    {
        log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getAll());
        log4cxx::Logger::getRootLogger()->addAppender(m_appender);
    }
    ~LogCapture() { log4cxx::Logger::getRootLogger()->removeAppender(m_appender); }

    std::vector<Line> lines() const
    {
        std::lock_guard<std::mutex> lock(m_appender->mutex);
        return m_appender->lines;
    }

    // Every message of the level ("ERROR", "DEBUG"...) joined by newlines.
    std::string text(const std::string& level = std::string()) const
    {
        std::string all;
        for (const Line& line : lines())
            if (level.empty() || line.level == level)
                all += line.message + "\n";
        return all;
    }

    bool contains(const std::string& fragment, const std::string& level = std::string()) const
    {
        return text(level).find(fragment) != std::string::npos;
    }

private:
    struct Appender : log4cxx::AppenderSkeleton
    {
        std::mutex mutex;
        std::vector<Line> lines;

        void close() override {}
        bool requiresLayout() const override { return false; }
        void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
        {
            Line line;
            log4cxx::helpers::Transcoder::encode(event->getLevel()->toString(), line.level);
            log4cxx::helpers::Transcoder::encode(event->getLoggerName(), line.logger);
            log4cxx::helpers::Transcoder::encode(event->getMessage(), line.message);
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(std::move(line));
        }
    };

    std::shared_ptr<Appender> m_appender;
};

} // namespace data_support
} // namespace KTV::test
