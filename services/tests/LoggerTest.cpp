#include "services/Logger.h"

#include <gtest/gtest.h>
#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/helpers/transcoder.h>
#include <log4cxx/spi/loggingevent.h>

#include <vector>

namespace
{

// Collects the messages that reach it.
class CapturingAppender : public log4cxx::AppenderSkeleton
{
public:
    std::vector<std::string> messages;

    void close() override {}
    bool requiresLayout() const override { return false; }

protected:
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
    {
        std::string text;
        log4cxx::helpers::Transcoder::encode(event->getMessage(), text);
        messages.push_back(text);
    }
};

} // namespace

TEST(Logger, FacadesWithOneNameShareThresholdAndOutput)
{
    auto appender = std::make_shared<CapturingAppender>();
    auto raw = log4cxx::Logger::getLogger("morvane.test.shared");
    raw->addAppender(appender);
    raw->setLevel(log4cxx::Level::getInfo());

    KTV::Logger first("morvane.test.shared");
    KTV::Logger second("morvane.test.shared");
    first.debug("hidden");
    first.info("one");
    second.warn("two");

    EXPECT_EQ(appender->messages, (std::vector<std::string>{"one", "two"}));
}
