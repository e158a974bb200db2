#pragma once
// Temporary folders, files and environment for the settings tests.

#include "LiveTempFolders.h"
#include "services/Environment.h"
#include "services/tests/ScopedEnv.h"

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/helpers/transcoder.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace KTV
{
namespace test
{

// A fresh folder under the system temp folder, removed with its content at the end (also at the exit
// of a process that ends while it lives).
class SettingsTempFolder
{
public:
    SettingsTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ktv-settings-XXXXXX").string();
        m_path = ::mkdtemp(&pattern[0]) ? pattern : std::string();
        if (!m_path.empty())
            LiveTempFolders::instance().add(m_path);
    }
    ~SettingsTempFolder()
    {
        if (!m_path.empty())
            LiveTempFolders::instance().remove(m_path);
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    SettingsTempFolder(const SettingsTempFolder&) = delete;
    SettingsTempFolder& operator=(const SettingsTempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

    // Writes content exactly (binary) and sets the file mode.
    std::string write(const std::string& name, const std::string& content, mode_t mode = 0600) const
    {
        const std::string target = file(name);
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        std::ofstream(target, std::ios::binary) << content;
        ::chmod(target.c_str(), mode);
        return target;
    }

private:
    std::string m_path;
};

// geometry/tests/LogCapture.h has a class of this name too: the inline namespace gives this one a
// name of its own at link time, so a test program holding both cannot mix them up.
inline namespace settings_support
{

// Keeps the events of one named logger while it lives.
class LogCapture
{
public:
    struct Event
    {
        std::string level;
        std::string message;
    };

    explicit LogCapture(const std::string& loggerName)
        : m_logger(log4cxx::Logger::getLogger(loggerName)), m_appender(std::make_shared<Appender>())
    {
        m_logger->addAppender(m_appender);
    }
    ~LogCapture() { m_logger->removeAppender(m_appender); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Event> events() const
    {
        std::lock_guard<std::mutex> lock(m_appender->mutex);
        return m_appender->events;
    }

    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const Event& event : events())
            texts.push_back(event.message);
        return texts;
    }

private:
    struct Appender : log4cxx::AppenderSkeleton
    {
        void close() override {}
        bool requiresLayout() const override { return false; }
        void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
        {
            Event captured;
            log4cxx::helpers::Transcoder::encode(event->getLevel()->toString(), captured.level);
            log4cxx::helpers::Transcoder::encode(event->getMessage(), captured.message);
            std::lock_guard<std::mutex> lock(mutex);
            events.push_back(std::move(captured));
        }
        mutable std::mutex mutex;
        std::vector<Event> events;
    };

    log4cxx::LoggerPtr m_logger;
    std::shared_ptr<Appender> m_appender;
};

} // namespace settings_support
} // namespace test
} // namespace KTV
