#pragma once
// Support of the HTTP tests: settings from a temporary "defaults.txt", failure texts.

#include "http/HttpDetail.h"
#include "services/Session.h"
#include "services/tests/SettingsTestSupport.h"

#include <functional>
#include <string>

namespace KTV
{
namespace test
{

// A temporary application folder whose "defaults.txt" holds the given lines, made the process-wide
// settings (with a fresh TLS context) for the life of the object.
class ScopedSettings
{
public:
    explicit ScopedSettings(const std::string& defaultsText)
    {
        m_folder.write("public/defaults.txt", defaultsText);
        Session::reset();
        detail::resetTlsContext();
    }
    ~ScopedSettings()
    {
        Session::reset();
        detail::resetTlsContext();
    }
    const SettingsTempFolder& folder() const { return m_folder; }

private:
    SettingsTempFolder m_folder;
    ScopedEnv m_root{"QUORVANE_ROOT", m_folder.path()};
    ScopedEnv m_public{"QUORVANE_PUBLIC", m_folder.path() + "/public"};
    ScopedEnv m_app{"QUORVANE_APP", ""};
};

// The what() of the exception action throws, "no exception" when it throws none.
inline std::string messageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "no exception";
}

} // namespace test
} // namespace KTV
