#pragma once
// Test appender that keeps every event that reaches it.

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/helpers/transcoder.h>
#include <log4cxx/spi/loggingevent.h>

#include <mutex>
#include <string>
#include <vector>

namespace KTV
{
namespace test
{

class CapturingAppender : public log4cxx::AppenderSkeleton
{
public:
    struct Event
    {
        std::string level;
        std::string logger;
        std::string message;
    };

    std::vector<Event> events() const
    {
        std::lock_guard<std::mutex> lock(m_eventsMutex);
        return m_events;
    }

    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const Event& event : events())
            texts.push_back(event.message);
        return texts;
    }

    void close() override {}
    bool requiresLayout() const override { return false; }

protected:
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
    {
        Event captured;
        log4cxx::helpers::Transcoder::encode(event->getLevel()->toString(), captured.level);
        log4cxx::helpers::Transcoder::encode(event->getLoggerName(), captured.logger);
        log4cxx::helpers::Transcoder::encode(event->getMessage(), captured.message);
        std::lock_guard<std::mutex> lock(m_eventsMutex);
        m_events.push_back(std::move(captured));
    }

private:
    mutable std::mutex m_eventsMutex;
    std::vector<Event> m_events;
};

} // namespace test
} // namespace KTV
