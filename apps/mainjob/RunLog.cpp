/*
 * Attaches an appender to the "morvane" logger for as long as a RunLog lives and keeps the
 * messages whose start matches a prefix. Logging threads add to the same list that take() empties,
 * so both hold the appender's mutex.
 */
#include "apps/mainjob/RunLog.h"

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/helpers/transcoder.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <mutex>
#include <utility>

namespace KTV::mainjob
{

class RunLog::Appender : public log4cxx::AppenderSkeleton
{
public:
    explicit Appender(std::vector<std::string> prefixes) : m_prefixes(std::move(prefixes)) {}

    void close() override {}
    bool requiresLayout() const override { return false; }

    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_lines, {});
    }

protected:
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
    {
        std::string message;
        log4cxx::helpers::Transcoder::encode(event->getMessage(), message);
        // Stops at the first match, so a message that fits two prefixes is stored once.
        for (const std::string& prefix : m_prefixes)
            if (message.compare(0, prefix.size(), prefix) == 0)
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_lines.push_back(message);
                return;
            }
    }

private:
    const std::vector<std::string> m_prefixes;
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

RunLog::RunLog(std::vector<std::string> prefixes)
    : m_appender(std::make_shared<Appender>(std::move(prefixes)))
{
    log4cxx::Logger::getLogger("morvane")->addAppender(m_appender);
}

RunLog::~RunLog()
{
    // The logger shares ownership of the appender, so without this it would go on collecting after
    // the RunLog is gone.
    log4cxx::Logger::getLogger("morvane")->removeAppender(m_appender);
}

std::vector<std::string> RunLog::take()
{
    return m_appender->take();
}

} // namespace KTV::mainjob
