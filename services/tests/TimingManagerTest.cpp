/*
 * Checks the timing manager's report text, counts and sums, mostly against a clock moved by hand
 * so that the figures can be worked out exactly. A start or a stop writes a whole report while
 * continuous logging is on, and a capturing appender on the manager's logger collects its lines.
 * The fixture cuts the last report out of them, while the tests of the shared instance count
 * messages to show when the setting is read. The logger is shared by the process, so an appender
 * left on it would go on collecting.
 */
#include "services/TimingManager.h"

#include "services/Config.h"
#include "services/CustomLevels.h"
#include "services/tests/CapturingAppender.h"

#include <gtest/gtest.h>
#include <log4cxx/logger.h>

#include <memory>
#include <regex>

namespace
{

using KTV::test::CapturingAppender;

// Has to match the written line exactly, as lastReport finds a report's bounds by it.
const std::string rule = "-----------------------------------------------";
const std::string header = "elapsed sec, average, start/stop/abnormality, name";

// A manager with continuous logging on, a hand-moved millisecond clock and a capture of
// the report lines.
class TimingManagerReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_logger = log4cxx::Logger::getLogger("morvane.utils.timingmanager");
        // The appender sees only what the logger's level lets through, so the level must admit the
        // report lines.
        m_logger->setLevel(log4cxx::CustomLevels::getDebug2());
        m_logger->addAppender(appender);
    }
    void TearDown() override { m_logger->removeAppender(appender); }

    // The lines of the last report written.
    std::vector<std::string> lastReport() const
    {
        const auto messages = appender->messages();
        std::size_t begin = messages.size();
        int rules = 0;
        while (begin > 0 && rules < 2)
            if (messages[--begin] == rule)
                ++rules;
        return std::vector<std::string>(messages.begin() + begin, messages.end());
    }

    // Shared with the clock function, so a test moves the manager's time by changing this value.
    // As it begins at 1000, a time taken without subtracting the start would be a second too long.
    std::shared_ptr<long long> now = std::make_shared<long long>(1000);
    std::shared_ptr<CapturingAppender> appender = std::make_shared<CapturingAppender>();
    // The capture copies now while this member is being initialised, so now has to be declared
    // above it.
    KTV::TimingManager manager{true, [clock = now] { return *clock; }};

private:
    log4cxx::LoggerPtr m_logger;
};

} // namespace

TEST_F(TimingManagerReport, LinesShowElapsedAverageCountsAndName)
{
    manager.start("CSolver::solve");
    *now += 12500;
    manager.stop("CSolver::solve");
    manager.start("RenderCommand::execute");
    *now += 250;
    manager.stop("RenderCommand::execute");
    manager.start("RenderCommand::execute");

    const auto lines = lastReport();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], rule);
    // The class of characters also admits an exponent form such as 1.2e+03.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("memory usage \\(MB\\)\t[0-9.e+]+"))) << lines[1];
    EXPECT_EQ(lines[2], header);
    EXPECT_EQ(lines[3], "   12.5\t12.5000\t1/1/0\tCSolver::solve");
    // Three dots mark a running timer, three blanks a stopped one. The average divides by starts,
    // not stops: 0.25 s over 2 starts is 0.1250.
    EXPECT_EQ(lines[4], "...0.25\t0.1250\t2/1/0\tRenderCommand::execute");
    EXPECT_EQ(lines[5], rule);
}

TEST_F(TimingManagerReport, ThreeStartsAndTwoStopsLeaveTheTimerRunning)
{
    manager.start("Open");
    *now += 1000;
    manager.stop("Open");
    manager.start("Open");
    manager.start("Open.loadCaseModel");
    *now += 2000;
    manager.stop("Open");
    // 1 s from the first run and 2 s from the second give 3 s, and 3 / 2 starts is 1.5.
    EXPECT_EQ(lastReport()[3], "   3\t1.5000\t2/2/0\tOpen");
    manager.start("Open");
    *now += 500;
    // Starting a running timer adds to its start count but does not reset its time: 2 s and 0.5 s
    // make 2.5 s, over 2 starts 1.25. It is no abnormality either.
    manager.start("Open.loadCaseModel");

    const auto lines = lastReport();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], "...3.5\t1.1667\t3/2/0\tOpen");
    EXPECT_EQ(lines[4], "...2.5\t1.2500\t2/0/0\tOpen.loadCaseModel");
}

TEST_F(TimingManagerReport, StopBeforeStartIsCountedButListedOnlyAfterAStart)
{
    manager.stop("CaseItemHelper::read.Case");
    auto lines = lastReport();
    // With no started timer to list, the header is left out too: two rules and the memory line
    // remain.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], rule);
    // rfind with position 0 can match only at the beginning, so this is a starts-with test.
    EXPECT_EQ(lines[1].rfind("memory usage (MB)\t", 0), 0u);
    EXPECT_EQ(lines[2], rule);

    manager.start("CaseItemHelper::read.Case");
    lines = lastReport();
    ASSERT_EQ(lines.size(), 5u);
    // The early stop shows up now, both as the one stop and as the one abnormality.
    EXPECT_EQ(lines[3], "...0.00\t0.0000\t1/1/1\tCaseItemHelper::read.Case");
}

TEST_F(TimingManagerReport, RestartedNameMovesToTheEnd)
{
    for (const char* name : {"a", "b", "c"})
    {
        manager.start(name);
        manager.stop(name);
    }
    manager.start("a");
    const auto lines = lastReport();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[3], "   0.00\t0.0000\t1/1/0\tb");
    EXPECT_EQ(lines[4], "   0.00\t0.0000\t1/1/0\tc");
    // Only the place in the list changes; the counts from the first run are kept.
    EXPECT_EQ(lines[5], "...0.00\t0.0000\t2/1/0\ta");
}

TEST(TimingManager, WritesNothingWithContinuousLoggingOff)
{
    auto logger = log4cxx::Logger::getLogger("morvane.utils.timingmanager");
    // With every level let through, silence can come only from the manager's own switch.
    logger->setLevel(log4cxx::Level::getAll());
    auto appender = std::make_shared<CapturingAppender>();
    logger->addAppender(appender);
    KTV::TimingManager quiet(false, [] { return 0LL; });
    quiet.start("x");
    quiet.stop("x");
    logger->removeAppender(appender);
    EXPECT_TRUE(appender->messages().empty());
}

TEST(TimingManager, MemoryLineStartsWithItsLabelAndATab)
{
    const std::string line = KTV::TimingManager::memoryUsage();
    ASSERT_EQ(line.rfind("memory usage (MB)\t", 0), 0u);
    // 18 is the length of the label with its tab, so the number starts there. The assertion above
    // keeps substr and stod from working on some other text.
    EXPECT_GT(std::stod(line.substr(18)), 0.0);
}

TEST(Timer, CountsStartsStopsAndAbnormalities)
{
    long long now = 0;
    KTV::Timer timer(false, [&now] { return now; });
    // A stop without a start counts both as a stop and as an abnormality.
    timer.stop();
    EXPECT_EQ(timer.abnormalityCount(), 1u);
    EXPECT_EQ(timer.stopCount(), 1u);
    timer.start();
    now += 1500;
    EXPECT_TRUE(timer.isRunning());
    EXPECT_DOUBLE_EQ(timer.elapsed(), 1.5);
    timer.start();
    now += 500;
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    // The second start fell into a running timer, so the 1.5 s before it stay and 0.5 s are added.
    // The abnormality count below stays at 1, from the early stop alone.
    EXPECT_DOUBLE_EQ(timer.elapsed(), 2.0);
    EXPECT_EQ(timer.startCount(), 2u);
    EXPECT_EQ(timer.stopCount(), 2u);
    EXPECT_EQ(timer.abnormalityCount(), 1u);
}

TEST(TimingManager, InstanceReadsContinuousLoggingFromTheSettingsOnce)
{
    ASSERT_EQ(KTV::Config::overrideItem("DebugTools", "ContinuousLogging", "yes"), 0);
    // As made now, whichever test of the program made it first.
    KTV::TimingManager::resetInstance();
    auto logger = log4cxx::Logger::getLogger("morvane.utils.timingmanager");
    logger->setLevel(log4cxx::CustomLevels::getDebug2());
    auto appender = std::make_shared<CapturingAppender>();
    logger->addAppender(appender);

    KTV::TimingManager& manager = KTV::TimingManager::instance();
    EXPECT_EQ(&manager, &KTV::TimingManager::instance());
    // Changed after the instance was made: the reports below must still be written.
    KTV::Config::overrideItem("DebugTools", "ContinuousLogging", "no");
    manager.start("TimingManagerTest::instance");
    manager.stop("TimingManagerTest::instance");
    logger->removeAppender(appender);

    const auto messages = appender->messages();
    // One timer makes a report of 5 lines: two rules, memory, header and the timer. Start and stop
    // write one each, so the timer's lines are at 3 and at 5 + 3 = 8.
    ASSERT_EQ(messages.size(), 10u);
    const std::string started = "\t1/0/0\tTimingManagerTest::instance";
    const std::string stopped = "\t1/1/0\tTimingManagerTest::instance";
    // Only the tail is compared, since this manager runs on a real clock and its times are not
    // known beforehand.
    EXPECT_EQ(messages[3].substr(messages[3].size() - started.size()), started);
    EXPECT_EQ(messages[8].substr(messages[8].size() - stopped.size()), stopped);
}

TEST(TimingManager, ResetInstanceDropsTheTimersAndReadsTheSettingAgain)
{
    auto logger = log4cxx::Logger::getLogger("morvane.utils.timingmanager");
    logger->setLevel(log4cxx::CustomLevels::getDebug2());
    auto appender = std::make_shared<CapturingAppender>();
    logger->addAppender(appender);
    // This reference is used across both resets, which must therefore change the manager in place
    // and not replace it.
    KTV::TimingManager& manager = KTV::TimingManager::instance();

    ASSERT_EQ(KTV::Config::overrideItem("DebugTools", "ContinuousLogging", "no"), 0);
    KTV::TimingManager::resetInstance();
    manager.start("TimingManagerTest::reset");
    manager.stop("TimingManagerTest::reset");
    EXPECT_TRUE(appender->messages().empty()) << "logging off";

    ASSERT_EQ(KTV::Config::overrideItem("DebugTools", "ContinuousLogging", "yes"), 0);
    KTV::TimingManager::resetInstance();
    EXPECT_EQ(&KTV::TimingManager::instance(), &manager) << "the same manager";
    EXPECT_EQ(manager.elapsed("TimingManagerTest::reset"), 0.0) << "its timers dropped";
    manager.start("TimingManagerTest::reset");
    const auto messages = appender->messages();
    ASSERT_EQ(messages.size(), 5u) << "logging on, one timer";
    // One start and no stop shows that nothing is left of the start and stop made before the
    // reset.
    const std::string started = "\t1/0/0\tTimingManagerTest::reset";
    EXPECT_EQ(messages[3].substr(messages[3].size() - started.size()), started);

    manager.stop("TimingManagerTest::reset");
    logger->removeAppender(appender);
    KTV::Config::overrideItem("DebugTools", "ContinuousLogging", "no");
    // The instance outlives this test, so it is left with logging off and without timers.
    KTV::TimingManager::resetInstance();
}

TEST_F(TimingManagerReport, ElapsedSumsTheRunsOfOneTimer)
{
    EXPECT_EQ(manager.elapsed("Open.CrownComp.initializeFromArch"), 0.0) << "never used";
    manager.start("Open.CrownComp.initializeFromArch");
    *now += 1500;
    manager.stop("Open.CrownComp.initializeFromArch");
    manager.start("Open");
    *now += 700;
    manager.start("Open.CrownComp.initializeFromArch");
    *now += 250;
    // 1.5 s from the first run and 0.25 s of the current one; the 0.7 s between them do not count.
    EXPECT_DOUBLE_EQ(manager.elapsed("Open.CrownComp.initializeFromArch"), 1.75) << "running: up to now";
    manager.stop("Open.CrownComp.initializeFromArch");
    *now += 100;
    EXPECT_DOUBLE_EQ(manager.elapsed("Open.CrownComp.initializeFromArch"), 1.75);
    // Still running, and started after the first 1.5 s: 0.7 + 0.25 + 0.1 s.
    EXPECT_DOUBLE_EQ(manager.elapsed("Open"), 1.05);
}
