#include "services/Logger.h"

#include "services/CustomLevels.h"
#include "services/tests/CapturingAppender.h"

#include <gtest/gtest.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/propertyconfigurator.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace
{

using KTV::test::CapturingAppender;

// A private folder under the system temp folder, removed with the fixture.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ktv-logger-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
}

std::vector<std::string> readLines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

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

    EXPECT_EQ(appender->messages(), (std::vector<std::string>{"one", "two"}));
}

TEST(Logger, ConfigurationFileThresholdsWithCustomLevelsApplyPerDottedPrefix)
{
    TempFolder folder;
    const auto lcf = folder.path() / "quorvane.lcf";
    writeFile(lcf, "log4j.rootLogger=INFO\n"
                   "log4j.logger.morvane.zpr=DEBUG2#CustomLevels\n"
                   "log4j.logger.morvane.zpr.constraints=DEBUG\n"
                   "log4j.logger.morvane.lib=debug4#CustomLevels\n"
                   "log4j.logger.morvane.models=TRACE\n");
    log4cxx::PropertyConfigurator::configure(lcf.string());
    auto appender = std::make_shared<CapturingAppender>();
    log4cxx::Logger::getRootLogger()->addAppender(appender);

    using Call = std::function<void(const KTV::Logger&, const std::string&)>;
    const Call debug = [](const KTV::Logger& l, const std::string& m) { l.debug(m); };
    const Call debug2 = [](const KTV::Logger& l, const std::string& m) { l.debug2(m); };
    const Call trace = [](const KTV::Logger& l, const std::string& m) { l.trace(m); };
    const Call info = [](const KTV::Logger& l, const std::string& m) { l.info(m); };
    struct Case
    {
        const char* logger;
        const char* operation;
        Call call;
        bool written;
    };
    const std::vector<Case> cases = {
        {"morvane.zpr.commands.opencase", "debug", debug, true},
        {"morvane.zpr.commands.opencase", "debug2", debug2, true},
        {"morvane.zpr.commands.opencase", "trace", trace, false},
        {"morvane.zpr.constraints.occlusalundercut", "debug", debug, true},
        {"morvane.zpr.constraints.occlusalundercut", "debug2", debug2, false},
        {"morvane.lib.stl.stl", "debug2", debug2, true},
        {"morvane.lib.stl.stl", "trace", trace, false},
        {"morvane.models.crown", "trace", trace, true},
        {"morvane.models.crown", "debug2", debug2, true},
        {"morvane.data.mssqlcodao", "debug", debug, false},
        {"morvane.data.mssqlcodao", "debug2", debug2, false},
        {"morvane.data.mssqlcodao", "info", info, true},
    };
    for (const Case& c : cases)
    {
        const std::string message = std::string(c.logger) + " " + c.operation;
        c.call(KTV::Logger(c.logger), message);
        const auto messages = appender->messages();
        const bool written = !messages.empty() && messages.back() == message;
        EXPECT_EQ(written, c.written) << message;
    }
    log4cxx::LogManager::resetConfiguration();
}

TEST(Logger, Debug2EventsCarryTheWrapperLocationAndOthersNone)
{
    TempFolder folder;
    const auto lcf = folder.path() / "quorvane.lcf";
    const auto log = folder.path() / "out.log";
    writeFile(lcf, "log4j.rootLogger=ALL, F\n"
                   "log4j.appender.F=org.apache.log4j.FileAppender\n"
                   "log4j.appender.F.File=" +
                       log.string() +
                       "\n"
                       "log4j.appender.F.layout=org.apache.log4j.PatternLayout\n"
                       "log4j.appender.F.layout.ConversionPattern=%p|%F|%L|%m%n\n");
    log4cxx::PropertyConfigurator::configure(lcf.string());

    KTV::Logger logger("morvane.test.location");
    logger.debug2("two");
    logger.info("one");
    log4cxx::LogManager::resetConfiguration();

    const auto lines = readLines(log);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "DEBUG2|logger|210|two");
    EXPECT_EQ(lines[1].rfind("INFO|", 0), 0u);
    EXPECT_EQ(lines[1].find("logger"), std::string::npos);
    EXPECT_EQ(lines[1].find("210"), std::string::npos);
}

TEST(Logger, EnabledChecksFollowTheThreshold)
{
    auto raw = log4cxx::Logger::getLogger("morvane.test.enabled");
    KTV::Logger logger("morvane.test.enabled");

    raw->setLevel(log4cxx::Level::getDebug());
    EXPECT_TRUE(logger.isDebugEnabled());
    EXPECT_FALSE(logger.isDebug2Enabled());

    raw->setLevel(log4cxx::CustomLevels::getDebug2());
    EXPECT_TRUE(logger.isDebugEnabled());
    EXPECT_TRUE(logger.isDebug2Enabled());

    raw->setLevel(log4cxx::Level::getInfo());
    EXPECT_FALSE(logger.isDebugEnabled());
    EXPECT_FALSE(logger.isDebug2Enabled());
}
